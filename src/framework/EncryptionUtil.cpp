/*
 * Turns key and vector texts into cipher bytes through DeriveKey, and carries AES results as
 * Base64 text. GetIv also replaces the shared default vector, so text encrypted with an empty
 * vector can be read back that way only while the same default holds.
 */
#include "framework/EncryptionUtil.h"

#include "engine/core/Engine.h"
#include "engine/storage/Crypto.h"

namespace nf {
namespace {

constexpr std::string_view kIvAlphabet = "abcdefghijkmnopqrstuvwxyzABCDEFGHIJKLMNPQRSTUVWXYZ0123456789";
constexpr size_t kBlockBytes = 16;

/// The vector that `GetIv` made last, which takes the settings' place as the default.
struct MadeVector {
    std::string text;
};

std::string KeyBytes(std::string_view key) {
    return DeriveKey(key, "key");
}

std::string DefaultVector() {
    const std::string& made = Engine::Get<MadeVector>().text;
    return made.empty() ? CipherSettings::Get()->defaultVector : made;
}

std::string VectorBytes(const std::string& vector) {
    // AES takes a vector of one block, hence the cut to 16 bytes.
    return DeriveKey(vector.empty() ? DefaultVector() : vector, "vector").substr(0, kBlockBytes);
}

}  // namespace

void CipherSettings::Describe(Fields& fields) {
    fields.Required("saveFilePhrase", saveFilePhrase);
    fields.Required("savePasswordPhrase", savePasswordPhrase);
    fields.Required("defaultVector", defaultVector);
}

std::string EncryptionUtil::MD5Encrypt(std::string_view text) {
    return Md5Hex(text);
}

std::string EncryptionUtil::GetIv(int length) {
    // Bytes past the last whole multiple of the alphabet are passed over, since they would favour its start.
    constexpr size_t kFairBytes = 256 - 256 % kIvAlphabet.size();
    std::string vector;
    while (std::ssize(vector) < length) {
        const auto byte = static_cast<unsigned char>(SecureRandomBytes(1).front());
        if (byte < kFairBytes) vector += kIvAlphabet[byte % kIvAlphabet.size()];
    }
    // A length of 0 or less stores an empty text, which puts the settings' vector back as the
    // default.
    Engine::Get<MadeVector>().text = vector;
    return vector;
}

std::string EncryptionUtil::AESEncrypt(std::string_view plain, std::string_view key, const std::string& vector) {
    return ToBase64(AesEncrypt(plain, KeyBytes(key), VectorBytes(vector)));
}

std::string EncryptionUtil::AESDecrypt(std::string_view cipher, std::string_view key, const std::string& vector) {
    return AesDecrypt(FromBase64(cipher), KeyBytes(key), VectorBytes(vector));
}

}  // namespace nf
