/*
 * Keeps one KeyedStore in engine state and sends SaveCore's reads, writes and flushes to it.
 * Store() opens it on first use, so access before Init() works too.
 */
#include "framework/SaveCore.h"

#include "engine/storage/KeyedStore.h"
#include "framework/EncryptionUtil.h"

namespace nf {
namespace {

struct SaveFile {
    static KeyedStore Read() {
        const auto settings = CipherSettings::Get();
        // Both arguments derive from the cipher settings, so changing either phrase changes what
        // existing saves are opened with.
        return KeyedStore(EncryptionUtil::MD5Encrypt(settings->saveFilePhrase),
                          EncryptionUtil::MD5Encrypt(settings->savePasswordPhrase));
    }

    std::optional<KeyedStore> store;
};

KeyedStore& Store() {
    std::optional<KeyedStore>& store = Engine::Get<SaveFile>().store;
    if (!store) store = SaveFile::Read();
    return *store;
}

}  // namespace

Task SaveCore::Init() {
    // Reads anew even if a store is already open, and replaces it.
    Engine::Get<SaveFile>().store = SaveFile::Read();
    co_await NextFrame();
}

bool SaveCore::KeyExist(const std::string& key) {
    return Store().Has(key);
}

void SaveCore::Flush() {
    Store().Flush();
}

void SaveCore::Put(const std::string& key, const Json& value) {
    Store().Set(key, value);
}

Json SaveCore::Get(const std::string& key) {
    return Store().Get<Json>(key);
}

}  // namespace nf
