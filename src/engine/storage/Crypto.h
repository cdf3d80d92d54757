// Digests, ciphers, secure random bytes and compression. Bytes travel in strings.
#pragma once

#include <string>
#include <string_view>

namespace nf {

/// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);
std::string ToHex(std::string_view bytes);
std::string ToBase64(std::string_view bytes);
/// Throws on a malformed text.
std::string FromBase64(std::string_view text);

/// From the system's secure source, whatever the engine's seed.
std::string SecureRandomBytes(size_t count);
/// A random UUID, such as "3f2504e0-4f89-41d3-9a0c-0305e82c3301", from the same source.
std::string NewGuid();

/// AES with PKCS7 padding and a key of 16, 24 or 32 bytes: CBC with a vector of 16 bytes, or ECB with an empty one.
/// Both throw on a wrong size, and decryption on wrong padding.
std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view vector);
std::string AesDecrypt(std::string_view cipher, std::string_view key, std::string_view vector);
/// An AES key of 32 bytes.
std::string DeriveKey(std::string_view password, std::string_view salt);

std::string Gzip(std::string_view bytes);
/// Throws if the data is damaged or cut short.
std::string Gunzip(std::string_view bytes);

}  // namespace nf
