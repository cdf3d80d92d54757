// Asynchronous HTTP. Requests start in call order, and each is answered exactly once, on the main thread, in a later
// frame. TLS certificates are verified.
//
// On a stepped clock (EngineSettings::steppedClockStart) the client runs in lockstep: each frame first waits for the
// requests of the frame before, one after the other. So a test gets the same run however fast its frames go.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"

namespace nf {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    HttpMethod method = HttpMethod::Get;
    std::string url;
    /// One with an empty value is still sent.
    Pairs headers;
    std::string body;
    /// If there are any, a POST sends these as a multipart form in place of the body.
    Pairs form;
    /// Real seconds; 0 waits for ever.
    float timeoutSeconds = 0;
};

struct HttpResponse {
    bool IsSuccess() const { return status >= 200 && status < 300; }
    /// The server could not be reached, broke off, or took too long.
    bool IsNetworkError() const { return status == 0; }

    int status = 0;
    std::string body;
    /// Why it is no success.
    std::string error;
};

class Http {
public:
    static void Send(HttpRequest request, Action<const HttpResponse&> done);
    /// Drops the requests under way without an answer.
    static void CancelAll();

    /// Percent-encodes a value for a URL's query.
    static std::string Escape(std::string_view text);

    /// Simulates a slow or lossy line. `latency` is asked once for each finished transfer, and gives the real seconds
    /// for which its response is held back. With infinity it never arrives, and the request times out.
    static void SetLatency(std::function<float(const HttpRequest&, const HttpResponse&)> latency);
};

}  // namespace nf
