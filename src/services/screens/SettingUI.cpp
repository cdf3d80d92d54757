/*
 * Connects the settings widgets to the shared Setting object reached through SettingCore. OnInit
 * wires the buttons; a choice or a mute button changes the setting and then runs RefreshMarks,
 * which redraws the marks from what is stored, while the sliders keep their own labels and write
 * through handlers that RefreshSliders gives them. OnRefresh brings the widgets in line with the
 * settings, and OnExit asks for the save. Feedback and codes go to the server instead: the text is
 * checked, Lock is called, the request is posted, and the reply handler calls Unlock.
 */
#include "services/screens/SettingUI.h"

#include "engine/host/Device.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEntry.h"
#include "framework/Lang.h"
#include "framework/LangCore.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "protocol/DevPlatform.h"
#include "services/BagCore.h"
#include "services/Delivery.h"
#include "services/LoginCore.h"
#include "services/MailCore.h"
#include "services/platform/SDKMgr.h"
#include "services/screens/ServiceUI.h"
#include "services/screens/SettingItem.h"

namespace nf {
namespace {

namespace Texts {
constexpr int FinishShootingFirst = 100028;
constexpr int PlayerId = 119034;
constexpr int CodeEmpty = 119043;
constexpr int CodeInvalid = 119044;
constexpr int FeedbackSent = 119052;
constexpr int CodeUsed = 119053;
constexpr int FeedbackEmpty = 119054;
constexpr int OpenMail = 119056;
constexpr int RestInMail = 119057;
}  // namespace Texts

// Hands out a reference, so a write such as Settings().*muted = true changes the shared object
// itself and the next RefreshMarks sees it.
Setting& Settings() {
    return SettingCore::Ins().GetSetting();
}

void Toast(int textId) {
    UICore::Ins().FlyFontText(Lang::Get(textId));
}

// Given to ReceiveDelivery when the bag is full, to tell the player that the rest is in the mail.
// The popup's first action opens the mail; the second is null.
void PointToMail() {
    UICore::Ins().PopupOnlyDetail(UIPopup::CommonText, [] { MailCore::Ins().OpenMailUI(); }, nullptr,
                                  Lang::Get(Texts::OpenMail), {}, {Lang::Get(Texts::RestInMail)});
}

}  // namespace

void SettingUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("tabs", tabs.buttons);
    fields.Required("panels", panels);
    fields.Required("globalVolumeItem", globalVolumeItem);
    fields.Required("musicVolumeItem", musicVolumeItem);
    fields.Required("soundVolumeItem", soundVolumeItem);
    fields.Required("vocalVolumeItem", vocalVolumeItem);
    fields.Required("musicMuteBtn", musicMuteBtn);
    fields.Required("soundMuteBtn", soundMuteBtn);
    fields.Required("quality", quality.buttons);
    fields.Required("frameRate", frameRate.buttons);
    fields.Required("gyroscope", gyroscope.buttons);
    fields.Required("peacefulMode", peacefulMode.buttons);
    fields.Required("aimAssist", aimAssist.buttons);
    fields.Required("sensitiveItem", sensitiveItem);
    fields.Required("gyroscopeSensitivityItem", gyroscopeSensitivityItem);
    fields.Required("aimAssetRateSensitivityItem", aimAssetRateSensitivityItem);
    fields.Required("editCtrlBtn", editCtrlBtn);
    fields.Required("language", language.buttons);
    fields.Required("playerIdText", playerIdText);
    fields.Required("logoutBtn", logoutBtn);
    fields.Required("delateAccountBtn", delateAccountBtn);
    fields.Required("agreementBtn", agreementBtn);
    fields.Required("privacyBtn", privacyBtn);
    fields.Required("bindBtn1", bindBtn1);
    fields.Required("bindedTxt1", bindedTxt1);
    fields.Required("contacts", contacts.buttons);
    fields.Required("rewardObj", rewardObj);
    fields.Required("field", field);
    fields.Required("rewardBtn", rewardBtn);
    fields.Required("feedbackField", feedbackField);
    fields.Required("submitBtn", submitBtn);
}

// Runs the change first and redraws afterwards. The mark thus follows the stored setting, not the
// button pressed: if apply leaves the setting as it was, the old mark stays.
template <class Value, class Apply>
void SettingUI::Bind(const Choice<Value>& choice, Apply apply) {
    // The handler outlives this call, so apply is captured by value.
    choice.OnChosen({this, [this, apply](Value value) {
                         apply(value);
                         RefreshMarks();
                     }});
}

