// A request and its answer, apart from how they travel.
#pragma once

#include <string>

namespace nf::server {

struct Request {
    /// Without the leading slash: a message id, "checkVersion" or "ClientLog".
    std::string path;
    std::string token;
    std::string requestId;
    /// For "ClientLog", the form's field "log".
    std::string body;
    /// For "checkVersion", the query's "version" and "lang".
    std::string version;
    std::string language;
};

struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
};

inline constexpr char kVersionCheckPath[] = "checkVersion";
inline constexpr char kClientLogPath[] = "ClientLog";

}  // namespace nf::server
