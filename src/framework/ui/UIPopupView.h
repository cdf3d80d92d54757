// The root component of a popup, whose template is "UI/Popup/Name". Instances are pooled, so whatever OnRefresh() does
// not set stays as the last showing left it.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "framework/ui/UIArgs.h"

namespace nf {

/// A request to show a popup.
struct UIPopup {
    static constexpr const char* CommonText = "CommonTextPopup";
    static constexpr const char* CommonADPopup = "CommonADPopup";

    std::string popupName;
    Action<> confirm, cancel;
    std::string confirmText, cancelText;
    UIArgs args;
};

/// An override of OnRefresh() or OnExit() calls its base first: that takes and releases the pause.
class UIPopupView : public Component {
public:
    void Describe(Fields& fields) override;

    /// Once, when its instance has been made.
    virtual void OnInit() {}
    /// Shows a request that has a confirm action, with a sound and a fade.
    virtual void OnRefresh(const UIPopup& request);
    /// Shows a request without one.
    virtual void OnRefresh(const UIArgs& args);
    virtual void OnExit();

    /// Closes whichever popup is shown. Templates can call it as "Back".
    void Back();

protected:
    void OnCreated() override { OnInit(); }
    /// Runs the action, then closes, unless the action restarted the game.
    void RunAndClose(Action<> action);

private:
    void ResetRect();
    void FadeTweenEnter();

    bool tweenEnter = true;
};

}  // namespace nf
