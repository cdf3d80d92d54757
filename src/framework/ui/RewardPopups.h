// The popups that show what the player has been given. UICore::PopupReward() queues them.
#pragma once

#include "framework/ui/UIPopupView.h"

namespace nf {

class Image;
class Text;
class UIBtnBase;

/// An id says by its range what kind of thing it is.
namespace RewardIds {

inline constexpr int kFirstRandomArmor = 1001;
inline constexpr int kFirstArmor = 10001;
inline constexpr int kFirstItem = 50001;
inline constexpr int kFirstWeapon = 1010201;

}  // namespace RewardIds

struct UIPopupReward {
    int ID;
    int Count;
};

/// One cell of a reward. Tapping it shows its name.
class CommonItemShow : public Component {
public:
    void Describe(Fields& fields) override;

    /// A weapon, an item, a piece of armour or a box of random armour. Throws if the id has no row.
    void Refresh(int id, int count);

private:
    void OnCreated() override;
    void OnClick();

    Handle<Image> frame, icon;
    Handle<Text> countText;
    Handle<UIBtnBase> button;

    std::string itemName;
};

/// What the two popups share: a confirm button and a burst of sparks.
class RewardPopupBase : public UIPopupView {
public:
    void Describe(Fields& fields) override;
    void OnInit() override;

protected:
    void PlayEffect();

    /// Runs after the popup has closed.
    Action<> confirm;

private:
    void OnClickConfirmBtn();

    Handle<UIBtnBase> confirmBtn;
    Handle<SceneObject> effect;
};

/// A page of cells, from a std::vector<UIPopupReward>. The request's confirm text is its title.
class CommonRewardPopup : public RewardPopupBase {
public:
    void Describe(Fields& fields) override;
    void OnRefresh(const UIPopup& request) override;

private:
    Handle<Text> titleText;
    Handle<SceneObject> cellParent;
};

/// A reward that is only told of, in its one argument. It runs no action.
class RewardTextPopup : public RewardPopupBase {
public:
    void Describe(Fields& fields) override;
    void OnRefresh(const UIPopup& request) override;
    void OnRefresh(const UIArgs& args) override;

private:
    void Show(const UIArgs& args);

    Handle<Text> contentText;
};

}  // namespace nf
