// The one road to the game server.
//
//     protos::UsePropReq request;
//     HttpMgr::Post(Cmd::UseProp, request, {this, &BagCore::OnUsed});  // void OnUsed(const protos::UsePropResp&)
//
// A request stays pending until a reply that parses has come. While one is overdue the game is paused behind a panel
// that offers retries; after the last, the only way on is a restart.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/EventTool.h"
#include "framework/SceneSingleton.h"
#include "protocol/Messages.h"

namespace nf {

class Button;
struct HttpResponse;

/// A repeated field of a message as a plain list.
template <class Repeated>
auto ListOf(const Repeated& field) {
    return std::vector<typename Repeated::value_type>(field.begin(), field.end());
}

class HttpMgr : public MgrBase<HttpMgr> {
public:
    static constexpr int kDefaultTimeout = 5;

    void Describe(Fields& fields) override;
    Task Init() override;

    /// The handler runs at most once, and sees every result code. `timeout` is in real seconds. For an id without a
    /// request, pass {}.
    template <class Request, class Reply>
    static void Post(Exchange<Request, Reply> cmd, const std::type_identity_t<Request>& request,
                     std::type_identity_t<Action<const Reply&>> handler = {}, int timeout = kDefaultTimeout) {
        std::string body;
        if constexpr (!std::is_same_v<Request, NoBody>) body = request.SerializeAsString();
        Ins().Begin(cmd.id, std::move(body), timeout, [handler](const std::string& bytes) -> Action<> {
            Reply reply;
            if (!reply.ParseFromString(bytes)) return nullptr;
            return Action<>::Unowned([handler, reply = std::move(reply)] { Deliver(reply, handler); });
        });
    }

    /// For the "Token" header of every later request.
    static void SetToken(std::string value) { Ins().token = std::move(value); }
    static int PendingCount() { return static_cast<int>(Ins().timeOutMsgList.size()); }

    // Panels that only cover the screen while something slow is under way. None of them pauses the game.
    static void OpenAdTimeOutPanel() { Ins().adTimeoutPanel->SetActive(true); }
    static void CloseAdTimeOutPanel() { Ins().adTimeoutPanel->SetActive(false); }
    static void OpenMallTimeOutPanel() { Ins().mallTimeoutPanel->SetActive(true); }
    static void CloseMallTimeOutPanel() { Ins().mallTimeoutPanel->SetActive(false); }
    static void OpenLoginTimeOutPanel() { Ins().loginTimeoutPanel->SetActive(true); }
    static void CloseLoginTimeOutPanel() { Ins().loginTimeoutPanel->SetActive(false); }
    static void OpenWaittingPanel() { Ins().waittingPanel->SetActive(true); }
    static void CloseWaittingPanel() { Ins().waittingPanel->SetActive(false); }

private:
    /// Gives the action that hands the reply out, or none if the bytes do not parse.
    using ReplyParser = std::function<Action<>(const std::string& bytes)>;

    struct HttpTimeOutMsg {
        std::string uuid;  ///< The same on every retry, so that the server can tell a repeat.
        std::string url;
        std::string bytes;
        ReplyParser parse;
        float timeout;
        float age = 0;  ///< Real seconds since the first post.
    };

    template <class Reply>
    static void Deliver(const Reply& reply, const Action<const Reply&>& handler) {
        handler(reply);
        if constexpr (HasRedDots<Reply>) EventTool::Send(EventKey::OnRedDotsUpdate, ListOf(reply.reddots()));
        if constexpr (HasErrCode<Reply>) RaiseGlobalTip(reply.errcode());
    }
    static void RaiseGlobalTip(ErrCode code);

    void Begin(int id, std::string body, int timeout, ReplyParser parse);
    void PostBin(const HttpTimeOutMsg& message);
    void OnResponse(const std::string& uuid, const HttpResponse& response);

    void OnUpdate(float) override;
    void OpenTimeOutPanel();
    void CloseTimeOutPanel();
    void ReTry();

    Handle<SceneObject> netTimeoutPanel, timeoutPopup;
    Handle<SceneObject> adTimeoutPanel, mallTimeoutPanel, loginTimeoutPanel, waittingPanel;
    Handle<Button> btnReTry, btnReLogin;

    std::string token;
    std::vector<HttpTimeOutMsg> timeOutMsgList;  ///< In the order posted.
    /// Real seconds with something overdue, since the panel opened or the last retry.
    float waitingTime = 0;
    int retryCnt = 0;
};

}  // namespace nf
