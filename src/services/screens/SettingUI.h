// The settings window. Changes take effect at once, and are saved when it closes.
//
// Opened without arguments from a level; with a bool from the start screen, which hides the redeem area; with an int to
// go straight to the feedback tab.
#pragma once

#include "framework/SettingCore.h"
#include "framework/ui/UIWindowView.h"
#include "protocol/Forward.h"
#include "services/screens/Choice.h"

namespace nf {

class SettingItem;
class Text;
class TextEntry;

enum class SettingTab { Sound, Screen, Control, Lang, Account, Other, Feedback };

class SettingUI : public UIWindowView {
public:
    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs& args) override;
    void OnExit() override;

private:
    enum class Switch { Off, On };

    template <class Value, class Apply>
    void Bind(const Choice<Value>& choice, Apply apply);
    void BindAccountButtons();
    void ShowTab(SettingTab tab);
    void RefreshMarks();
    void RefreshSliders();

    void SubmitFeedback();
    void Redeem();
    void OnRedeemReply(const protos::RedeemCodeResp& reply);

    Choice<SettingTab> tabs;
    std::map<SettingTab, Handle<SceneObject>> panels;

    Handle<SettingItem> globalVolumeItem, musicVolumeItem, soundVolumeItem, vocalVolumeItem;
    Handle<UIBtnBase> musicMuteBtn, soundMuteBtn;

    Choice<GraphicQuality> quality;
    Choice<int> frameRate;
    Choice<Switch> gyroscope, peacefulMode;
    Choice<AimAssistMode> aimAssist;
    Handle<SettingItem> sensitiveItem, gyroscopeSensitivityItem, aimAssetRateSensitivityItem;
    Handle<UIBtnBase> editCtrlBtn;

    Choice<std::string> language;

    Handle<Text> playerIdText;
    Handle<UIBtnBase> logoutBtn, delateAccountBtn, agreementBtn, privacyBtn, bindBtn1;
    Handle<SceneObject> bindedTxt1;

    Choice<std::string> contacts;  ///< By web address.
    Handle<SceneObject> rewardObj;
    Handle<TextEntry> field, feedbackField;
    Handle<UIBtnBase> rewardBtn, submitBtn;
};

}  // namespace nf
