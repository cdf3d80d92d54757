// The advertisement chest of the levels: the prop inside, its normal count, and the count that watching an
// advertisement multiplies it to.
#pragma once

#include <memory>
#include <vector>

#include "framework/ui/UIPopupView.h"

namespace nf {

class Image;
class PointBase;
class Text;
class UIBtnBase;
struct Sprite;

class AdBoxPopup : public UIPopupView {
public:
    static constexpr const char* kName = "AdBoxPopup";
    static constexpr int kAdId = 116;
    /// The prop whose icon takes the second sprite.
    static constexpr int kSecondSpriteProp = 50305;

    void Describe(Fields& fields) override;
    void OnInit() override;
    /// Confirm takes the multiplied count, cancel the normal one; args[0] is the chest.
    void OnRefresh(const UIPopup& request) override;
    void OnExit() override;

    /// Of the chest's props, from the constants.
    static int Multiplier();

private:
    void OnClickWatch();
    void OnAdResult(int result);
    void OnClickCancel();

    Handle<Text> Count1Txt, Count2Txt, TimeTxt, ItemNameTxt;
    Handle<Image> Icon1, Icon2;
    Handle<UIBtnBase> ConfirmBtn, CancelBtn, CloseBtn;
    std::vector<std::shared_ptr<Sprite>> IconSprites;

    Handle<PointBase> gear;
    Action<> confirm, cancel;
};

}  // namespace nf
