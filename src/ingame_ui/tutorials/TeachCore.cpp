/*
 * Owns the tutorials of the logged-in account, the ids it has finished, the names that wait and
 * the handle to the current one. A login rebuilds the set and lets the unfinished tutorials
 * listen; TryTeach later wakes a waiting one by sending its name as the same trigger event that
 * they listen for. SaveOneTeach closes the circle: an accepted id joins the finished list, which
 * the tutorials consult before they start.
 */
#include "ingame_ui/tutorials/TeachCore.h"

#include <algorithm>

#include "framework/EventTool.h"
#include "framework/HttpMgr.h"
#include "framework/TimeTools.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "ingame_ui/tutorials/GameUITeaches.h"
#include "ingame_ui/tutorials/PopupTeach.h"
#include "ingame_ui/tutorials/ScreenTeaches.h"

namespace nf {
namespace {

constexpr int kSaveTimeout = 5;

template <class T>
std::pair<TeachName, Ref<TeachBase>> Make(TeachName key) {
    return {key, New<T>()};
}

}  // namespace

Task TeachCore::Init() {
    EventTool::Reg(EventKey::OnLoginSuccess, {this, &TeachCore::OnLogin});
    teachList.clear();
    co_await NextFrame();
}

void TeachCore::Dispose() {
    teachDict.clear();
    CoreComponent::Dispose();
}

void TeachCore::SyncTeachDataFromServer(std::vector<int> ids) {
    allFinishedTeaches = std::move(ids);
}

void TeachCore::OnLogin() {
    // The previous set leaves the trigger event before it is dropped, so that no tutorial of an
    // earlier login answers beside its successor.
    for (const auto& [name, teach] : teachDict) teach->UnRegisterTriggerEvent();
    teachDict.clear();
    teachDict.push_back(Make<nf::MoveRotateTeach>(TeachName::MoveRotateTeach));
    teachDict.push_back(Make<nf::MeleeAttackTeach>(TeachName::MeleeAttackTeach));
    teachDict.push_back(Make<nf::RuningTeach>(TeachName::RuningTeach));
    teachDict.push_back(Make<nf::CrouchTeach>(TeachName::CrouchTeach));
    teachDict.push_back(Make<nf::AssMonsterTeach>(TeachName::AssMonsterTeach));
    teachDict.push_back(Make<nf::TalentTeach>(TeachName::TalentTeach));
    teachDict.push_back(Make<nf::ArsenalTeach>(TeachName::ArsenalTeach));
    teachDict.push_back(Make<nf::TakePillTeach>(TeachName::TakePillTeach));
    teachDict.push_back(Make<nf::TipTeach>(TeachName::TipTeach));
    teachDict.push_back(Make<nf::ShotTeach>(TeachName::ShotTeach));
    teachDict.push_back(Make<nf::EquipTeach>(TeachName::EquipTeach));
    teachDict.push_back(Make<nf::WeaponSelectTeach>(TeachName::WeaponSelectTeach));
    teachDict.push_back(Make<nf::EquipLvUpTeach>(TeachName::EquipLvUpTeach));
    teachDict.push_back(Make<nf::WeaponLvUpTeach>(TeachName::WeaponLvUpTeach));
    teachDict.push_back(Make<nf::SynthesisTeach>(TeachName::SynthesisTeach));
    teachDict.push_back(Make<nf::PopupTeach>(TeachName::PopupTeach));
    teachDict.push_back(Make<nf::FireCrouchTeach>(TeachName::FireCrouchTeach));
    teachDict.push_back(Make<nf::ShopFreeBulletTeach>(TeachName::ShopFreeBulletTeach));
    curTeaching = {};
    // Names that waited for another account.
    teachList.clear();
    // InitTeach asks for the finished ids, so they must have been synced by now; a tutorial that
    // is finished here never registers.
    for (const auto& [name, teach] : teachDict) teach->InitTeach();
}

bool TeachCore::IsGameUIOpen() const {
    const UIWindow* shown = UICore::Ins().CurrentOpenUI();
    return shown && shown->winName == "GameUI";
}

bool TeachCore::IsLoadingUIOpen() const {
    return LoadingUI::IsOpen();
}

bool TeachCore::IsTeachComplete(int id) const {
    return std::ranges::find(allFinishedTeaches, id) != allFinishedTeaches.end();
}

Handle<TeachBase> TeachCore::GetTeach(TeachName name) const {
    const auto entry = std::ranges::find(teachDict, name, &std::pair<TeachName, Ref<TeachBase>>::first);
    // Names such as BagTeach exist in the enum but have no entry in the list, and give an empty
    // handle here and a failure in IsTeachRunning.
    return entry == teachDict.end() ? nullptr : Handle<TeachBase>(entry->second);
}

bool TeachCore::IsTeachRunning(TeachName name) const {
    const Handle<TeachBase> teach = GetTeach(name);
    if (!teach) Fail("no tutorial {}", TeachNameText(name));
    return teach->IsRunning();
}

void TeachCore::SaveOneTeach(int id, Action<> done, Action<> refused) {
    // Both holds are taken under this object's key before the request leaves, so the player can
    // neither move on nor press anything while the result is open.
    TimeTools::Pause(this);
    UILocker::LockUI(this);
    protos::BeginnerTaskReq request;
    request.set_taskid(id);
    HttpMgr::Post(Cmd::BeginnerTask, request,
                  {this,
                   [this, id, done, refused](const protos::BeginnerTaskResp& resp) {
                       // The holds go before either callback runs, because a callback may start
                       // the next tutorial, which sets up a pause of its own.
                       TimeTools::Continue(this);
                       UILocker::UnlockUI(this);
                       if (resp.errcode() == ErrCode::Success) {
                           // Added before `done`, so that whatever the callback sets off already
                           // finds the tutorial finished. There is no check for duplicates: saving
                           // 5 onto {2, 5} gives {2, 5, 5}, which does not matter to a search for
                           // presence.
                           allFinishedTeaches.push_back(id);
                           done();
                       } else {
                           refused();
                       }
                   }},
                  kSaveTimeout);
}

void TeachCore::AddTeach(const std::string& name) {
    // A name that already waits keeps its earlier place.
    if (std::ranges::find(teachList, name) == teachList.end()) teachList.push_back(name);
}

void TeachCore::RemoveTeach(const std::string& name) {
    std::erase(teachList, name);
}

void TeachCore::TryTeach() {
    while (!teachList.empty()) {
        const std::string name = teachList.front();
        // The name is copied and erased before the event is sent, since a listener that cannot
        // start yet may add it again, and it then goes to the back. With A finished in {A, B, C},
        // A is dropped, B is sent and C stays.
        teachList.erase(teachList.begin());
        const std::optional<TeachName> id = ParseTeachName(name);
        // A text that parses to no name cannot be looked up as finished, so it is sent as it
        // stands.
        if (id && IsTeachComplete(*id)) continue;
        EventTool::Send(EventKey::TeachEvent, name);
        return;
    }
}

}  // namespace nf
