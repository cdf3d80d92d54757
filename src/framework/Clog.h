// The game's way to the platform log. An error line names the thing that failed; secrets never go in.
#pragma once

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace nf {

class Clog {
public:
    /// Several values are joined by blanks.
    template <class... Rest>
    static void Log(const FormatArg& first, const Rest&... rest) {
        std::string line = first.ToText();
        ((line += ' ' + ToText(rest)), ...);
        Log::Info(line);
    }
    static void LogW(const FormatArg& message) { Log::Warning(message.ToText()); }
    static void LogE(const FormatArg& message) { Log::Error(message.ToText()); }

    // With positional placeholders: "{0} of {1}".
    template <class... Args>
    static void LogF(std::string_view format, const Args&... args) {
        Log::Info(Format(format, args...));
    }
    template <class... Args>
    static void LogEF(std::string_view format, const Args&... args) {
        Log::Error(Format(format, args...));
    }
};

}  // namespace nf
