// Runs an engine in a window, on the real clock, until it quits.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace nf {

/// The package beside the executable.
std::filesystem::path InstalledPackageDir();

/// Starts the program again, once, with the C library's allocator told to back the heap with the kernel's large pages.
/// A crowd's bones and components lie scattered over the heap, and with small pages nearly every one of them costs a
/// walk of the page tables: with large pages a frame of a hundred enemies takes about a tenth less. The setting can
/// only be given before a program starts. Returns at once when the program already runs so, when whoever started it
/// chose the allocator's settings, or when it cannot be started again; it then goes on with small pages.
void RestartWithLargePages(char** argv);

/// `name` is the window's title and the name of the per-user folder. `start` runs once the engine is there, before the
/// first frame. Returns the program's exit status, having logged whatever made it fail.
int RunHost(const std::string& name, const std::function<void()>& start);

}  // namespace nf
