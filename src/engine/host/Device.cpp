#include "engine/host/Device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Failure.h"

namespace nf {
namespace {

/// The highest frequency where the kernel scales it, and otherwise the present one.
std::optional<int> ReadProcessorMegahertz() {
    if (int kilohertz = 0; std::ifstream("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq") >> kilohertz) {
        return kilohertz / 1000;
    }
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        if (line.starts_with("cpu MHz")) return std::atoi(line.c_str() + line.find(':') + 1);
    }
    return std::nullopt;
}

}  // namespace

Device& Device::Get() {
    return Engine::Get<Device>();
}

std::string Device::AppVersion() {
    return NF_APP_VERSION;
}

bool Device::OpenUrl(const std::string& url) {
    // Addresses come from servers. Any other scheme could name a local file or program.
    const bool known = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("market://");
    if (!known || std::ranges::any_of(url, [](unsigned char c) { return c < ' '; })) {
        Log::Warning(fmt::format("refused to open \"{}\"", url));
        return false;
    }
    return Get().urlOpener && Get().urlOpener(url);
}

void Device::Detect() {
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locale(SDL_GetPreferredLocales(), SDL_free);
    // "C" and "POSIX" are no languages.
    if (locale && locale->language && std::islower(static_cast<unsigned char>(locale->language[0]))) {
        language = locale->language;
        if (locale->country) region = locale->country;
    }
    processorMegahertz = ReadProcessorMegahertz().value_or(processorMegahertz);
    if (utsname system; uname(&system) == 0) {
        model = fmt::format("Desktop {}", system.machine);
        systemVersion = fmt::format("{} {}", system.sysname, system.release);
    }
    // SDL starts the desktop's opener directly, with the address as its one argument.
    urlOpener = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
}

}  // namespace nf
