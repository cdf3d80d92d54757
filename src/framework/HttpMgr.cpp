/*
 * Posts requests to the game server and keeps each in a list until its reply has been parsed.
 * Begin() queues and sends, and OnResponse() finds the entry by its uuid, removes it and hands the
 * reply out. Meanwhile OnUpdate() ages the list and, once an entry is overdue, runs the panel, the
 * retries and the final popup.
 */
#include "framework/HttpMgr.h"

#include "engine/host/Device.h"
#include "engine/net/Http.h"
#include "engine/storage/Crypto.h"
#include "engine/ui/Button.h"
#include "framework/Clog.h"
#include "framework/GameInit.h"
#include "framework/TimeTools.h"

namespace nf {
namespace {

/// Far beyond any request's own time-out: a late reply is still welcome.
constexpr float kClientTimeout = 600;
constexpr float kSecondsBeforeRetry = 5;
constexpr int kMaxRetries = 3;

void LogFault(const std::string& url, std::string_view fault) {
    Clog::LogEF("[{0}] ===> {1}", url, fault);
}

}  // namespace

void HttpMgr::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("netTimeoutPanel", netTimeoutPanel);
    fields.Required("adTimeoutPanel", adTimeoutPanel);
    fields.Required("mallTimeoutPanel", mallTimeoutPanel);
    fields.Required("loginTimeoutPanel", loginTimeoutPanel);
    fields.Required("waittingPanel", waittingPanel);
    fields.Required("timeoutPopup", timeoutPopup);
    fields.Required("btnReTry", btnReTry);
    fields.Required("btnReLogin", btnReLogin);
}

Task HttpMgr::Init() {
    btnReTry->onClick.Add({this, &HttpMgr::ReTry});
    btnReLogin->onClick.Add([] { EventTool::Send(EventKey::GlobalTip, GlobalTips::TimeOutReLogin); });
    co_await NextFrame();
}

// Other codes raise nothing here; the request's own handler has already seen them.
void HttpMgr::RaiseGlobalTip(ErrCode code) {
    if (code == ErrCode::TokenExpire) EventTool::Send(EventKey::GlobalTip, GlobalTips::TokenExpire);
    if (code == ErrCode::LoggedInElseWhere) EventTool::Send(EventKey::GlobalTip, GlobalTips::RepeatLogin);
}

void HttpMgr::Begin(int id, std::string body, int timeout, ReplyParser parse) {
    // The address is fixed now, so a later change of server does not redirect the retries. Queued
    // before sending, so that the reply has an entry to find.
    timeOutMsgList.push_back({.uuid = NewGuid(),
                              .url = GameInit::Ins().ServerURL() + std::to_string(id),
                              .bytes = std::move(body),
                              .parse = std::move(parse),
                              .timeout = static_cast<float>(timeout)});
    PostBin(timeOutMsgList.back());
}

// A retry repeats the uuid, address and body but carries the token of the moment. The callback
// keeps a copy of the uuid, since the list's entries can move or vanish before the reply.
void HttpMgr::PostBin(const HttpTimeOutMsg& message) {
    Http::Send({.method = HttpMethod::Post,
                .url = message.url,
                .headers = {{"Content-Type", "application/octet-stream"},
                            {"Token", token},
                            {"Version", Device::AppVersion()},
                            {"X-Request-ID", message.uuid}},
                .body = message.bytes,
                .timeoutSeconds = kClientTimeout},
               {this, [this, uuid = message.uuid](const HttpResponse& response) { OnResponse(uuid, response); }});
}

void HttpMgr::OnResponse(const std::string& uuid, const HttpResponse& response) {
    // Whatever is no answer leaves the request pending, for the time-out watch to deal with.
    const auto message = std::ranges::find(timeOutMsgList, uuid, &HttpTimeOutMsg::uuid);
    // After a retry two replies may come; the second finds no entry and is dropped, which keeps
    // the handler to one run.
    if (message == timeOutMsgList.end() || !response.IsSuccess()) return;
    if (response.body.empty()) return LogFault(message->url, "服务器返回的内容为空！");
    const Action<> deliver = message->parse(response.body);
    if (!deliver) return LogFault(message->url, "the reply does not parse");

    // Taken out first because the erase destroys the entry, and the guard still needs a name.
    const std::string url = std::move(message->url);
    // Removed before delivery: the handler may post again, and growing the list would invalidate
    // `message`.
    timeOutMsgList.erase(message);
    Guarded(url, deliver);
}

void HttpMgr::OnUpdate(float) {
    // Real time, since the panel pauses the game and the wait has to go on behind it.
    const float elapsed = TimeTools::DeltaUnscaledTime();
    bool overdue = false;
    for (HttpTimeOutMsg& message : timeOutMsgList) {
        message.age += elapsed;
        overdue = overdue || message.age > message.timeout;
    }

    const bool panelShown = netTimeoutPanel->IsActiveSelf();
    if (!overdue) {
        if (panelShown) CloseTimeOutPanel();
        return;
    }
    if (!panelShown) OpenTimeOutPanel();
    waitingTime += elapsed;
    if (waitingTime <= kSecondsBeforeRetry) return;

    // The button appears after the first five seconds and again after retries one and two. When
    // the third has also waited that long, the requests are given up.
    if (retryCnt < kMaxRetries) {
        btnReTry->GetObject().SetActive(true);
    } else {
        timeOutMsgList.clear();
        CloseTimeOutPanel();
        timeoutPopup->SetActive(true);
    }
}

// OnUpdate() opens the panel only while it is hidden, so each opening takes one hold, which
// CloseTimeOutPanel() releases.
void HttpMgr::OpenTimeOutPanel() {
    TimeTools::Pause(this);
    netTimeoutPanel->SetActive(true);
    btnReTry->GetObject().SetActive(false);
}

void HttpMgr::CloseTimeOutPanel() {
    waitingTime = 0;
    retryCnt = 0;
    netTimeoutPanel->SetActive(false);
    TimeTools::Continue(this);
}

void HttpMgr::ReTry() {
    waitingTime = 0;
    ++retryCnt;
    btnReTry->GetObject().SetActive(false);
    // Sends everything pending, overdue or not. Ages are kept, so the panel stays until the
    // overdue replies are in.
    for (const HttpTimeOutMsg& message : timeOutMsgList) PostBin(message);
}

}  // namespace nf
