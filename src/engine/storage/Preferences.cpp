/*
 * Reads and writes settings through one KeyedStore, which has no password and so stays plain JSON.
 * Getters go through GetOr, which turns a failure into the fallback, and setters through Put,
 * which rewrites the whole file after each change.
 */
#include "engine/storage/Preferences.h"

#include "engine/core/Engine.h"
#include "engine/storage/KeyedStore.h"

namespace nf {
namespace {

KeyedStore& Store() {
    struct PreferenceFile {
        KeyedStore store{"preferences.json"};
    };
    return Engine::Get<PreferenceFile>().store;
}

template <class T>
T GetOr(const std::string& key, const T& fallback) {
    try {
        // Has spares the common case of a missing key an exception; the catch is for a value that
        // cannot be read as T.
        return Store().Has(key) ? Store().Get<T>(key) : fallback;
    } catch (const Error&) {
        return fallback;
    }
}

template <class T>
void Put(const std::string& key, const T& value) {
    Store().Set(key, value);
    // If the write fails, the new value still stands in memory and goes out with the next
    // successful Flush.
    Store().Flush();
}

}  // namespace

bool Preferences::Has(const std::string& key) {
    return Store().Has(key);
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
    return GetOr(key, fallback);
}

int Preferences::GetInt(const std::string& key, int fallback) {
    return GetOr(key, fallback);
}

float Preferences::GetFloat(const std::string& key, float fallback) {
    return GetOr(key, fallback);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

void Preferences::SetInt(const std::string& key, int value) {
    Put(key, value);
}

void Preferences::SetFloat(const std::string& key, float value) {
    Put(key, value);
}

bool Preferences::Remove(const std::string& key) {
    // Nothing changed, so the file is not rewritten.
    if (!Store().Remove(key)) return false;
    Store().Flush();
    return true;
}

void Preferences::Clear() {
    Store().Clear();
    Store().Flush();
}

}  // namespace nf
