// Facts about the machine and the program. They are fixed values until the host fills them in, so that a test runs the
// same everywhere and can set its own.
#pragma once

#include <functional>
#include <string>

namespace nf {

struct Device {
    static Device& Get();
    /// The application's version, such as "1.0.0".
    static std::string AppVersion();

    /// Shows a web or store address in the user's own program. Logs a warning and returns false for any other kind.
    static bool OpenUrl(const std::string& url);

    /// Reads the facts from the operating system.
    void Detect();

    std::string language = "en";  ///< ISO 639, lower case.
    std::string region = "US";    ///< ISO 3166, upper case.
    int processorMegahertz = 2000;
    std::string model = "Desktop";
    std::string systemVersion = "Linux";
    /// What OpenUrl() hands an accepted address to. Without one, nothing opens.
    std::function<bool(const std::string&)> urlOpener;
};

}  // namespace nf
