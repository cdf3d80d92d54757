/*
 * Moves whole files through stdio streams that close themselves, and parts of a file through a
 * descriptor that OpenFile owns for its lifetime. ReplaceFile writes a draft beside the target and
 * renames it into place last, so a failure before that leaves the old file alone. Failures end in
 * Fail with the file's name, except in ReadAt, which returns a count that Read turns into an
 * error.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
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
    // A file that shrank after its size was taken gives a short count and fails here.
    if (std::fread(bytes.data(), 1, size, stream.get()) != size) Fail("cannot read {}", file.string());
    return bytes;
}

void ReplaceFile(const std::filesystem::path& file, std::string_view bytes, Durability durability) {
    std::error_code ignored;
    // An error here can be ignored, as opening the draft then fails and reports the cause.
    std::filesystem::create_directories(file.parent_path(), ignored);
    // The draft shares the target's folder because a rename cannot cross file systems.
    const std::string draft = file.string() + ".new";
    const Stream stream = Open(draft, "wb");
    // The bytes go out as one item, so success is 1. An empty text would count 0 and is let
    // through separately.
    const bool written = (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, stream.get()) == 1) &&
                         std::fflush(stream.get()) == 0 &&
                         (durability == Durability::Cached || fsync(fileno(stream.get())) == 0);
    if (written && std::rename(draft.c_str(), file.c_str()) == 0) return;
    // Taken before the draft is removed, which may change errno.
    const std::string reason = std::strerror(errno);
    std::filesystem::remove(draft, ignored);
    Fail("cannot write {}: {}", file.string(), reason);
}

OpenFile::OpenFile(const std::filesystem::path& file) : path(file) {
    descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) Fail("cannot open {}: {}", file.string(), std::strerror(errno));
    struct stat facts{};
    // Opening a folder for reading succeeds, so the kind of file has to be checked as well.
    const std::string unreadable = fstat(descriptor, &facts) != 0 ? std::strerror(errno)
                                   : S_ISREG(facts.st_mode)       ? ""
                                                                  : "it is no file";
    if (!unreadable.empty()) {
        // The destructor does not run when a constructor throws, so the descriptor must be closed
        // here.
        close(descriptor);
        Fail("cannot read {}: {}", file.string(), unreadable);
    }
    size = uint64_t(facts.st_size);
}

OpenFile::~OpenFile() {
    close(descriptor);
}

// pread takes its own offset and moves no shared position, which lets threads read through one
// descriptor.
size_t OpenFile::ReadAt(uint64_t offset, std::span<char> into) const noexcept {
    size_t done = 0;
    while (done < into.size()) {
        const ssize_t got = pread(descriptor, into.data() + done, into.size() - done, off_t(offset + done));
        if (got < 0 && errno == EINTR) continue;
        // An error discards even what earlier rounds copied. The end of the file keeps it: 20
        // bytes asked for at 90 of a 100-byte file return 10.
        if (got <= 0) return got < 0 ? 0 : done;
        done += size_t(got);
    }
    return done;
}

std::string OpenFile::Read(uint64_t offset, size_t length) const {
    std::string bytes(length, '\0');
    if (ReadAt(offset, bytes) != length) Fail("cannot read {} bytes at {} of {}", length, offset, path.string());
    return bytes;
}

}  // namespace nf
