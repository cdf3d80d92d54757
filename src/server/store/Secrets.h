// Tokens and account keys are stored as digests, and a stored reply, which may hold both, as cipher text.
#pragma once

#include <string>
#include <string_view>

namespace nf::server {

/// 128 bits from the system's generator, in hexadecimal.
std::string NewSecret();
/// SHA-256, in hexadecimal.
std::string Digest(std::string_view text);
/// Encrypts or decrypts. A password must be used for one text only.
std::string Cipher(std::string_view password, std::string_view bytes);

}  // namespace nf::server
