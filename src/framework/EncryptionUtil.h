// The digest that names and locks the save file, and AES under a key and a vector that are given as texts.
#pragma once

#include <string>

#include "engine/assets/Assets.h"

namespace nf {

/// The build's secrets, which are settings and not code.
struct CipherSettings : Asset {
    static std::shared_ptr<CipherSettings> Get() { return Assets::Load<CipherSettings>("Builtin/CipherSettings"); }
    void Describe(Fields& fields);

    /// The save file's name and password are the digests of these. Changing either loses the players' saves.
    std::string saveFilePhrase, savePasswordPhrase;
    std::string defaultVector;
};

class EncryptionUtil {
public:
    /// 32 lower-case hexadecimal digits.
    static std::string MD5Encrypt(std::string_view text);
    /// That many letters and digits from the system's secure source. They become the default vector.
    static std::string GetIv(int length);

    /// To Base64, and back. An empty vector means the default: the last one that `GetIv` made, or else the settings'.
    /// Decryption throws on a damaged text.
    static std::string AESEncrypt(std::string_view plain, std::string_view key, const std::string& vector = {});
    static std::string AESDecrypt(std::string_view cipher, std::string_view key, const std::string& vector = {});
};

}  // namespace nf
