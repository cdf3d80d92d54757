#include "level/cutscenes/TimelineCore.h"

#include "engine/animation/CutscenePlayer.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Template.h"
#include "framework/AssetMgr.h"
#include "framework/Clog.h"

namespace nf {
namespace {

Task FinishWhenDone(Handle<CutscenePlayer> player, Action<> finish) {
    co_await Until([player] { return !player || !player->IsPlaying(); });
    if (player) AssetMgr::RecycleObject(&player->GetObject());
    finish();
}

}  // namespace

void TimelineCore::PlayScene(const std::string& name, bool, Action<> finish) {
    const std::string path = "Timeline/" + name;
    if (!Assets::Exists<Template>(path)) {
        // Nobody may be left waiting for a cutscene that is not there.
        Clog::LogEF("no cutscene {0}", path);
        finish();
        return;
    }
    const Handle<CutscenePlayer> player =
        AssetMgr::LoadObjectSyncWithPool(path)->GetComponentInChildren<CutscenePlayer>(Inactive::Include);
    if (!player) {
        Clog::LogEF("the cutscene {0} has no player", path);
        finish();
        return;
    }
    player->Play();
    Scheduler::Start(FinishWhenDone(player, std::move(finish)));
}

}  // namespace nf
