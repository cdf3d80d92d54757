// The part area of the weapon views: one cell for each part of the weapon, and the popup that describes a part and
// activates it.
#pragma once

#include <memory>

#include "framework/ui/UIPopupView.h"

namespace nf {

class Button;
class Image;
class Text;
class UIBtnBase;
class WeaponData;
class WeaponPartItem;
struct WeaponPartData;

/// A view that holds part cells.
class IUIWeaponPartContainer {
public:
    virtual ~IUIWeaponPartContainer() = default;
    virtual void OnClickPart(WeaponPartItem& item) = 0;
};

/// One part in the picture of a weapon's parts. Each part template "UI/WeaponUpUI/PartPrefabs/Part<weapon id>" has
/// one as its child i for part i.
class WeaponPartItem : public Component {
public:
    void Describe(Fields& fields) override;

    void OnRefresh(const WeaponPartData& data, Handle<IUIWeaponPartContainer> container);
    /// Glows only while the part is not yet activated.
    void ShowLvUpAni(bool show);
    void OnClickSelfBtn();

    int PartId() const { return partId; }

private:
    void OnCreated() override;

    Handle<SceneObject> lvUpAni, maskObj, lightObj;
    Handle<Button> selfBtn;
    Handle<IUIWeaponPartContainer> owner;
    int partId = 0;
    bool activated = false;
};

/// "WeaponPartLvUP": queued with the activation as its confirm action and the arguments (the weapon, the part's id,
/// whether to show the description and the button).
class WeaponPartLvUP : public UIPopupView {
public:
    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIPopup& request) override;

private:
    void OnClickConfirm();
    void OnClickCancel();

    Handle<Text> titleText, contentText, confirmTxt;
    Handle<UIBtnBase> confirmBtn, cancelBtn;
    Handle<Image> icon;
    Handle<SceneObject> descNode, redPoint;
    Action<> confirmCallback;
};

/// The description of a part: a line for each of its bonuses, with the numbers in gold.
std::string DescribeWeaponPart(const WeaponPartData& part);

}  // namespace nf
