/*
 * Fills the popup from the entry of previewInfos whose Id was passed in, and offers the weapon for
 * sale if the shop still has it unbought. The chosen entry is kept in curPreviewInfo from
 * OnRefresh to OnExit, because buying needs its shopId and OnExit needs its paths to release what
 * was loaded.
 */
#include "screens/character/WeaponPreviewPopUp.h"

#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "framework/AssetMgr.h"
#include "framework/Clog.h"
#include "framework/Lang.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UITools.h"
#include "services/MallCore.h"

namespace nf {
namespace {

std::string VideoPath(const PreviewInfo& info) {
    return "Video/" + info.videoName;
}

std::string IconPath(const PreviewInfo& info) {
    return "Images/WeaponPreview/" + info.weaponIcon;
}

}  // namespace

void PreviewInfo::Describe(Fields& fields) {
    fields.Required("Id", Id);
    fields.Required("weaponNameId", weaponNameId);
    fields.Required("weaponIcon", weaponIcon);
    fields.Required("weaponQualityDesId", weaponQualityDesId);
    fields.Optional("shopId", shopId);
    fields.Required("videoName", videoName);
    fields.Optional("infoIds", infoIds);
}

void WeaponPreviewPopUp::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("previewInfos", previewInfos);
    fields.Required("videoPlayer", videoPlayer);
    fields.Required("infoTexts", infoTexts);
    fields.Required("weaponNameText", weaponNameText);
    fields.Required("weaponQualityDesText", weaponQualityDesText);
    fields.Required("weaponIcon", weaponIcon);
    fields.Required("closeBtn", closeBtn);
    fields.Required("buyBtn", buyBtn);
    fields.Required("buyBtnText", buyBtnText);
    fields.Optional("noVideoNode", noVideoNode);
}

void WeaponPreviewPopUp::OnInit() {
    closeBtn->AddListener({this, &WeaponPreviewPopUp::OnClickClose});
    buyBtn->AddListener({this, &WeaponPreviewPopUp::OnClickBuy});
}

void WeaponPreviewPopUp::OnRefresh(const UIArgs& args) {
    UIPopupView::OnRefresh(args);
    const int id = args.Get<int>();
    const auto entry = std::ranges::find(previewInfos, id, &PreviewInfo::Id);
    // An unknown id closes the popup before curPreviewInfo is set, so no asset has been loaded for
    // it.
    if (entry == previewInfos.end()) {
        Back();
        return;
    }
    curPreviewInfo = *entry;
    const PreviewInfo& info = *curPreviewInfo;

    // The clip is made by the build; without it the rest of the popup still shows.
    const auto clip = AssetMgr::LoadAssetSync<VideoClip>(VideoPath(info));
    videoPlayer->SetClip(clip);
    if (clip) {
        videoPlayer->isLooping = true;
        videoPlayer->Play();
    } else {
        Clog::LogW(fmt::format("WeaponPreviewPopUp: no video {}", VideoPath(info)));
    }
    // The player and noVideoNode take turns: one of them shows, depending on whether the clip was
    // found.
    videoPlayer->GetObject().SetActive(clip != nullptr);
    if (noVideoNode) noVideoNode->SetActive(clip == nullptr);

    for (size_t k = 0; k < infoTexts.size(); ++k) {
        // Texts beyond the entry's lines are hidden: with five texts and three infoIds the last
        // two go. Lines beyond the texts are not shown.
        const bool hasLine = k < info.infoIds.size();
        infoTexts[k]->GetObject().SetActive(hasLine);
        if (hasLine) infoTexts[k]->SetText(Lang::Get(info.infoIds[k]));
    }
    weaponNameText->SetText(Lang::Get(info.weaponNameId));
    weaponIcon->SetSprite(AssetMgr::LoadSpriteSync(IconPath(info)));
    weaponQualityDesText->SetText(Lang::Get(info.weaponQualityDesId));

    // A shopId of 0, or below, means no goods, and the shop is not asked. Goods bought once
    // already also hide the button.
    const MallCore::Goods goods = info.shopId > 0 ? MallCore::Ins().GetMallData(info.shopId) : nullptr;
    const bool forSale = goods && goods->curBuyCnt <= 0;
    buyBtn->GetObject().SetActive(forSale);
    if (forSale) UITools::GetShowPrice(buyBtnText, info.shopId);
}

void WeaponPreviewPopUp::OnClickBuy() {
    // Without a chosen entry there is no shopId to order with.
    if (!curPreviewInfo) return;
    // The store answers later, to the shop's manager.
    MallCore::Ins().CreateOrder(curPreviewInfo->shopId);
    Back();
}

void WeaponPreviewPopUp::OnClickClose() {
    Back();
}

// Both paths are built again from curPreviewInfo, so it may be reset only after the release.
// Without an entry there is nothing to release or stop.
void WeaponPreviewPopUp::OnExit() {
    UIPopupView::OnExit();
    if (curPreviewInfo) {
        AssetMgr::ReleaseAsset(VideoPath(*curPreviewInfo));
        AssetMgr::ReleaseAsset(IconPath(*curPreviewInfo));
        videoPlayer->Stop();
    }
    curPreviewInfo.reset();
}

}  // namespace nf
