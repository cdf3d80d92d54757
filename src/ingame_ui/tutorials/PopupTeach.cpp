/*
 * Turns a trigger text into a row of the popup table, records that popup as taught, and shows its
 * window over the mask once the record is saved. One tutorial object serves every popup, so
 * _teachId carries the choice from GetEvent through the pending save to FinishTeach. The window
 * holds a handle back to its tutorial and closes through it, so that window, mask and lesson end
 * together. A window opened without a tutorial destroys itself instead.
 */
#include "ingame_ui/tutorials/PopupTeach.h"

#include <charconv>

#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AssetMgr.h"
#include "framework/CfgCore.h"
#include "framework/Clog.h"
#include "framework/EventTool.h"
#include "framework/ExtendUtil.h"
#include "framework/Lang.h"
#include "framework/ResPath.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "ingame_ui/tutorials/TeachMaskUI.h"
#include "services/TrackCore.h"

namespace nf {
namespace {

constexpr int kGuardBarPoint = 17;
constexpr int kPopupRunPoint = 19;
constexpr Color kPageMarkTint{0.5f, 0.5f, 0.5f, 1};
constexpr Color kCurrentPageTint{1, 1, 1, 1};

/// By a tutorial's name, or as a decimal number.
std::optional<int> ParsePopupId(const std::string& text) {
    if (const std::optional<TeachName> name = ParseTeachName(text)) return static_cast<int>(*name);
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // from_chars stops at the first character that is no digit, so the end is compared too: "1009"
    // gives 1009, while "1009a", an empty text and a number too large for int give nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return id;
}

std::string PicturePath(const std::string& picture) {
    // Loading and releasing a picture both build their key here, so the two must keep the same
    // format.
    return fmt::format(fmt::runtime(ResPath::TeachPicPath), picture);
}

/// Title and pictures must cover every page.
bool IsShowable(const TeachPopupConfig& row) {
    // Refresh indexes all three lists with one page number. Three descriptions with two titles are
    // refused, since page 2 would have no title; surplus titles are never reached, and no pictures
    // at all is allowed.
    return !row.DescList.empty() && row.Title.size() >= row.DescList.size() &&
           (row.PictureList.empty() || row.PictureList.size() >= row.DescList.size());
}

}  // namespace

void PopupTeach::RegisterTriggerEvent() {
    EventTool::Reg(EventKey::PopupTeachEvent, {this, &PopupTeach::GetEvent});
}

void PopupTeach::UnRegisterTriggerEvent() {
    EventTool::UnReg(EventKey::PopupTeachEvent, {this, &PopupTeach::GetEvent});
}

void PopupTeach::GetEvent(const std::string& text) {
    const std::optional<int> id = ParsePopupId(text);
    if (!id) {
        Clog::LogEF("popup tutorial: no popup is named \"{0}\"", text);
        return;
    }
    const TeachPopupConfig* row = CfgCore::Configs().TbTeachPopupConfig.GetOrDefault(*id);
    if (!row || !IsShowable(*row)) {
        Clog::LogEF("popup tutorial: no pages for popup {0}", *id);
        return;
    }
    // Both refusals are silent, unlike the bad texts above, which are logged.
    if (TeachCore::Ins().IsTeachComplete(*id) || !CanStart()) return;
    // Only a start that is accepted may change the popup that a pending save will show.
    _teachId = *id;
    StartTeach();
}

void PopupTeach::RegisterStep() {
    TeachBase::RegisterStep();
    StepQueue.push_back({this, &PopupTeach::OpenPopup});
}

void PopupTeach::OpenPopup() {
    // The record comes before the window: a failed save abandons the lesson with nothing shown,
    // and a popup interrupted after the save does not come again.
    TeachCore::Ins().SaveOneTeach(_teachId, {this, &PopupTeach::OnSaved}, {this, &PopupTeach::AbandonTeach});
}

void PopupTeach::OnSaved() {
    TeachMaskUI::Instance()->OpenMask();
    _teachUI = OpenPopupCustom(_teachId, this);
    Pause();
}

Handle<PopupTeachUI> PopupTeach::OpenPopupCustom(int teachId, Handle<TeachBase> teach) {
    const Handle<SceneObject> mask = &TeachMaskUI::Instance()->GetObject();
    const Handle<PopupTeachUI> window = AssetMgr::LoadObjectSync<PopupTeachUI>(ResPath::PopupTeachPath, mask);
    // Balances the load above; the window is still used after this, so it must not depend on that
    // reference.
    AssetMgr::ReleaseAsset(ResPath::PopupTeachPath);
    UiRect& rect = UiRect::Of(*window);
    rect.SetAnchoredPosition({0, 0});
    rect.SetLocalScale(Vector3(1));
    // Get expects the row to exist. GetEvent has checked it for its own popups; any other caller
    // must pass an id with a showable row.
    window->Init(CfgCore::Configs().TbTeachPopupConfig.Get(teachId), std::move(teach));
    return window;
}

void PopupTeach::FinishTeach() {
    if (_teachUI) _teachUI->GetObject().DestroyNow();
    _teachUI = {};
    const bool keepMask = _teachId == kKeepMaskId;
    AbandonTeach();
    // Comes after AbandonTeach, so that popup 1009 ends with the mask open whatever the abandoning
    // did to it.
    if (keepMask) TeachMaskUI::Instance()->OpenMask();
    // A page can be what a button of the display waits for (the shop's brings the shop, the ranking, the pass and the
    // sign-in): the display shows it as the page goes, not only when it is next opened.
    EventTool::Send(EventKey::OnRefreshBtn);
}

void PopupTeachUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("teachName", teachName);
    fields.Required("teachDesc", teachDesc);
    fields.Required("progressList", progressList);
    fields.Required("progressSelectList", progressSelectList);
    fields.Required("teachPic", teachPic);
    fields.Required("lastBtn", lastBtn);
    fields.Required("nextBtn", nextBtn);
    fields.Required("overBtn", overBtn);
    fields.Required("exitBtn", exitBtn);
}

