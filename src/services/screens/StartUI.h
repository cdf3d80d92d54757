// The start screen: the version check, the choice of a login, and the way into the game.
#pragma once

#include <optional>

#include "framework/Core.h"
#include "framework/ui/UIWindowView.h"

namespace nf {

class Text;
class TextEntry;
class UIBtnBase;
struct HttpResponse;

class StartUI : public UIWindowView {
public:
    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs&) override;

private:
    /// Without a method, logs in only if the saved record says to.
    void CheckCanLogin(std::optional<LoginMethod> method);
    void OnVersionReply(const HttpResponse& response, std::optional<LoginMethod> method);
    static void LogInAutomatically();

    void OnClickLogin();
    void OnClickOutLogin();
    void OnClickGoogleLogin();
    void OnClickVisitorLogin();
    void OnClickEnterGame();
    void OnLoginSuccess();
    void OnLoginError(const std::string&);

    Handle<UIBtnBase> enterGameBtn, loginBtn, outLoginBtn, googleLoginBtn, visitorLoginBtn, settingBtn, noticeBtn;
    Handle<SceneObject> loginPanel, enterGamePanel;
    Handle<Text> uidText, txtVer;
    Handle<TextEntry> accountInput;
};

}  // namespace nf
