/*
 * Makes random tokens, fingerprints text with SHA-256 and encrypts with AES-256 in counter mode,
 * keeping no state between calls. Sha256 serves both Digest, which prints the hash as hexadecimal,
 * and Cipher, which takes its 32 raw bytes as the key.
 */
#include "server/store/Secrets.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace nf::server {
namespace {

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::array<unsigned char, SHA256_DIGEST_LENGTH> Sha256(std::string_view text) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest;
    SHA256(Bytes(text), text.size(), digest.data());
    return digest;
}

}  // namespace

std::string NewSecret() {
    std::array<unsigned char, 16> bytes;
    if (RAND_bytes(bytes.data(), bytes.size()) != 1) throw std::runtime_error("the system gives no random bytes");
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

std::string Digest(std::string_view text) {
    return fmt::format("{:02x}", fmt::join(Sha256(text), ""));
}

std::string Cipher(std::string_view password, std::string_view bytes) {
    // The prefix keeps the key apart from Digest(password), which is stored beside the text.
    const auto key = Sha256(fmt::format("cipher\n{}", password));
    // The counter starts from the same value at every call, so the key stream depends on the
    // password alone. That is why one password serves one text.
    const std::array<unsigned char, 16> counter{};
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::string result(bytes.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(result.data());
    int written = 0;
    // Counter mode XORs the text with the key stream: the result is as long as the input, needs no
    // padding, and turns back into the text when encrypted again.
    if (!context || !EVP_EncryptInit_ex(context.get(), EVP_aes_256_ctr(), nullptr, key.data(), counter.data()) ||
        !EVP_EncryptUpdate(context.get(), out, &written, Bytes(bytes), static_cast<int>(bytes.size()))) {
        throw std::runtime_error("AES is not available");
    }
    return result;
}

}  // namespace nf::server
