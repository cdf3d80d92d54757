/*
 * Shows and hides the loading screen, and quiets the music meanwhile. Open() and Close() are
 * static and find the single screen through UITools, which must already have it. Open() draws a
 * picture and a tip from numbered sets that Validate() checks in full, and Close() releases the
 * picture before it announces the end of loading.
 */
#include "framework/ui/LoadingUI.h"

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ConfigCheck.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/ResPath.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UITools.h"

namespace nf {
namespace {

constexpr int kPictureCount = 8;
/// The tips follow their prefix.
constexpr int kTipPrefixText = 300000;
constexpr int kTipCount = 11;
constexpr int kBootText = 100000;

}  // namespace

void LoadingUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("loadBg", loadBg);
    fields.Required("loadingText", loadingText);
}

void LoadingUI::Validate() {
    // Starts at 0 to include the prefix itself: the texts checked are 300000 to 300011.
    for (int tip = 0; tip <= kTipCount; ++tip) ConfigCheck::Text(kTipPrefixText + tip);
    for (int picture = 1; picture <= kPictureCount; ++picture) {
        const std::string path = Format(ResPath::LoadingBgPath, picture);
        if (!AssetMgr::LoadAssetSync<Sprite>(path, true)) Fail("{} is missing", path);
    }
}

void LoadingUI::Open() {
    LoadingUI& screen = *UITools::LoadingUI();
    screen.GetObject().SetActive(true);
    // Close() empties the path, so one is left here only if Open() runs twice in a row. That
    // picture is released before its path is overwritten.
    AssetMgr::ReleaseAsset(screen.picturePath);
    // The number has to stay within 1 to kPictureCount, the pictures that Validate() has looked
    // for.
    screen.picturePath = Format(ResPath::LoadingBgPath, Random::Shared().Range(1, kPictureCount + 1));
    UITools::LoadSpriteSync(screen.loadBg, screen.picturePath, false);
    const int tip = kTipPrefixText + Random::Shared().Range(1, kTipCount + 1);
    screen.loadingText->SetText(Lang::Get(kTipPrefixText) + Lang::Get(tip));
    AudioCore::Ins().BGMFade(false);
    AudioCore::Ins().BGMFightFade(false);
}

void LoadingUI::Close() {
    LoadingUI& screen = *UITools::LoadingUI();
    screen.GetObject().SetActive(false);
    AssetMgr::ReleaseAsset(std::exchange(screen.picturePath, {}));
    // Sent after the screen is switched off, so a handler that asks IsOpen() is told false.
    EventTool::Send(EventKey::LoadingEnd);
    AudioCore::Ins().BGMFade(true);
    // Only the normal track comes back; the fight music stays faded out.
    AudioCore::Ins().BGMFightFade(false);
}

bool LoadingUI::IsOpen() {
    const Handle<LoadingUI> screen = UITools::LoadingUI();
    // Also false when there is no screen, so this may be asked at any time.
    return screen && screen->GetObject().IsActiveSelf();
}

void NativeLoadingUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("LoadingText", loadingText);
}

void NativeLoadingUI::OnCreated() {
    // NLang supplies this text because the screen is up before the tables are.
    loadingText->SetText(NLang::Get(kBootText));
}

}  // namespace nf
