/*
 * Sends each line to the redirected sink if there is one, or else to stderr when its level reaches
 * the threshold.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace nf {
namespace {

// Built on first use, so logging works even during static initialization.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

LogLevel& LeastShown() {
    static LogLevel least = LogLevel::Warning;
    return least;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    if (CurrentSink()) return CurrentSink()(level, line);
    if (level < LeastShown()) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a null, which %s requires.
    std::fprintf(stderr, "%s%s\n", prefix, std::string(line).c_str());
}

void Log::Redirect(Sink sink) {
    CurrentSink() = std::move(sink);
}

void Log::ShowFrom(LogLevel least) {
    LeastShown() = least;
}

bool Log::Shows(LogLevel level) {
    return level >= LeastShown();
}

}  // namespace nf
