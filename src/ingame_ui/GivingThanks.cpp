/*
 * Plays the credits as a chain of clips. Show() starts at the first entry and DoAni() fills a
 * panel, plays its clip and moves the index on. The clip's callback, through GivingThanksAni,
 * calls DoAni() again, so no timer drives the sequence.
 */
#include "ingame_ui/GivingThanks.h"

#include "engine/animation/KeyframePlayer.h"
#include "engine/core/Fields.h"
#include "engine/ui/Text.h"
#include "framework/ConfigCheck.h"
#include "framework/ui/UITools.h"
#include "services/TrackCore.h"

namespace nf {
namespace {

// Finds inactive texts too, because a panel is filled before it is shown. A missing label is
// passed over.
void SetLabel(const Handle<SceneObject>& label, int textId) {
    if (Text* text = label ? label->GetComponentInChildren<Text>(Inactive::Include).Get() : nullptr)
        UITools::LoadText(text, textId);
}

}  // namespace

void GivingThanksInfo::Describe(Fields& fields) {
    fields.Required("Title", Title);
    fields.Required("Name", Name);
    fields.Optional("SubTitle", SubTitle);
    fields.Optional("SubNames", SubNames);
}

void GivingThanks::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("aniLeft", aniLeft);
    fields.Required("aniRight", aniRight);
    fields.Required("allInfo", allInfo);
}

void GivingThanks::Validate() {
    for (const GivingThanksInfo& info : allInfo) {
        ConfigCheck::Text(info.Title);
        ConfigCheck::Text(info.Name);
        // A subtitle is shown just with names below it, so it is not checked without them.
        if (!info.SubNames.empty()) ConfigCheck::Text(info.SubTitle);
        for (const int name : info.SubNames) ConfigCheck::Text(name);
    }
}

void GivingThanks::Show() {
    TrackCore::Ins().Tracking(kTrackingPoint);
    GetObject().SetActive(true);
    curIdx = 0;
    DoAni();
}

void GivingThanks::Hide() {
    aniLeft->GetObject().SetActive(false);
    aniRight->GetObject().SetActive(false);
    GetObject().SetActive(false);
}

void GivingThanks::DoAni() {
    // After the last entry the callback ends here, and the window stays until Hide().
    if (curIdx >= allInfo.size()) return;
    const GivingThanksInfo& info = allInfo[curIdx];
    KeyframePlayer& player = curIdx % 2 == 0 ? *aniLeft : *aniRight;
    SceneObject& panel = player.GetObject();
    SetLabel(panel.Find("Title"), info.Title);
    SetLabel(panel.Find("Name"), info.Name);
    if (const Handle<SceneObject> sub = panel.Find("SubNode")) {
        sub->SetActive(!info.SubNames.empty());
        if (!info.SubNames.empty()) {
            SetLabel(sub->Find("Title"), info.SubTitle);
            if (const Handle<SceneObject> names = sub->Find("Names")) {
                // Spare slots are switched off, as the panel may hold a longer earlier entry.
                // Names beyond the slots are not shown.
                for (int slot = 0; slot < names->ChildCount(); ++slot) {
                    const bool used = static_cast<size_t>(slot) < info.SubNames.size();
                    names->ChildAt(slot)->SetActive(used);
                    if (used) SetLabel(names->ChildAt(slot), info.SubNames[slot]);
                }
            }
        }
    }
    // Activated once its texts are set, and before the clip is replayed on it.
    panel.SetActive(true);
    player.Replay(kClip);
    ++curIdx;
}

void GivingThanksAni::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("owner", owner);
    fields.Method("OnAniCallBack", this, &GivingThanksAni::OnAniCallBack);
}

void GivingThanksAni::OnAniCallBack() {
    if (GivingThanks* credits = owner.Get()) credits->DoAni();
}

}  // namespace nf
