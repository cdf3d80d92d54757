// Encodes rows as a table file: the mirror of TableByteReader.
#pragma once

#include <bit>

#include "config/Record.h"

namespace nf::bake {

class TableWriter {
public:
    /// A table file is encoded like a list of its rows.
    template <class T>
    static std::string Encode(T value) {
        TableWriter writer;
        writer.Write(value);
        return std::move(writer.bytes);
    }

private:
    void Write(int32_t value) { WriteCompact(static_cast<uint32_t>(value), sizeof value); }
    void Write(int64_t value) { WriteCompact(static_cast<uint64_t>(value), sizeof value); }
    void Write(bool value) { bytes += static_cast<char>(value); }

    void Write(float value) {
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(std::bit_cast<uint32_t>(value) >> shift);
    }

    void Write(const std::string& text) {
        Write(static_cast<int32_t>(text.size()));
        bytes += text;
    }

    template <class E>
        requires std::is_enum_v<E>
    void Write(E value) {
        Write(static_cast<int32_t>(value));
    }

    template <class T>
    void Write(std::vector<T>& list) {
        Write(static_cast<int32_t>(list.size()));
        for (T& element : list) Write(element);
    }

    template <ConfigRecord T>
    void Write(T& record) {
        record.VisitFields([&](auto&... fields) { (this->Write(fields), ...); });
    }

    /// The shortest form: every byte carries seven bits of the value, until the longest form carries all of it.
    void WriteCompact(uint64_t value, int maxFollowing) {
        int following = 0;
        while (following < maxFollowing && value >> 7 * (following + 1) != 0) ++following;
        const uint64_t highBits = following < maxFollowing ? value >> 8 * following : 0;
        bytes += static_cast<char>(0xFF00 >> following | highBits);
        while (following-- > 0) bytes += static_cast<char>(value >> 8 * following);
    }

    std::string bytes;
};

}  // namespace nf::bake