void SettingUI::OnInit() {
    tabs.OnChosen({this, &SettingUI::ShowTab});
    Bind(quality, [](GraphicQuality value) { SettingCore::Ins().SetGraphic(value); });
    Bind(frameRate, [](int value) { SettingCore::Ins().SetFrameRate(value); });
    // The setting is a bool but the buttons are keyed by Switch, so the value is converted here
    // and back again in RefreshMarks.
    Bind(gyroscope, [](Switch value) { SettingCore::Ins().SetGyroscope(value == Switch::On); });
    Bind(peacefulMode, [](Switch value) { SettingCore::Ins().SetPeacefulMode(value == Switch::On); });
    Bind(aimAssist, [](AimAssistMode value) { SettingCore::Ins().SetAimAssistMode(value); });
    Bind(language, [](const std::string& code) { LangCore::ChangeLang(code); });
    for (const auto& [button, muted] :
         {std::pair(musicMuteBtn, &Setting::muteMusic), {soundMuteBtn, &Setting::muteSound}}) {
        // muted is a pointer to a member of Setting, so one handler body serves both buttons. It
        // flips the flag, then has the volumes applied, since writing the flag alone does not call
        // SettingCore.
        button->AddListener({this, [this, muted] {
                                 Settings().*muted = !(Settings().*muted);
                                 SettingCore::Ins().ApplyVolumes();
                                 RefreshMarks();
                             }});
    }
    editCtrlBtn->AddListener([] { UICore::Ins().Open("CtrlBtnsSettingUI"); });
    contacts.OnChosen([](std::string address) { Device::OpenUrl(address); });
    rewardBtn->AddListener({this, &SettingUI::Redeem});
    submitBtn->AddListener({this, &SettingUI::SubmitFeedback});
    BindAccountButtons();
    // Gives the window a first tab. OnRefresh picks a tab only when it gets an int, so without one
    // the tab shown last stays.
    ShowTab(SettingTab::Sound);
}

void SettingUI::BindAccountButtons() {
    logoutBtn->AddListener([] { Core::Ins().RestartGame_JIT(); });
    delateAccountBtn->AddListener([] { UICore::Ins().PopupOnly("DelAccountPopup"); });
    agreementBtn->AddListener([] { ServiceUI::Show(ServiceUI::kTerms); });
    privacyBtn->AddListener([] { ServiceUI::Show(ServiceUI::kPrivacy); });
    bindBtn1->AddListener([] { SDKMgr::OnBindAccount(DevPlatform::kSignInType); });
    // A binding started by bindBtn1 reports its success through this event, and the redraw then
    // swaps the button for the bound label.
    EventTool::Reg(EventKey::OnBindSuccess, {this, &SettingUI::RefreshMarks});
}

void SettingUI::OnRefresh(const UIArgs& args) {
    RefreshMarks();
    RefreshSliders();
    // Coming back from the layout editor brings no arguments, so the start screen is also told by the game's status.
    rewardObj->SetActive(!args.Find<bool>() && Core::Ins().GetGameStatus() == EGameStatus::Game);
    // Only the presence of an int counts; its value is not read.
    if (args.Find<int>()) ShowTab(SettingTab::Feedback);
}

// The slider and mute handlers in this class change the Setting object without asking for a save,
// so a dragged slider does not cause one for each step.
void SettingUI::OnExit() {
    SettingCore::Ins().SaveSetting(true);
}

// Shows the panel whose key equals the tab and hides the others, so buttons and panels must use
// the same SettingTab keys. Entering the feedback tab empties its text, which drops a draft left
// there earlier.
void SettingUI::ShowTab(SettingTab tab) {
    tabs.Show(tab);
    for (const auto& [owner, panel] : panels) panel->SetActive(owner == tab);
    if (tab == SettingTab::Feedback) feedbackField->SetText("");
}

