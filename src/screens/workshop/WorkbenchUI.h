// The workbench in the bedroom: the doors to weapon upgrades, armour upgrades and the bag's ammunition limits. The
// armour page stays locked until the player has armour that they can afford to upgrade, or has been shown how.
#pragma once

#include "framework/ui/UIWindowView.h"

namespace nf {

class Button;
class UIBtnBase;

class WorkbenchUI : public UIWindowView {
public:
    static constexpr const char* kName = "WorkbenchUI";

    void Describe(Fields& fields) override;
    void OnRefresh(const UIArgs& args) override;
    void OnExit() override;

    void CheckArmorLock();
    void OnClickWeaponBtn();
    void OnClickArmorBtn();
    void OnClickBulletBtn();
    void OnClickCloseBtn();

    bool IsArmorLocked() const { return isArmorLocked; }

private:
    Handle<UIBtnBase> weaponButton, armorButton, bulletButton;
    Handle<Button> closeButton;
    Handle<SceneObject> lockNode, armorEftNode;
    bool isArmorLocked = true;
};

}  // namespace nf
