// Decodes the values of one table file. A file is a count followed by that many records; a record is its fields in
// order, with no tags; integers are compact and big-endian, floats little-endian.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include "config/Record.h"

namespace nf {

class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A read that needs more bytes than are left throws a TableError.
class TableByteReader {
public:
    explicit TableByteReader(std::string bytes) : bytes(std::move(bytes)) {}

    int32_t ReadCompactInt();
    int32_t ReadCount() { return ReadCompactInt(); }
    int64_t ReadCompactLong();
    float ReadFloat32();
    bool ReadFlag();
    /// Each invalid UTF-8 sequence becomes U+FFFD.
    std::string ReadText();
    size_t RemainingBytes() const { return bytes.size() - position; }

    void Read(int32_t& value) { value = ReadCompactInt(); }
    void Read(int64_t& value) { value = ReadCompactLong(); }
    void Read(float& value) { value = ReadFloat32(); }
    void Read(bool& value) { value = ReadFlag(); }
    void Read(std::string& value) { value = ReadText(); }

    template <class E>
        requires std::is_enum_v<E>
    void Read(E& value) {
        value = static_cast<E>(ReadCompactInt());
    }

    template <class T>
    void Read(std::vector<T>& list) {
        list.resize(ReadListLength());
        for (T& element : list) Read(element);
    }

    template <ConfigRecord T>
    void Read(T& record) {
        record.VisitFields([&](auto&... fields) { (this->Read(fields), ...); });
    }

private:
    std::string_view Take(size_t count);
    /// The leading one bits of the first byte count the bytes that follow, up to `maxFollowing`.
    uint64_t ReadCompact(int maxFollowing);
    /// Never more than the bytes left, so a damaged count cannot claim much memory.
    size_t ReadListLength();

    std::string bytes;
    size_t position = 0;
};

}  // namespace nf
