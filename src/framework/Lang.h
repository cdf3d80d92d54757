// The texts that players see, by id and in the current language.
#pragma once

#include <string>

#include "engine/core/Format.h"

namespace nf {

class Lang {
public:
    /// "TEXT LOST:" and the id if there is no such text.
    static std::string Get(int id);

    /// With its placeholders filled.
    template <class... Args>
    static std::string Get(int id, const FormatArg& first, const Args&... rest) {
        return Format(Get(id), first, rest...);
    }
};

/// The few texts that the boot scene shows before the tables are loaded, in Chinese or English.
class NLang {
public:
    static std::string Get(int id);
};

}  // namespace nf