// Redraws everything here that is not a slider, from the current state alone, so it can be called
// at any time and repeatedly. Opening the window, a changed choice, a mute and a successful
// binding all lead here.
void SettingUI::RefreshMarks() {
    const Setting& setting = Settings();
    quality.Show(setting.quality);
    frameRate.Show(setting.fps);
    gyroscope.Show(setting.gyroscope ? Switch::On : Switch::Off);
    peacefulMode.Show(setting.peacefulMode ? Switch::On : Switch::Off);
    aimAssist.Show(setting.aimAssistMode);
    language.Show(LangCore::CurLang());
    ShowMark(*musicMuteBtn, setting.muteMusic);
    ShowMark(*soundMuteBtn, setting.muteSound);

    // A uid of 0 counts as not logged in.
    const bool loggedIn = Core::Ins().Uid() != 0;
    const bool bound = LoginCore::Ins().BindTypeSet.contains(DevPlatform::kSignInType);
    // Before a login, from the start screen, there is no account yet: no id to show and none to leave.
    playerIdText->SetText(loggedIn ? Lang::Get(Texts::PlayerId) + std::to_string(Core::Ins().Uid()) : "-");
    // The label and the bind button exclude each other. Without a login and without a binding the
    // button is visible but cannot be clicked.
    bindedTxt1->SetActive(bound);
    bindBtn1->GetObject().SetActive(!bound);
    bindBtn1->SetCanClick(loggedIn);
    delateAccountBtn->SetCanClick(loggedIn);
    logoutBtn->SetCanClick(loggedIn);
}

// Runs on each refresh. Init replaces the row's former handler, so reopening the window does not
// pile up handlers, and it sets the slider silently, so filling the rows does not write settings
// back.
void SettingUI::RefreshSliders() {
    const auto bind = [this](SettingItem& item, float Setting::* value) {
        // The handler keeps the member pointer and looks the setting up anew on each change, so it
        // holds no reference to the value it was filled from.
        item.Init(Settings().*value, {this, [value](float changed) {
                                          Settings().*value = changed;
                                          SettingCore::Ins().ApplyVolumes();
                                      }});
    };
    bind(*globalVolumeItem, &Setting::globalVolume);
    bind(*musicVolumeItem, &Setting::musicVolume);
    bind(*soundVolumeItem, &Setting::soundVolume);
    bind(*vocalVolumeItem, &Setting::vocalVolume);
    bind(*sensitiveItem, &Setting::sensitivity);
    bind(*gyroscopeSensitivityItem, &Setting::gyroscopeSensitivity);
    // This rate goes through SettingCore's own setter instead of being written into the field by
    // the shared lambda.
    aimAssetRateSensitivityItem->Init(Settings().aimAssistRate, {&SettingCore::Ins(), &SettingCore::SetAimAssetRate});
}

// Sends the text and clears it only on success, so after a failed reply the player can submit the
// same words again.
void SettingUI::SubmitFeedback() {
    if (feedbackField->GetText().empty()) return Toast(Texts::FeedbackEmpty);
    Lock();
    protos::FeedbackReq request;
    request.set_body(feedbackField->GetText());
    HttpMgr::Post(Cmd::Feedback, request, {this, [this](const protos::FeedbackResp& reply) {
                                               // Comes before the success check, because the early
                                               // return would otherwise leave the Lock in place
                                               // after a failure.
                                               Unlock();
                                               if (!Succeeded(reply)) return;
                                               feedbackField->SetText("");
                                               Toast(Texts::FeedbackSent);
                                           }});
}

// The lesson is checked before the text, so a player who has not finished it gets that message
// even with an empty field. Both checks come before Lock, since their early returns never reach
// the Unlock in OnRedeemReply.
void SettingUI::Redeem() {
    // Codes wait for the shooting lesson, which is where the story hands out the first gun.
    if (!TeachCore::Ins().IsTeachComplete(TeachName::ShotTeach)) return Toast(Texts::FinishShootingFirst);
    if (field->GetText().empty()) return Toast(Texts::CodeEmpty);
    Lock();
    protos::RedeemCodeReq request;
    request.set_code(field->GetText());
    BagCore::Ins().GetAmmoReq(request);
    HttpMgr::Post(Cmd::Redeem, request, {this, &SettingUI::OnRedeemReply});
}

// Unlocks and empties the field whatever the result, so a mistyped code has to be entered again.
void SettingUI::OnRedeemReply(const protos::RedeemCodeResp& reply) {
    Unlock();
    field->SetText("");
    switch (reply.errcode()) {
        case ErrCode::Success: return ReceiveDelivery(reply);
        // A full bag still counts as a delivery: what the reply brings is received as on success,
        // with PointToMail passed along.
        case ErrCode::BagFull: return ReceiveDelivery(reply, PointToMail);
        case ErrCode::Reuse: return Toast(Texts::CodeUsed);
        // Every other error code ends here and is shown as an invalid code.
        default: return Toast(Texts::CodeInvalid);
    }
}

}  // namespace nf
