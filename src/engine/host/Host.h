// Runs an engine in a window, on the real clock, until it quits.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace nf {

/// The package beside the executable.
std::filesystem::path InstalledPackageDir();

/// `name` is the window's title and the name of the per-user folder. `start` runs once the engine is there, before the
/// first frame. Returns the program's exit status, having logged whatever made it fail.
int RunHost(const std::string& name, const std::function<void()>& start);

}  // namespace nf
