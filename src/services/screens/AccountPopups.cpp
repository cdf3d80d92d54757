/*
 * Runs three popups that check the input locally, post a request and act on the reply. The
 * nickname popup reads its price when shown, posts only if the change is free or the gold
 * suffices, and alters the local name and gold only once the server has accepted. It and the
 * appeal popup lock the UI before posting and unlock it first thing in the reply. Account deletion
 * asks for a typed word instead, and restarts the game on success.
 */
#include "services/screens/AccountPopups.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextEntry.h"
#include "framework/CfgCore.h"
#include "framework/Clog.h"
#include "framework/Core.h"
#include "framework/ExtendUtil.h"
#include "framework/HttpMgr.h"
#include "framework/Lang.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "services/BagCore.h"

namespace nf {
namespace {

constexpr int kRenameConstantsRow = 9;
constexpr int kCoinsTab = 3;
constexpr Color colorGray = Color::Hex(0x8A8F99);
constexpr Color colorRed = Color::Hex(0xE53939);
// OnTyped cuts the text at the first character outside this set, so spaces, accented letters and
// punctuation are refused.
constexpr const char* kNicknameCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

namespace Texts {
constexpr int AppealIncomplete = 100020;
constexpr int AppealSent = 100021;
constexpr int WrongWord = 100022;
constexpr int Cancel = 101018;
constexpr int GoToShop = 106005;
constexpr int TooFewCoins = 112004;
constexpr int NameRules = 121022;
constexpr int NameRefused = 121024;
constexpr int NameTaken = 121025;
constexpr int NameEmpty = 121044;
}  // namespace Texts

void Toast(int textId) {
    UICore::Ins().FlyFontText(Lang::Get(textId));
}

void OfferCoins() {
    UICore::Ins().PopupMultiDetail(
        UIPopup::CommonText, [] { UICore::Ins().Open("MallUI", {kCoinsTab}); }, [] {}, Lang::Get(Texts::GoToShop),
        Lang::Get(Texts::Cancel), {Lang::Get(Texts::TooFewCoins)});
}

}  // namespace

void NickPopup::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("nickTxt", nickTxt);
    fields.Required("firstNode", firstNode);
    fields.Required("secondNode", secondNode);
    fields.Required("redPanel", redPanel);
    fields.Required("costTxt", costTxt);
    fields.Required("tipTxt", tipTxt);
    fields.Method("Submit", this, &NickPopup::Submit);
}

void NickPopup::OnInit() {
    nickTxt->onChanged.Add({this, &NickPopup::OnTyped});
}

// Exactly one of the two nodes is shown, by whether the name has been changed before. The price is
// stored in cost, which Submit and OnReply use, so this must run before either.
void NickPopup::OnRefresh(const UIArgs& args) {
    UIPopupView::OnRefresh(args);
    firstNode->SetActive(!Core::Ins().IsNameChanged());
    secondNode->SetActive(Core::Ins().IsNameChanged());
    cost = ExtendUtil::ToInt(CfgCore::Configs().TbConstantConfig.Get(kRenameConstantsRow).Value1);
    costTxt->SetText(std::to_string(cost));
    nickTxt->SetText("");
    ShowTip(Texts::NameRules, false);
}

// Typing also clears a red refusal left by OnReply. Only the part before the first forbidden
// character is kept: "ab-cd" becomes "ab", not "abcd". If SetText raises onChanged again, that
// pass finds nothing to cut and ends.
void NickPopup::OnTyped(const std::string& text) {
    ShowTip(Texts::NameRules, false);
    const size_t allowed = text.find_first_not_of(kNicknameCharacters);
    if (allowed != text.npos) nickTxt->SetText(text.substr(0, allowed));
}

void NickPopup::ShowTip(int textId, bool isError) {
    redPanel->SetActive(isError);
    tipTxt->SetColor(isError ? colorRed : colorGray);
    tipTxt->SetText(Lang::Get(textId));
}

void NickPopup::Submit() {
    const std::string nickname = nickTxt->GetText();
    if (nickname.empty()) return Toast(Texts::NameEmpty);
    // Gold is checked only when the change has to be paid for, and exactly the price is enough:
    // with a cost of 100, 99 gold leads to the shop offer and 100 goes on.
    if (Core::Ins().IsNameChanged() && BagCore::Ins().GetItemNum(ItemId::Gold) < cost) {
        Back();
        return OfferCoins();
    }
    UILocker::LockUI(this);
    protos::ChangeNickReq request;
    request.set_nick(nickname);
    // The name is captured by value, so the one applied in OnReply is the one that was sent,
    // whatever the field holds by then.
    HttpMgr::Post(Cmd::ChangeNick, request, {this, [=, this](const auto& reply) { OnReply(reply, nickname); }});
}

void NickPopup::OnReply(const protos::ChangeNickResp& reply, const std::string& nickname) {
    UILocker::UnlockUI(this);
    if (!Succeeded(reply))
        return ShowTip(reply.errcode() == ErrCode::NickRepeat ? Texts::NameTaken : Texts::NameRefused, true);
    // Asked before Rename is called, while the state is still the one that Submit checked against.
    if (Core::Ins().IsNameChanged()) BagCore::Ins().ReduceItem(ItemId::Gold, cost);
    Core::Ins().Rename(nickname);
    EventTool::Send(EventKey::OnNicknameChange);
    Back();
}

void DelAccountPopup::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("input", input);
    fields.Method("Delete", this, &DelAccountPopup::Delete);
}

void DelAccountPopup::OnRefresh(const UIArgs& args) {
    UIPopupView::OnRefresh(args);
    input->SetText("");
}

void DelAccountPopup::Delete() {
    // The match is exact and case-sensitive: "delete" or a trailing space gets the toast and no
    // request.
    if (input->GetText() != "DELETE") return Toast(Texts::WrongWord);
    HttpMgr::Post(Cmd::DelAccount, {}, [](const protos::DelAccountResp& reply) {
        Clog::Log(DiagnosticText(reply));
        if (Succeeded(reply)) Core::Ins().RestartGame_JIT();
    });
}

void LoginFeedbackPopup::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("addressfield", addressfield);
    fields.Required("field", field);
    fields.Method("Submit", this, &LoginFeedbackPopup::Submit);
}

void LoginFeedbackPopup::OnEnabled() {
    addressfield->SetText("");
    field->SetText("");
}

void LoginFeedbackPopup::Submit() {
    if (addressfield->GetText().empty() || field->GetText().empty()) return Toast(Texts::AppealIncomplete);
    UILocker::LockUI(this);
    protos::FeedbackReq request;
    request.set_body(addressfield->GetText() + ";" + field->GetText());
    // The popup closes whether or not the server accepted; only success shows the toast.
    HttpMgr::Post(Cmd::Feedback, request, {this, [this](const protos::FeedbackResp& reply) {
                                               UILocker::UnlockUI(this);
                                               if (Succeeded(reply)) Toast(Texts::AppealSent);
                                               Back();
                                           }});
}

}  // namespace nf
