/*
 * Makes the desktop's tokens by appending a SHA-256 checksum to the subject, and checks a sign-in
 * token by making it again from its identity and comparing the two.
 */
#include "protocol/DevPlatform.h"

#include <fmt/format.h>
#include <openssl/sha.h>

#include <array>

namespace nf::DevPlatform {
namespace {

// The purpose is hashed but not written out, so the same subject gets a different checksum for a
// sign-in than for a purchase.
std::string Sealed(std::string_view purpose, std::string_view subject) {
    const std::string text = fmt::format("{}\n{}", purpose, subject);
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest;
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    return fmt::format("{}.{:02x}", subject, fmt::join(digest, ""));
}

}  // namespace

std::string SignInToken(std::string_view id) {
    return Sealed("sign-in", id);
}

std::optional<std::string> IdentityOf(std::string_view token) {
    // The checksum is hexadecimal and has no dot, so cutting at the last one lets an identity
    // contain dots. Without any dot the whole token is taken as the id, and the comparison fails.
    const std::string_view id = token.substr(0, token.rfind('.'));
    if (id.empty() || SignInToken(id) != token) return std::nullopt;
    return std::string(id);
}

std::string PurchaseToken(std::string_view orderId, std::string_view sku) {
    return Sealed("purchase", fmt::format("{}.{}", orderId, sku));
}

}  // namespace nf::DevPlatform
