// The little that stays on the device: keyed values in one encrypted file. It is held in memory, and only reaches the
// disk with a flush. A value is anything that can be a field (see Fields.h).
#pragma once

#include <string>

#include "engine/core/Fields.h"
#include "framework/CoreComponent.h"

namespace nf {

class SaveCore : public CoreComponent<SaveCore> {
public:
    /// Reads the file. One that cannot be read is set aside, and the store starts empty.
    Task Init() override;

    template <class T>
    static void Save(const std::string& key, const T& value, bool flush = false) {
        Put(key, ToJson(value));
        if (flush) Flush();
    }

    /// Throws if the key is missing or its value is no T.
    template <class T>
    static T Load(const std::string& key) {
        const Json value = Get(key);
        return Within(key, [&] { return FromJsonLenient<T>(value); });
    }

    /// A default T if the key is missing, or, after an error line, if its value is no T.
    template <class T>
    static T LoadIfExist(const std::string& key) {
        T value{};
        if (KeyExist(key)) Guarded("reading the save", [&] { value = Load<T>(key); });
        return value;
    }

    static bool KeyExist(const std::string& key);
    /// Writes every value saved so far. A failure is logged, and leaves the previous file whole.
    static void Flush();

private:
    static void Put(const std::string& key, const Json& value);
    static Json Get(const std::string& key);
};

}  // namespace nf
