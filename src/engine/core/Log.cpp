#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace nf {
namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    if (CurrentSink()) return CurrentSink()(level, line);
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, std::string(line).c_str());
}

void Log::Redirect(Sink sink) {
    CurrentSink() = std::move(sink);
}

}  // namespace nf
