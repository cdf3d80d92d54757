// Presents a weapon that the shop sells: a looping clip of it in use, its name, picture, quality and a few lines on
// it, and while the goods are not yet bought, a button that buys them. The entries are set in the popup's layout.
#pragma once

#include <optional>
#include <vector>

#include "framework/ui/UIPopupView.h"

namespace nf {

class Image;
class Text;
class UIBtnBase;
class VideoPlayer;

/// One presentable weapon.
struct PreviewInfo {
    void Describe(Fields& fields);

    int Id = 0;  ///< The weapon, as the popup's argument names it.
    int weaponNameId = 0;
    std::string weaponIcon;  ///< A picture below "Images/WeaponPreview/".
    int weaponQualityDesId = 0;
    int shopId = 0;         ///< The goods that sell it; 0 or less if none here.
    std::string videoName;  ///< A clip below "Video/".
    std::vector<int> infoIds;
};

class WeaponPreviewPopUp : public UIPopupView {
public:
    static constexpr const char* kName = "WeaponPreviewPopUp";

    void Describe(Fields& fields) override;
    void OnInit() override;
    /// Arguments: the weapon's id. Closes at once if no entry presents it.
    void OnRefresh(const UIArgs& args) override;
    void OnExit() override;

    const std::optional<PreviewInfo>& CurPreviewInfo() const { return curPreviewInfo; }
    const Handle<VideoPlayer>& Player() const { return videoPlayer; }
    const Handle<UIBtnBase>& BuyBtn() const { return buyBtn; }
    const Handle<UIBtnBase>& CloseBtn() const { return closeBtn; }

private:
    void OnClickClose();
    void OnClickBuy();

    std::vector<PreviewInfo> previewInfos;
    Handle<VideoPlayer> videoPlayer;
    std::optional<PreviewInfo> curPreviewInfo;
    std::vector<Handle<Text>> infoTexts;
    Handle<Text> weaponNameText, weaponQualityDesText;
    Handle<Image> weaponIcon;
    Handle<UIBtnBase> closeBtn, buyBtn;
    Handle<Text> buyBtnText;
    /// Shown in place of the clip when there is none.
    Handle<SceneObject> noVideoNode;
};

}  // namespace nf
