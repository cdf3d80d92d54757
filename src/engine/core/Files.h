// Reading and writing files, whole or in parts. Each throws an Error that names the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace nf {

std::string ReadFile(const std::filesystem::path& file);

/// Whether a replaced file must be on the disk before the call returns, and so survive a power cut.
enum class Durability { Cached, Synced };

/// Writes the file, and its folders, atomically: after a kill or a full disk the previous content is still whole.
void ReplaceFile(const std::filesystem::path& file, std::string_view bytes, Durability durability = Durability::Synced);

/// A file kept open and read a part at a time, for one of which little is ever needed, as a typeface's. What is read is
/// copied out, so that the process holds only that, however the system caches the file: a mapping of it would hold
/// each piece of the cache that it touched, and a freshly written file is cached in pieces of megabytes. Reads may come
/// from any thread.
class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& file);
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    const std::filesystem::path& Path() const { return path; }
    uint64_t Size() const { return size; }
    /// Copies from `offset` until `into` is full or the file ends, and returns how much it copied; 0 if it cannot read.
    size_t ReadAt(uint64_t offset, std::span<char> into) const noexcept;
    /// Throws unless the whole part is there.
    std::string Read(uint64_t offset, size_t length) const;

private:
    std::filesystem::path path;
    int descriptor = -1;
    uint64_t size = 0;
};

}  // namespace nf
