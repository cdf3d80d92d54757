// Whole-file reading and writing. Both throw an Error that names the file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nf {

std::string ReadFile(const std::filesystem::path& file);

/// Whether a replaced file must be on the disk before the call returns, and so survive a power cut.
enum class Durability { Cached, Synced };

/// Writes the file, and its folders, atomically: after a kill or a full disk the previous content is still whole.
void ReplaceFile(const std::filesystem::path& file, std::string_view bytes, Durability durability = Durability::Synced);

}  // namespace nf
