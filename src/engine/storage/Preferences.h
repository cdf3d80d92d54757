// Small unencrypted settings: texts and numbers by key. Every change is written at once.
#pragma once

#include <string>

namespace nf {

/// A getter gives its fallback for a key that is missing or holds another kind of value.
class Preferences {
public:
    static bool Has(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback = {});
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);

    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    /// False if there was no such key.
    static bool Remove(const std::string& key);
    static void Clear();
};

}  // namespace nf
