// Breaking armour down in bulk, by quality: the player ticks qualities, sees what the free pieces of them give back,
// and confirms. The finest quality offered asks once more.
#pragma once

#include <array>
#include <optional>

#include "framework/ui/UIPopupView.h"
#include "services/ArmorCore.h"

namespace nf {

class Text;
class Toggle;
class UIBtnBase;

class ArmorDisassemble : public UIPopupView {
public:
    static constexpr const char* kName = "ArmorDisassemble";
    /// Qualities 1 to this one; the finest is only broken down piece by piece.
    static constexpr int kQualities = 4;

    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs& args) override;
    void OnExit() override;

    void OnToggle1ValueChanged(bool isOn) { OnToggleChanged(1, isOn); }
    void OnToggle2ValueChanged(bool isOn) { OnToggleChanged(2, isOn); }
    void OnToggle3ValueChanged(bool isOn) { OnToggleChanged(3, isOn); }
    void OnToggle4ValueChanged(bool isOn) { OnToggleChanged(4, isOn); }
    void OnClickConfirmBtn();
    void OnClickCancelBtn();
    void CheckQualityNodeShow();
    void SetContentText();

    int GetCount() const { return getCount; }

private:
    void OnToggleChanged(int quality, bool isOn);
    const DecomposeInfos& Info(int quality);

    std::array<Handle<Toggle>, kQualities> toggles;
    Handle<UIBtnBase> confirmButton, cancelButton;
    Handle<Text> txtContent;
    std::array<Handle<SceneObject>, kQualities> qualities;
    int getCount = 0;
    std::array<std::optional<DecomposeInfos>, kQualities> infos;
};

}  // namespace nf
