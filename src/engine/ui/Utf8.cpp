/*
 * Converts text both ways, one code point at a time and with no state between calls.
 */
#include "engine/ui/Utf8.h"

#include <bit>

namespace nf {

std::u32string DecodeUtf8(std::string_view text) {
    // Indexed by sequence length, to refuse overlong forms: C0 80 decodes to 0, below the 0x80
    // that two bytes must reach.
    constexpr char32_t kLeastByLength[] = {0, 0, 0x80, 0x800, 0x10000};
    std::u32string codes;
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at++]);
        const int length = std::countl_one(lead);
        char32_t code = lead & (0x7F >> length);
        int read = 1;
        // Stops before a byte that is no continuation, which then starts the next sequence. E2 82
        // AC gives 2, then 0x82, then 0x20AC.
        for (; read < length && at < text.size() && (text[at] & 0xC0) == 0x80; ++read) {
            code = code << 6 | (text[at++] & 0x3F);
        }
        const bool whole = length >= 2 && length <= 4 && read == length && code >= kLeastByLength[length];
        const bool assigned = code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        codes += length == 0 || (whole && assigned) ? code : U'\uFFFD';
    }
    return codes;
}

std::string EncodeUtf8(std::u32string_view text) {
    constexpr unsigned char kLeads[] = {0, 0xC0, 0xE0, 0xF0};
    std::string bytes;
    for (const char32_t code : text) {
        // Each comparison adds one trailing byte: 0x20AC passes two, so it takes lead E0 and two
        // more bytes.
        int trailing = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
        bytes += static_cast<char>(kLeads[trailing] | code >> 6 * trailing);
        while (trailing-- > 0) bytes += static_cast<char>(0x80 | (code >> 6 * trailing & 0x3F));
    }
    return bytes;
}

}  // namespace nf
