// Shows one window at a time, with a history to go back through; queues popups above it; and floats short messages.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/CoreComponent.h"
#include "framework/ui/UIPopupView.h"
#include "framework/ui/UIWindowView.h"

namespace protos {
class ArmorItem;
class PropItem;
}  // namespace protos

namespace nf {

/// A window that has been opened at least once. Its instance is kept until a restart.
struct UIWindow {
    bool IsLoaded() const { return UIIns && UIIns->GetObject().IsActiveInHierarchy(); }
    void Recovery(const UIArgs& args) const;
    void Close() const;

    std::string winName;
    Handle<UIWindowView> UIIns;
};

class UICore : public CoreComponent<UICore> {
public:
    /// Text ids for the titles of reward popups.
    static constexpr int kRewardTitle = 100005;
    static constexpr int kChallengeRewardTitle = 110030;

    /// Closes the shown window, which stays in the history. Throws, changing nothing, if there is no such template.
    void Open(const std::string& windowName, const UIArgs& args = {});
    /// Does nothing while the history holds only one window.
    void Back(const UIArgs& args = {});
    /// Closes the shown window and empties the history.
    void ClearWindow();
    /// Takes a hidden window out of the history. False if it is not there, or is the shown one.
    bool RemoveQueue(const std::string& windowName);
    bool IsUIOpened(const std::string& windowName) const;
    /// Null if it was never opened.
    const UIWindow* GetUIWindow(const std::string& windowName) const;
    /// Null if none is shown.
    const UIWindow* CurrentOpenUI() const { return currentOpenUI; }
    /// A window's view, shown or not. Empty if it was never opened.
    template <class View>
    Handle<View> GetView(const std::string& windowName) const {
        const UIWindow* window = GetUIWindow(windowName);
        return window ? window->UIIns.As<View>() : nullptr;
    }

    // Popups are shown one at a time, in the order asked for. All forms but PopupMulti() first drop the waiting
    // requests of the same name. An action that does nothing is `[] {}`; none at all is `nullptr`.
    void PopupOnly(std::string popupName, UIArgs args = {});
    void PopupOnly(std::string popupName, Action<> confirm, UIArgs args = {});
    void PopupOnlyDetail(std::string popupName, Action<> confirm, Action<> cancel, std::string confirmText,
                         std::string cancelText, UIArgs args = {});
    void PopupMulti(std::string popupName, Action<> confirm = {}, Action<> cancel = {}, UIArgs args = {});
    /// In spite of its name, the same as PopupOnlyDetail().
    void PopupMultiDetail(std::string popupName, Action<> confirm, Action<> cancel, std::string confirmText,
                          std::string cancelText, UIArgs args = {});
    void ClosePopup();
    Handle<UIPopupView> CurrentPopup() const { return currentPopup; }

    /// Shows the weapons ("DrawAniPopUp", with a std::vector<protos::WeaponIdPropItem>), then pages of the rest. With
    /// `refreshBag` the player is given the weapons at once and the rest when the last page is confirmed, and
    /// `endCall` follows.
    void PopupReward(const std::vector<protos::PropItem>& props, const std::vector<int>& weapons,
                     const std::vector<protos::ArmorItem>& armors, bool refreshBag, int titleId, Action<> endCall = {});
    void PopupReward(const std::vector<protos::PropItem>& props, bool refreshBag, int titleId);
    /// One item, and no OnItemRefresh.
    void PopupReward(const protos::PropItem& prop, bool refreshBag, int titleId, Action<> confirm = {});

    /// At most two show at a time.
    void FlyFontText(const std::string& text);
    /// The same, lower on the screen.
    void FlyFontText2(const std::string& text);
    /// Of an item or a piece of armour.
    void FlyFontItem(int itemId, int itemCount);
    void FlyRespawnTip();

private:
    enum class SameName { Drop, Keep };

    void Enqueue(UIPopup request, SameName sameName);
    void TryOpenPopup();

    std::map<std::string, UIWindow> allWindows;
    std::vector<const UIWindow*> windowQueue;  ///< By when each was last shown.
    const UIWindow* currentOpenUI = nullptr;

    std::deque<UIPopup> waitPopupQueue;
    Handle<UIPopupView> currentPopup;
};

}  // namespace nf
