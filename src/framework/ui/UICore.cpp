// The windows and the popup queue. UICoreRewards.cpp and FlyFont.cpp hold the rest of UICore.
#include "framework/ui/UICore.h"

#include "engine/scene/Template.h"
#include "framework/Clog.h"
#include "framework/EventTool.h"
#include "framework/TimeTools.h"
#include "framework/ui/UITools.h"

namespace nf {
namespace {

/// Keeps an action "set" after its owner has died, or the popup would lose the button that closes it.
Action<> Lasting(const Action<>& action) {
    return action ? Action<>::Unowned([action] { action(); }) : nullptr;
}

}  // namespace

void UIWindow::Recovery(const UIArgs& args) const {
    const Handle<UIWindowView> view = UIIns;
    view->GetObject().SetActive(true);
    view->OnRefresh(args);
    if (view) view->TakeGainNotices();
    // Its refresh may already have closed it, and then nothing would release the hold.
    if (view && view->PauseGame() && view->GetObject().IsActiveSelf()) TimeTools::Pause(view);
}

void UIWindow::Close() const {
    if (!UIIns) return;
    Guarded(winName + " OnExit", [&] { UIIns->OnExit(); });
    if (UIIns) UIIns->ReturnGainNotices();
    if (UIIns) UIIns->GetObject().SetActive(false);
    EventTool::Send(EventKey::CloseUI, winName);
    TimeTools::Continue(UIIns);
}

void UICore::Open(const std::string& windowName, const UIArgs& args) {
    const bool isNew = !allWindows.contains(windowName);
    const std::string path = fmt::format("UI/{0}/{0}", windowName);
    if (isNew && !Assets::Exists<Template>(path)) Fail("there is no window {}", windowName);

    if (currentOpenUI) currentOpenUI->Close();
    UIWindow& window = allWindows[windowName];
    window.winName = windowName;
    currentOpenUI = &window;
    std::erase(windowQueue, &window);
    windowQueue.push_back(&window);

    if (isNew) {
        window.UIIns = AssetMgr::LoadObjectSync<UIWindowView>(path, UITools::WinParent());
        window.UIIns->OnInit();
    }
    window.Recovery(args);
    if (isNew) EventTool::Send(EventKey::OpenUI, windowName);
}

void UICore::Back(const UIArgs& args) {
    if (windowQueue.size() <= 1) return;
    std::erase(windowQueue, currentOpenUI);
    Open(windowQueue.back()->winName, args);
}

void UICore::ClearWindow() {
    if (const UIWindow* shown = std::exchange(currentOpenUI, nullptr)) shown->Close();
    windowQueue.clear();
}

bool UICore::RemoveQueue(const std::string& windowName) {
    if (currentOpenUI && currentOpenUI->winName == windowName) {
        Clog::LogE("无法移除当前正在打开的UI，请先使用Back关闭当前UI:" + windowName);
        return false;
    }
    return std::erase(windowQueue, GetUIWindow(windowName)) > 0;
}

bool UICore::IsUIOpened(const std::string& windowName) const {
    const UIWindow* window = GetUIWindow(windowName);
    return window && window->IsLoaded();
}

const UIWindow* UICore::GetUIWindow(const std::string& windowName) const {
    const auto found = allWindows.find(windowName);
    return found == allWindows.end() ? nullptr : &found->second;
}

void UICore::PopupOnly(std::string popupName, UIArgs args) {
    Enqueue({.popupName = std::move(popupName), .args = std::move(args)}, SameName::Drop);
}

void UICore::PopupOnly(std::string popupName, Action<> confirm, UIArgs args) {
    Enqueue({.popupName = std::move(popupName), .confirm = confirm, .args = std::move(args)}, SameName::Drop);
}

void UICore::PopupOnlyDetail(std::string popupName, Action<> confirm, Action<> cancel, std::string confirmText,
                             std::string cancelText, UIArgs args) {
    Enqueue({std::move(popupName), confirm, cancel, std::move(confirmText), std::move(cancelText), std::move(args)},
            SameName::Drop);
}

void UICore::PopupMulti(std::string popupName, Action<> confirm, Action<> cancel, UIArgs args) {
    Enqueue({.popupName = std::move(popupName), .confirm = confirm, .cancel = cancel, .args = std::move(args)},
            SameName::Keep);
}

void UICore::PopupMultiDetail(std::string popupName, Action<> confirm, Action<> cancel, std::string confirmText,
                              std::string cancelText, UIArgs args) {
    PopupOnlyDetail(std::move(popupName), confirm, cancel, std::move(confirmText), std::move(cancelText),
                    std::move(args));
}

void UICore::Enqueue(UIPopup request, SameName sameName) {
    if (sameName == SameName::Drop) {
        std::erase_if(waitPopupQueue, [&](const UIPopup& waiting) { return waiting.popupName == request.popupName; });
    }
    request.confirm = Lasting(request.confirm);
    request.cancel = Lasting(request.cancel);
    waitPopupQueue.push_back(std::move(request));
    TryOpenPopup();
}

void UICore::TryOpenPopup() {
    // A request whose template is missing is logged and passed over, so that it cannot hold up the rest.
    while (!currentPopup && !waitPopupQueue.empty()) {
        const UIPopup request = std::move(waitPopupQueue.front());
        waitPopupQueue.pop_front();
        Guarded("showing " + request.popupName, [&] {
            // Current before its refresh, so that what it asks for from there waits behind it.
            currentPopup = AssetMgr::LoadObjectSyncWithPool<UIPopupView>("UI/Popup/" + request.popupName);
            currentPopup->GetObject().SetParent(UITools::PopupParent(), Keep::Local);
            request.confirm ? currentPopup->OnRefresh(request) : currentPopup->OnRefresh(request.args);
        });
    }
}

void UICore::ClosePopup() {
    const Handle<UIPopupView> closing = std::exchange(currentPopup, nullptr);
    // The next one takes its hold before this one lets go, so the game does not run in between.
    TryOpenPopup();
    if (!closing) return;
    closing->OnExit();
    if (closing) AssetMgr::RecycleObject(closing->GetObject());
}

}  // namespace nf
