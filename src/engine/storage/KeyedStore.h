// A file of keyed values in the user's folder, held in memory as a whole and replaced atomically.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Fields.h"

namespace nf {

class KeyedStore {
public:
    /// With a password the file is compressed and encrypted. A missing file gives an empty store. So does one that
    /// cannot be read, after it has been set aside under another name and an error has been logged.
    explicit KeyedStore(const std::string& fileName, std::string password = {});

    bool Has(std::string_view key) const { return values.contains(key); }

    /// Any field type. Throws if the key is missing or holds something else.
    template <class T>
    T Get(std::string_view key) const {
        return Within(key, [&] { return FromJsonLenient<T>(At(key)); });
    }

    /// In memory only, until the next Flush().
    template <class T>
    void Set(std::string key, const T& value) {
        values[std::move(key)] = ToJson(value);
    }
    bool Remove(const std::string& key) { return values.erase(key) > 0; }
    void Clear() { values.clear(); }

    /// If the file cannot be written, logs why and returns false; the previous file is still whole.
    bool Flush() const;

private:
    const Json& At(std::string_view key) const;
    std::string Seal(const std::string& text) const;
    std::string Unseal(const std::string& bytes) const;

    std::filesystem::path file;
    std::string password;
    std::map<std::string, Json, std::less<>> values;
};

}  // namespace nf
