/*
 * Runs HTTP requests through one curl multi handle and hands the replies to callbacks in the
 * Deliver phase. A request becomes a Transfer that stays in the client's list until it is answered
 * or cancelled. Normally it starts at once, and Pump moves it on at each send and each Deliver
 * phase; in lockstep it waits for a Deliver phase, which runs it to its end. Pump records the
 * result and an arrival time, and AnswerOne takes the transfer off the list before calling back.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <list>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace nf {
namespace {

constexpr size_t kMaxBodyBytes = 32 << 20;
/// In lockstep the engine's clock stands still during a transfer, so a silent peer is given up by the host's.
constexpr long kLockstepTimeoutMs = 60'000;

template <auto Free>
struct Deleter {
    void operator()(auto* pointer) const { Free(pointer); }
};

// Must stay at one address: curl holds pointers to the object and to its response body. Hence no
// copying, and a std::list in the client.
class Transfer {
public:
    Transfer(HttpRequest sent, Action<const HttpResponse&> done) : request(std::move(sent)), done(std::move(done)) {
        Set(CURLOPT_URL, request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        // Loopback hosts are reached directly even if the environment names a proxy.
        Set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_PRIVATE, this);
        Set(CURLOPT_WRITEDATA, &response.body);
        Set(CURLOPT_WRITEFUNCTION, &Receive);
        SetHeaders();
        if (request.method == HttpMethod::Post) SetBody();
    }
    Transfer(const Transfer&) = delete;
    ~Transfer() { Detach(); }

    void Start(CURLM* multi, bool lockstep) {
        if (lockstep) Set(CURLOPT_TIMEOUT_MS, kLockstepTimeoutMs);
        curl_multi_add_handle(runningIn = multi, easy.get());
    }

    void Finish(CURLcode result) {
        Detach();
        long status = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        if (result != CURLE_OK) {
            // Replaces the whole response, so status is 0 again and a partial body is dropped. A
            // 200 whose body outgrows the limit thus ends as a network error.
            response = {.error = curl_easy_strerror(result)};
        } else if (!response.IsSuccess()) {
            response.error = fmt::format("HTTP {}", status);
        }
    }

    bool IsRunning() const { return runningIn != nullptr; }
    // Counts real time from construction, including any time for which a finished response is held
    // back.
    bool IsOverdue() const {
        return request.timeoutSeconds > 0 && Time::UnscaledNow() - sentAt > request.timeoutSeconds;
    }

    const HttpRequest request;
    const Action<const HttpResponse&> done;
    HttpResponse response;
    const int64_t sentInFrame = Time::FrameCount();
    const double sentAt = Time::UnscaledNow();
    /// Set once the transfer has finished.
    std::optional<double> arrivesAt;

private:
    template <class T>
    void Set(CURLoption option, T value) {
        // The curl function is variadic and converts nothing, so the value must already have the
        // option's type: hence 1L and the cast to curl_off_t.
        curl_easy_setopt(easy.get(), option, value);
    }

    void SetHeaders() {
        // curl's own "Expect" would cost a round trip. "Name:" removes a header, and "Name;" sends it empty.
        headers.reset(curl_slist_append(nullptr, "Expect:"));
        for (const auto& [name, value] : request.headers) {
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            // A line break would let one entry turn into several header lines.
            if (line.find_first_of("\r\n") != line.npos) Fail("the header {} holds a line break", name);
            // The list already has its first node, so appending leaves the head as it is and the
            // result can be ignored.
            curl_slist_append(headers.get(), line.c_str());
        }
        Set(CURLOPT_HTTPHEADER, headers.get());
    }

    void SetBody() {
        if (request.form.empty()) {
            // curl reads the body in place, so the request has to outlive the transfer. With an
            // explicit size, the body may hold zero bytes. This option pair, like the form below,
            // also makes the request a POST.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            Set(CURLOPT_POSTFIELDS, request.body.data());
            return;
        }
        form.reset(curl_mime_init(easy.get()));
        for (const auto& [name, value] : request.form) {
            curl_mimepart* part = curl_mime_addpart(form.get());
            curl_mime_name(part, name.c_str());
            curl_mime_data(part, value.data(), value.size());
        }
        Set(CURLOPT_MIMEPOST, form.get());
    }

    void Detach() {
        if (runningIn) curl_multi_remove_handle(std::exchange(runningIn, nullptr), easy.get());
    }

    static size_t Receive(char* bytes, size_t, size_t count, void* target) {
        auto& body = *static_cast<std::string*>(target);
        // Returning less than was offered makes curl fail the transfer. A body of exactly
        // 33,554,432 bytes still passes.
        if (body.size() + count > kMaxBodyBytes) return 0;
        body.append(bytes, count);
        return count;
    }

    // Members are destroyed in reverse order, so the easy handle goes before the form and the
    // header list that it refers to.
    std::unique_ptr<curl_slist, Deleter<curl_slist_free_all>> headers;
    std::unique_ptr<curl_mime, Deleter<curl_mime_free>> form;
    std::unique_ptr<CURL, Deleter<curl_easy_cleanup>> easy{curl_easy_init()};
    CURLM* runningIn = nullptr;
};

class Client : public System {
public:
    void Send(HttpRequest request, Action<const HttpResponse&> done) {
        Transfer& transfer = transfers.emplace_back(std::move(request), std::move(done));
        if (lockstep) return;
        transfer.Start(multi.get(), lockstep);
        Pump();
    }

    void Run(Phase phase) override {
        if (phase != Phase::Deliver || transfers.empty()) return;
        lockstep ? RunEachToItsEnd() : Pump();
        // This ends even if callbacks keep sending, because a request sent in this frame is not
        // answered in it.
        while (AnswerOne()) {
        }
    }

    void CancelAll() { transfers.clear(); }

    std::function<float(const HttpRequest&, const HttpResponse&)> latency;

private:
    void RunEachToItsEnd() {
        for (Transfer& transfer : transfers) {
            // Already finished in an earlier frame, but held back by the latency.
            if (transfer.arrivesAt) continue;
            transfer.Start(multi.get(), lockstep);
            // Each poll sleeps until there is network activity or 100 ms have passed. The loop
            // ends when Pump calls Finish, which detaches the transfer.
            for (Pump(); transfer.IsRunning(); Pump()) curl_multi_poll(multi.get(), nullptr, 0, 100, nullptr);
        }
    }

    void Pump() {
        int count = 0;
        curl_multi_perform(multi.get(), &count);
        while (const CURLMsg* message = curl_multi_info_read(multi.get(), &count)) {
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // The result is passed by value, since Finish removes the handle and curl's message
            // does not survive that.
            transfer->Finish(message->data.result);
            // Finished at 10.0 with a latency of 0.5, a response can be delivered from 10.5 on.
            transfer->arrivesAt = Time::UnscaledNow() + (latency ? latency(transfer->request, transfer->response) : 0);
        }
    }

    /// One at a time, because a callback may send or cancel.
    bool AnswerOne() {
        for (auto transfer = transfers.begin(); transfer != transfers.end(); ++transfer) {
            const bool arrived = transfer->arrivesAt && *transfer->arrivesAt <= Time::UnscaledNow();
            if (transfer->sentInFrame == Time::FrameCount() || !(arrived || transfer->IsOverdue())) continue;
            // An arrived response wins even if the request is also overdue. What the callback
            // needs is moved or copied out first, because erasing destroys the transfer, and also
            // stops it if it is still running.
            const HttpResponse response = arrived ? std::move(transfer->response) : HttpResponse{.error = "timed out"};
            const Action<const HttpResponse&> done = transfer->done;
            const std::string url = transfer->request.url;
            transfers.erase(transfer);
            Guarded([&] { return "reply from " + url; }, [&] { done(response); });
            return true;
        }
        return false;
    }

    const bool lockstep = Engine::Settings().steppedClockStart.has_value();
    // Declared before the transfers, so that it is destroyed after them and they can still detach
    // from it.
    std::unique_ptr<CURLM, Deleter<curl_multi_cleanup>> multi{NewMulti()};
    std::list<Transfer> transfers;

    static CURLM* NewMulti() {
        // The static makes the global setup run once, before the first handle is created.
        [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
        return curl_multi_init();
    }
};

}  // namespace

void Http::Send(HttpRequest request, Action<const HttpResponse&> done) {
    Engine::Get<Client>().Send(std::move(request), std::move(done));
}

void Http::CancelAll() {
    Engine::Get<Client>().CancelAll();
}

std::string Http::Escape(std::string_view text) {
    // curl takes a length of 0 as a request to measure the text itself, which a string_view need
    // not allow.
    if (text.empty()) return {};
    const std::unique_ptr<char, Deleter<curl_free>> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
    return escaped.get();
}

void Http::SetLatency(std::function<float(const HttpRequest&, const HttpResponse&)> latency) {
    Engine::Get<Client>().latency = std::move(latency);
}

}  // namespace nf
