#include "engine/storage/KeyedStore.h"

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/storage/Crypto.h"

namespace nf {
namespace {

/// A sealed file is this many random bytes, which are both the salt and the vector, and then the cipher text.
constexpr size_t kSaltBytes = 16;

}  // namespace

KeyedStore::KeyedStore(const std::string& fileName, std::string password)
    : file(Engine::Settings().userDir / fileName), password(std::move(password)) {
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) return;
    try {
        values = FromJson<decltype(values)>(Json::Parse(Unseal(ReadFile(file))));
    } catch (const Error&) {
        // The parser's message is left out: it quotes the file, which may hold secrets.
        const std::string aside = fmt::format("{}.damaged-{}", file.string(), Time::UnixSeconds());
        std::filesystem::rename(file, aside, ignored);
        Log::Error(fmt::format("{} cannot be read, and was set aside as {}", file.string(), aside));
    }
}

bool KeyedStore::Flush() const {
    return Guarded("saving", [&] { ReplaceFile(file, Seal(ToJson(values).Dump())); });
}

const Json& KeyedStore::At(std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end()) Fail("is not stored");
    return found->second;
}

std::string KeyedStore::Seal(const std::string& text) const {
    if (password.empty()) return text;
    const std::string salt = SecureRandomBytes(kSaltBytes);
    return salt + AesEncrypt(Gzip(text), DeriveKey(password, salt), salt);
}

std::string KeyedStore::Unseal(const std::string& bytes) const {
    if (password.empty()) return bytes;
    if (bytes.size() <= kSaltBytes) Fail("the file is cut short");
    const std::string salt = bytes.substr(0, kSaltBytes);
    return Gunzip(AesDecrypt(bytes.substr(kSaltBytes), DeriveKey(password, salt), salt));
}

}  // namespace nf
