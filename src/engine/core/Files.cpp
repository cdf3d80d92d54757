#include "engine/core/Files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/Failure.h"

namespace nf {
namespace {

using Stream = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

Stream Open(const std::filesystem::path& file, const char* mode) {
    Stream stream(std::fopen(file.c_str(), mode), &std::fclose);
    if (!stream) Fail("cannot open {}: {}", file.string(), std::strerror(errno));
    return stream;
}

}  // namespace

std::string ReadFile(const std::filesystem::path& file) {
    const Stream stream = Open(file, "rb");
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) Fail("cannot read {}: {}", file.string(), error.message());
    std::string bytes(size, '\0');
    if (std::fread(bytes.data(), 1, size, stream.get()) != size) Fail("cannot read {}", file.string());
    return bytes;
}

void ReplaceFile(const std::filesystem::path& file, std::string_view bytes, Durability durability) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    const std::string draft = file.string() + ".new";
    const Stream stream = Open(draft, "wb");
    const bool written = (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, stream.get()) == 1) &&
                         std::fflush(stream.get()) == 0 &&
                         (durability == Durability::Cached || fsync(fileno(stream.get())) == 0);
    if (written && std::rename(draft.c_str(), file.c_str()) == 0) return;
    const std::string reason = std::strerror(errno);
    std::filesystem::remove(draft, ignored);
    Fail("cannot write {}: {}", file.string(), reason);
}

}  // namespace nf
