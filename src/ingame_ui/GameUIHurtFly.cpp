/*
 * Keeps a damage number over a point of the world until it is done. Show() reparents the pooled
 * object, sets its text, restarts its clip and runs one update at once; each later update projects
 * the point again. TweenComplete() returns the object to the pool, called from the clip or as soon
 * as the point is out of view.
 */
#include "ingame_ui/GameUIHurtFly.h"

#include "engine/animation/KeyframePlayer.h"
#include "engine/core/Fields.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "framework/AssetMgr.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIObjective.h"

namespace nf {
namespace {

constexpr const char* kClip = "Rise";

}  // namespace

void GameUIHurtFly::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("text", text);
    fields.Method("TweenComplete", this, &GameUIHurtFly::TweenComplete);
}

void GameUIHurtFly::Show(Vector3 pos, double value) {
    worldPos = pos;
    // Numbers share the layer of the objective's marker, under the prompts and the controls.
    const Handle<GameUI> hud = GameUI::Get();
    if (!hud) Fail("a damage number needs the heads-up display");
    GetObject().SetParent(hud->objective->targetTip->GetObject().Parent(), Keep::Local);
    text->SetPlainText(std::to_string(static_cast<int64_t>(value)));
    if (KeyframePlayer* clip = GetObject().GetComponent<KeyframePlayer>().Get()) clip->Replay(kClip);
    // A point already off screen gets its number recycled here, before Show() returns.
    OnUpdate(0);
}

void GameUIHurtFly::OnUpdate(float) {
    Vector3 screen;
    const Handle<GameUI> hud = GameUI::Get();
    if (!hud || !hud->objective->targetTip->CheckInScreen(worldPos, screen)) {
        TweenComplete();
        return;
    }
    UiRect::Of(*this).SetPosition({screen.x, screen.y, 0});
}

void GameUIHurtFly::TweenComplete() {
    if (GetObject().IsActiveSelf()) AssetMgr::RecycleObject(GetObject());
}

}  // namespace nf