void PopupTeachUI::Validate() {
    // Init walks both lists with one index, bounded by the first.
    if (progressList.size() != progressSelectList.size()) Fail("progressSelectList: one image for each page mark");
}

void PopupTeachUI::OnCreated() {
    lastBtn->AddListener({this, &PopupTeachUI::OnClickLastBtn});
    nextBtn->AddListener({this, &PopupTeachUI::OnClickNextBtn});
    exitBtn->AddListener({this, &PopupTeachUI::OnClickExit});
    overBtn->AddListener({this, &PopupTeachUI::OnClickExit});
}

void PopupTeachUI::Init(const TeachPopupConfig& config, Handle<TeachBase> teach) {
    // Only the address is kept, so the row must outlive the window.
    DBConfig = &config;
    Teach = std::move(teach);
    _curIndex = 0;
    if (config.ID == static_cast<int>(TeachName::PopupRunTeach)) TrackCore::Ins().Tracking(kPopupRunPoint);
    if (config.ID == static_cast<int>(TeachName::GuardBarTeach)) TrackCore::Ins().Tracking(kGuardBarPoint);
    const size_t pages = config.DescList.size();
    // A single page has nowhere to page to: a lone mark would only stand for a control that is not there.
    for (size_t i = 0; i < progressList.size(); ++i) {
        // With five marks, three pages show marks 0 to 2 and a single page shows none.
        progressList[i]->SetActive(pages > 1 && i < pages);
        progressSelectList[i]->SetColor(kPageMarkTint);
    }
    Refresh();
}

void PopupTeachUI::Refresh() {
    const int pages = static_cast<int>(DBConfig->DescList.size());
    if (pages == 1) {
        lastBtn->GetObject().SetActive(false);
        nextBtn->GetObject().SetActive(false);
        overBtn->GetObject().SetActive(true);
    } else {
        // With two pages, page 0 offers only next, and page 1 offers back (lastBtn) and close.
        const bool last = _curIndex + 1 == pages;
        overBtn->GetObject().SetActive(last);
        nextBtn->GetObject().SetActive(!last);
        // On the first page there is nothing to go back to.
        lastBtn->GetObject().SetActive(_curIndex > 0);
    }
    for (size_t i = 0; i < progressSelectList.size(); ++i) {
        progressSelectList[i]->SetColor(static_cast<int>(i) == _curIndex ? kCurrentPageTint : kPageMarkTint);
    }
    teachName->SetText(Lang::Get(DBConfig->Title.at(_curIndex)));
    teachDesc->SetText(Lang::Get(DBConfig->DescList.at(_curIndex)));
    teachPic->GetObject().SetActive(!DBConfig->PictureList.empty());
    if (!DBConfig->PictureList.empty()) {
        UITools::LoadSpriteSync(teachPic, PicturePath(DBConfig->PictureList.at(_curIndex)), true);
    }
}

void PopupTeachUI::OnClickLastBtn() {
    // The back button is hidden on the first page, but this method is public, so the index is
    // clamped for direct calls too.
    _curIndex = std::max(_curIndex - 1, 0);
    Refresh();
}

void PopupTeachUI::OnClickNextBtn() {
    _curIndex = std::min(_curIndex + 1, static_cast<int>(DBConfig->DescList.size()) - 1);
    Refresh();
}

void PopupTeachUI::OnClickExit() {
    if (Teach) {
        // A PopupTeach destroys this window inside the call, so nothing after it may touch the
        // members.
        Teach->FinishTeach();
    } else {
        GetObject().Destroy();
    }
}

void PopupTeachUI::OnDisabled() {
    // The row is null until Init, and a window disabled before then has no pictures to release.
    if (!DBConfig) return;
    for (const std::string& picture : DBConfig->PictureList) AssetMgr::ReleaseAsset(PicturePath(picture));
}

}  // namespace nf
