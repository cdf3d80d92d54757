/*
 * Decodes table values by moving one cursor forward through the file's bytes. Every read ends in
 * Take, which checks the length before it moves the cursor, so running out of bytes throws and
 * never reads past the end. Text and lists start with a compact count, and text is then repaired
 * to valid UTF-8.
 */
#include "config/TableByteReader.h"

#include <bit>

namespace nf {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

struct Sequence {
    size_t length;
    bool isValid;
};

/// The UTF-8 sequence that `text` begins with. An invalid one ends before the first byte that cannot continue it.
Sequence FirstSequence(std::string_view text) {
    // `text` must not be empty; ReadText only calls this while bytes are left.
    const uint8_t lead = text.front();
    if (lead < 0x80) return {1, true};
    if (lead < 0xC2 || lead > 0xF4) return {1, false};
    // The second byte's range rules out overlong forms, surrogates and anything above U+10FFFF.
    uint8_t low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    uint8_t high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    const size_t length = std::countl_one(lead);
    // Only the second byte has a narrowed range, so the step resets both bounds. For E2 82 41 the
    // third byte fails and the result is {2, false}: one replacement character, and the "A"
    // survives.
    for (size_t i = 1; i < length; ++i, low = 0x80, high = 0xBF) {
        if (i == text.size() || uint8_t(text[i]) < low || uint8_t(text[i]) > high) return {i, false};
    }
    return {length, true};
}

}  // namespace

int32_t TableByteReader::ReadCompactInt() {
    return static_cast<int32_t>(ReadCompact(sizeof(int32_t)));
}

int64_t TableByteReader::ReadCompactLong() {
    return static_cast<int64_t>(ReadCompact(sizeof(int64_t)));
}

float TableByteReader::ReadFloat32() {
    uint32_t bits = 0;
    // Each byte enters at the top and pushes the earlier ones down, so 00 00 80 3F becomes
    // 0x3F800000, which is 1.0.
    for (const uint8_t byte : Take(sizeof bits)) bits = bits >> 8 | uint32_t(byte) << 24;
    return std::bit_cast<float>(bits);
}

bool TableByteReader::ReadFlag() {
    return Take(1).front() != 0;
}

std::string TableByteReader::ReadText() {
    std::string_view rest = Take(std::max(ReadCount(), 0));
    std::string text;
    text.reserve(rest.size());
    while (!rest.empty()) {
        const Sequence sequence = FirstSequence(rest);
        text += sequence.isValid ? rest.substr(0, sequence.length) : kReplacementCharacter;
        rest.remove_prefix(sequence.length);
    }
    return text;
}

std::string_view TableByteReader::Take(size_t count) {
    if (count > RemainingBytes()) throw TableError("the file ends too early");
    position += count;
    return std::string_view(bytes).substr(position - count, count);
}

uint64_t TableByteReader::ReadCompact(int maxFollowing) {
    // Only a peek. At the end of the data the 0 leads to Take(1), which throws.
    const uint8_t first = RemainingBytes() > 0 ? bytes[position] : 0;
    const int following = std::min(std::countl_one(first), maxFollowing);
    // The mask drops the length bits. For 81 2C one byte follows, 0x81 & 0x3F leaves 1, and 1 << 8
    // | 0x2C is 300.
    uint64_t value = first & (0x7F >> following);
    for (const uint8_t byte : Take(1 + following).substr(1)) value = value << 8 | byte;
    return value;
}

size_t TableByteReader::ReadListLength() {
    const int32_t count = ReadCount();
    if (count < 0) throw TableError("a list has a negative length");
    return std::min<size_t>(count, RemainingBytes());
}

}  // namespace nf
