// The platform log. Lines go to the standard error stream unless a sink takes them. There, information lines are
// left out unless asked for: the game writes one at nearly every action, and they would bury its warnings and errors.
#pragma once

#include <functional>
#include <string_view>

namespace nf {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    /// Sends all further lines to `sink`; an empty one restores the standard error stream. A sink is given every line.
    static void Redirect(Sink sink);
    /// The least level that the standard error stream shows; warnings at first.
    static void ShowFrom(LogLevel least);
    /// Whether the standard error stream shows lines of `level`.
    static bool Shows(LogLevel level);
};

}  // namespace nf
