/*
 * Takes the player from foot to boat and back, at wharves and at a sunken ship. A circle on the
 * water notices the boat, Ask() pauses the game for an answer, and a yes calls Interact() on the
 * gear above the circle. The gear then starts a task that locks the UI, fades to black, swaps
 * boating for walking or the reverse through PlayerCore, and fades back in. Which way a wharf's
 * trip goes hangs on PlayerCore's IsInBoat() at that moment. Boat events switch the mooring
 * circles on and off, and a flag shared by the ship's circles keeps the entrance quiet as the
 * player comes out.
 */
#include "level/gears/Boats.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/LayerTools.h"
#include "framework/SceneCore.h"
#include "framework/TimeTools.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UIPopupView.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIBoat.h"
#include "level/LevelCore.h"
#include "level/LookPoint.h"
#include "level/TheLevel.h"
#include "level/points/LevelPointKinds.h"
#include "level/props/PropBase.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "services/BagCore.h"

namespace nf {
namespace {

constexpr int kSceneBoats = 6;
constexpr const char* kBagWindow = "BagUI";
constexpr float kShipFadeOutSeconds = 1.5f, kShipFadeInSeconds = 1, kShipExitFadeSeconds = 1;
constexpr float kNoneFadeSeconds = 0.1f;

// Goes by layer alone, so whatever collider is on the player's layer counts, whichever object it
// belongs to.
bool IsPlayer(const Collider& collider) {
    return collider.GetObject().Layer() == LayerTools::PlayerLayer;
}

// Only starts the tween and returns. The tasks below wait the same number of seconds themselves,
// so their timing stays the same when there is no mask.
void Fade(bool toBlack, float seconds) {
    const Handle<UIBlackMask> mask = UITools::Mask();
    if (!mask) return;
    toBlack ? mask->TweenBlack(seconds) : mask->TweenClear(seconds);
}

/// The scene of the revive point for this step of the story; empty if there is none.
std::string SceneOf(const Handle<LevelPointGear>& revive) {
    if (!revive) return {};
    // The revive point may carry another kind of argument; the cast then gives null and the result
    // is empty, which LoadSceneOf() takes as "no load needed".
    const auto* arg = dynamic_cast<const TimelineTransport_Arg*>(revive->TempArg().Get());
    return arg ? arg->SceneAt(LevelCore::Ins().levelSaveCache.GetGameProgress()) : std::string();
}

/// Loads the revive point's scene, and runs `arrived` once it is there. A revive point in the scene that is already
/// loaded needs no load, so `arrived` runs at once.
Task LoadSceneOf(int reviveId, Action<> arrived) {
    const std::string scene = SceneOf(LevelCore::Ins().GetRevivePoint(reviveId));
    if (scene.empty() || SceneCore::Ins().IsCurScene(scene)) {
        arrived();
        co_return;
    }
    // Shared between the callback and the wait below, as both need it after LoadScene() has
    // returned. It turns true only after `arrived` has run, so a task awaiting this one goes on
    // with the player already in place.
    const auto done = std::make_shared<bool>(false);
    SceneCore::Ins().LoadScene(scene, Action<>::Unowned([done, arrived] {
                                   arrived();
                                   *done = true;
                               }));
    co_await Until([done] { return *done; });
}

void MoveToRevivePoint(int reviveId) {
    if (const Handle<UIBlackMask> mask = UITools::Mask()) mask->OpenBlack();
    LevelCore::Ins().MovePlayerToRevivePoint(reviveId);
}

/// Asks, with the game paused by `owner` until the answer. A yes moors the boat where it lies, in the circle that
/// asked: whatever follows, the fade ashore or the bag for a pump still dry, the boat does not run on under it.
void Ask(Component& owner, int textId, Action<> confirm) {
    // The pause is taken in the owner's name, and both answers must end it in the same name. The
    // owner may be destroyed while the popup is up, hence the handle that is tested before each
    // use.
    TimeTools::Pause(&owner);
    const Handle<Component> self(&owner);
    UICore::Ins().PopupOnlyDetail(UIPopup::CommonText, Action<>::Unowned([self, confirm] {
                                      if (const Handle<GameUI> hud = GameUI::Get(); hud && hud->boatControl) {
                                          hud->boatControl->Halt();
                                      }
                                      // Runs before the pause ends, so whatever the confirmation
                                      // starts is started with the game still held.
                                      if (confirm) confirm();
                                      if (self) TimeTools::Continue(self.Get());
                                  }),
                                  Action<>::Unowned([self] {
                                      if (self) TimeTools::Continue(self.Get());
                                  }),
                                  {}, {}, UIArgs(Lang::Get(textId)));
}

}  // namespace

// The circle has two halves: child 0 is what the player sees, the collider on the mooring itself
// is what notices the boat. They are switched together here, but Wharf_Gear::EnterBoat() hides the
// child alone, which leaves the trigger working.
void ShowMooring(const Handle<Transform>& boatPos, bool show) {
    if (!boatPos) return;
    SceneObject& mooring = boatPos->GetObject();
    if (mooring.ChildCount() > 0) mooring.ChildAt(0)->SetActive(show);
    if (const Handle<Collider> trigger = mooring.GetComponent<Collider>()) trigger->SetEnabled(show);
}

// The wharf.

void Whart_Arg::Describe(Fields& fields) {
    LevelPointArg::Describe(fields);
    fields.Optional("boatPos", boatPos);
    fields.Optional("boatRot", boatRot);
    fields.Optional("shorePos", shorePos);
    fields.Optional("shoreRot", shoreRot);
}

// The places are local, so they follow the wharf wherever its level puts it. A point whose
// instance is missing or is no wharf is left alone.
void Whart_Arg::Recover_ToIns(LevelPoint& point) {
    const Handle<Wharf_Gear> wharf = point.Instance<Wharf_Gear>();
    if (!wharf) return;
    wharf->BoatPos()->SetLocalPosition(boatPos);
    wharf->BoatPos()->SetLocalEuler(boatRot);
    wharf->ShorePos()->SetLocalPosition(shorePos);
    wharf->ShorePos()->SetLocalEuler(shoreRot);
}

// Both are required because boarding and landing use them without a test.
void Wharf_Gear::Describe(Fields& fields) {
    GearBase::Describe(fields);
    fields.Required("boatPos", boatPos);
    fields.Required("shorePos", shorePos);
}

void Wharf_Gear::OnProduced(LevelPoint& point) {
    GearBase::OnProduced(point);
    EventTool::Reg(EventKey::OnEnterBoat, {this, &Wharf_Gear::OnEnterBoat});
    EventTool::Reg(EventKey::OnLeaveBoat, {this, &Wharf_Gear::OnLeaveBoat});
    // The events tell only of changes. A wharf produced while the player is already at sea has
    // missed OnEnterBoat, so its circle and its reach are set from the present state.
    ShowMooring(boatPos, PlayerCore::Ins().IsInBoat());
    SetReach(PlayerCore::Ins().IsInBoat() ? Arg().Float1Arg : 1);
}

// Undoes the registrations of OnProduced(), so that a recycled wharf no longer answers boat
// events.
void Wharf_Gear::OnRecycle() {
    EventTool::UnReg(EventKey::OnEnterBoat, {this, &Wharf_Gear::OnEnterBoat});
    EventTool::UnReg(EventKey::OnLeaveBoat, {this, &Wharf_Gear::OnLeaveBoat});
    GearBase::OnRecycle();
}

// Reaches each produced wharf, not just the one where the player boarded: while boating, the
// player may land at another.
void Wharf_Gear::OnEnterBoat() {
    ShowMooring(boatPos, true);
}

void Wharf_Gear::OnLeaveBoat() {
    ShowMooring(boatPos, false);
}

// The lock comes first: a wharf without fuel shows the fuel style even to a player who arrives by
// boat.
InteractStyle Wharf_Gear::GetInteractStyle() const {
    if (IsLocked()) return InteractStyle::Gasoline;
    return PlayerCore::Ins().IsInBoat() ? InteractStyle::OffBoat : InteractStyle::OnBoat;
}

// A call during a trip reports success but starts nothing. A second tap within the 1.5 seconds of
// fading out, for example, finds the task in `handle` still running and leaves it alone.
InteractResult Wharf_Gear::Interact() {
    if (IsLocked()) return InteractLockLogic();
    if (IsBusy()) return InteractResult::Success;
    GearBase::Interact();
    handle = Scheduler::Start(PlayerCore::Ins().IsInBoat() ? ExitBoat() : EnterBoat());
    return InteractResult::Success;
}

void Wharf_Gear::Unlock() {
    GearBase::Unlock();
    SetStatus(PointStatus::On);
}

void Wharf_Gear::On() {
    GearBase::On();
    SetStatus(PointStatus::On);
}

// Unlocking comes before the count, and the save is sent last, when the new status and the used
// fuel have both been recorded.
void Wharf_Gear::MatchSuccess() {
    if (!IsLocked()) return;
    GearBase::MatchSuccess();
    Unlock();
    LevelCore::Ins().levelSaveCache.AddPropUseCount(kFuel);
    LevelCore::Ins().levelSaveCache.SendSaveToServer();
}

Vector3 Wharf_Gear::Landing() const {
    const Vector3 shore = shorePos->Position();
    // The mask clears the water's bit: kWaterArea is 1, so 1u << 1 = 2 is taken out of the areas
    // searched. Otherwise the water's floor, if it were nearer than the bank, could be chosen.
    // With no floor within 4 metres, the shore point itself is used.
    const auto floor = Navigation::Sample(shore, kShoreSearch, {.areaMask = kAllNavAreas & ~(1u << kWaterArea)});
    return floor ? floor->position : shore;
}

void Wharf_Gear::SetReach(float factor) const {
    if (const Handle<LookPoint> look = GetObject().GetComponentInChildren<LookPoint>()) {
        // Zero or less counts as 1, the reach on foot: a factor of 2.5 is used as it is, while 0
        // or -3 gives 1.
        look->distanceFix = factor > 0 ? factor : 1;
    }
}

// Goes through special objects 0 to 5 and skips those that the scene lacks. It is static because
// the ship's exit, which has no wharf at hand, hides the boats too.
void Wharf_Gear::SceneBoatHideShow(bool show) {
    const Handle<LevelContainer> container = Scenes::Find<LevelContainer>();
    if (!container) return;
    for (int i = 0; i < kSceneBoats; ++i) {
        if (container->HasSpecialObject(i)) LevelContainer::SpecialObject(i).SetActive(show);
    }
}

// The UI stays locked from the first fade to the end of the second, and the swap itself happens
// between them, under the black screen.
Task Wharf_Gear::EnterBoat() {
    UILocker::LockUI(this);
    Fade(true, kFadeOutSeconds);
    co_await Seconds(kFadeOutSeconds);

    // Stamped before the boat is placed, since placing it in the circle may set off
    // WharfCircle::OnTriggerEnter(), which compares against this time.
    onBoatTime = Time::Now();
    // Must come before the child is hidden below: if the call raises OnEnterBoat, ShowMooring()
    // turns that child on. The trigger stays enabled, and WharfCircle::OnTriggerExit() brings the
    // child back once the boat has left.
    PlayerCore::Ins().DriveBoat(*boatPos);
    // The boat lies in this circle: it is for coming back to.
    if (boatPos->GetObject().ChildCount() > 0) boatPos->GetObject().ChildAt(0)->SetActive(false);
    SetReach(Arg().Float1Arg);
    SceneBoatHideShow(false);
    Fade(false, kFadeInSeconds);
    co_await Seconds(kFadeInSeconds);

    UILocker::UnlockUI(this);
    // Keeps the task running for one frame past the unlock, so IsBusy() is still true and an
    // interaction in that frame cannot start the trip back.
    co_await NextFrame();
}

Task Wharf_Gear::ExitBoat() {
    UILocker::LockUI(this);
    Fade(true, kFadeOutSeconds);
    co_await Seconds(kFadeOutSeconds);

    // The shore point itself is moved, as LeaveBoat() takes a transform. A later landing searches
    // from this new place.
    shorePos->SetPosition(Landing());
    PlayerCore::Ins().LeaveBoat(*shorePos);
    SetReach(1);
    SceneBoatHideShow(true);
    Fade(false, kFadeInSeconds);
    co_await Seconds(kFadeInSeconds);
    UILocker::UnlockUI(this);
}

void WharfCircle::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    // Set before the tests that return early, because AskAgainOnceFuelled() needs to know where
    // the player is even when this entry asks nothing.
    holdsThePlayer = true;
    if (!PlayerCore::Ins().IsInBoat()) return;
    const Handle<Wharf_Gear> wharf = GetObject().GetComponentInParent<Wharf_Gear>();
    // Boarding puts the boat into this very circle. With boarding at 100.0, an entry at 100.4 is
    // ignored and one at 101.2 asks. A wharf never boarded at holds -1e9, so its circle asks at
    // once.
    if (!wharf || Time::Now() - wharf->OnBoatTime() < kBoardedSeconds) return;
    AskToGoAshore(wharf);
}

void WharfCircle::OnTriggerExit(Collider& other) {
    if (!IsPlayer(other)) return;
    holdsThePlayer = false;
    if (GetObject().ChildCount() > 0) GetObject().ChildAt(0)->SetActive(true);
}

// The waiting task reads this circle's members, so it must not outlive the circle.
void WharfCircle::OnDestroyed() {
    Scheduler::Stop(askingAgain);
}

void WharfCircle::AskToGoAshore(const Handle<Wharf_Gear>& wharf) {
    const Handle<WharfCircle> self(this);
    Ask(*this, kQuestion, Action<>::Unowned([self, wharf] {
        if (!wharf) return;
        // Read before Interact(), which at a dry wharf leads into the fuel logic and may change
        // the answer. The IsRunning() test below keeps it to one waiting task per circle.
        const bool dry = wharf->IsLocked();
        wharf->Interact();
        if (dry && self && !Scheduler::IsRunning(self->askingAgain)) {
            self->askingAgain = Scheduler::Start(self->AskAgainOnceFuelled(wharf));
        }
    }));
}

// Takes the handle by value, as a reference could dangle across the waits. If the bag is not open,
// the first wait ends without holding anything up.
Task WharfCircle::AskAgainOnceFuelled(Handle<Wharf_Gear> wharf) {
    co_await Until([] { return !UICore::Ins().IsUIOpened(kBagWindow); });
    co_await NextFrame();
    // Put back unused, the pump stays dry: the circle asks again only when the boat comes into it again.
    if (!wharf || wharf->IsLocked() || !holdsThePlayer || !PlayerCore::Ins().IsInBoat()) co_return;
    AskToGoAshore(wharf);
}

// The sunken ship.

void ChenChuanRuKou_Gear::Describe(Fields& fields) {
    GearBase::Describe(fields);
    fields.Required("boatPos", boatPos);
}

void ChenChuanRuKou_Gear::OnProduced(LevelPoint& point) {
    GearBase::OnProduced(point);
    EventTool::Reg(EventKey::OnEnterBoat, {this, &ChenChuanRuKou_Gear::OnEnterBoat});
    EventTool::Reg(EventKey::OnLeaveBoat, {this, &ChenChuanRuKou_Gear::OnLeaveBoat});
    // The chart may be picked up while the entrance already stands in the level, when
    // RecoverInstanceStatus() has long since hidden it.
    EventTool::Reg(EventKey::OnPickUpProp, {this, &ChenChuanRuKou_Gear::OnPickUpProp});
}

void ChenChuanRuKou_Gear::OnRecycle() {
    GearBase::OnRecycle();
    EventTool::UnReg(EventKey::OnEnterBoat, {this, &ChenChuanRuKou_Gear::OnEnterBoat});
    EventTool::UnReg(EventKey::OnLeaveBoat, {this, &ChenChuanRuKou_Gear::OnLeaveBoat});
    EventTool::UnReg(EventKey::OnPickUpProp, {this, &ChenChuanRuKou_Gear::OnPickUpProp});
}

void ChenChuanRuKou_Gear::RecoverInstanceStatus(PointStatus status) {
    GearBase::RecoverInstanceStatus(status);
    boatPos->GetObject().SetActive(BagCore::Ins().ContainsItem(kChart));
    // Sets the circle to match the boating state even while the entrance is hidden for want of the
    // chart, so it is right as soon as the object is turned on.
    ShowMooring(boatPos, PlayerCore::Ins().IsInBoat());
}

void ChenChuanRuKou_Gear::OnPickUpProp(Handle<PropBase> prop) {
    const auto* point = prop ? prop->Point().Get() : nullptr;
    // Goes by the picked-up prop's own id and does not ask the bag, so it does not matter whether
    // the chart is in there yet.
    if (point && point->propId == kChart) boatPos->GetObject().SetActive(true);
}

// On foot this does nothing beyond the base's part: the way in is from the boat only.
InteractResult ChenChuanRuKou_Gear::Interact() {
    GearBase::Interact();
    if (PlayerCore::Ins().IsInBoat() && !Scheduler::IsRunning(handle)) handle = Scheduler::Start(ExitBoat());
    return InteractResult::Success;
}

Task ChenChuanRuKou_Gear::ExitBoat() {
    // Read up front and captured as a plain number, so the arrival callback needs nothing from
    // this gear once another scene is in place.
    const int inside = Arg().Int1Arg;
    UILocker::LockUI(this);
    Fade(true, kShipFadeOutSeconds);
    co_await Seconds(kShipFadeOutSeconds);

    co_await LoadSceneOf(inside, Action<>::Unowned([inside] {
                             MoveToRevivePoint(inside);
                             // Looked up on arrival, since the point may only exist once its scene
                             // has loaded. The player is moved first and leaves the boat there.
                             if (const Handle<LevelPointGear> revive = LevelCore::Ins().GetRevivePoint(inside)) {
                                 PlayerCore::Ins().LeaveBoat(revive->GetTransform());
                             }
                         }));
    Fade(false, kShipFadeInSeconds);
    co_await Seconds(kShipFadeInSeconds);
    UILocker::UnlockUI(this);
}

InteractResult ChenChuanChuKou_Gear::Interact() {
    GearBase::Interact();
    Scheduler::Start(EnterBoat());
    return InteractResult::Success;
}

Task ChenChuanChuKou_Gear::EnterBoat() {
    const int outside = Arg().Int1Arg;
    UILocker::LockUI(this);
    Fade(true, kShipExitFadeSeconds);
    co_await Seconds(kShipExitFadeSeconds);

    if (const Handle<PlayerInstance> player = PlayerCore::Ins().Player()) player->Player_None(kNoneFadeSeconds);
    co_await LoadSceneOf(outside, Action<>::Unowned([outside] {
                             // Must be set before the boat appears at the entrance, or the circle
                             // there would at once ask the player to go back aboard.
                             ChenChuanCircle::OutFromChenChuan() = true;
                             MoveToRevivePoint(outside);
                         }));
    Wharf_Gear::SceneBoatHideShow(false);
    // The point is looked up anew at each check, since it may be absent at first and its instance
    // may load later. The boat is placed only after that.
    co_await Until([outside] {
        const Handle<LevelPointGear> revive = LevelCore::Ins().GetRevivePoint(outside);
        return revive && revive->IsLoaded();
    });
    co_await NextFrame();

    if (const Handle<LevelPointGear> revive = LevelCore::Ins().GetRevivePoint(outside)) {
        PlayerCore::Ins().DriveBoat(revive->GetTransform());
    }
    // An Int2Arg of 0 changes nothing, nor does the lantern that is already current. Otherwise the
    // new id is kept only when the change was agreed to.
    if (const int ashore = Arg().Int2Arg; ashore > 0 && LevelCore::Ins().CurRevivePointUnitId != ashore) {
        LevelCore::Ins().ChangeRevivePoint(ashore, Action<bool>::Unowned([ashore](bool agreed) {
                                               if (agreed) LevelCore::Ins().CurRevivePointUnitId = ashore;
                                           }));
    }
    Fade(false, kShipFadeInSeconds);
    co_await Seconds(kShipFadeInSeconds);
    UILocker::UnlockUI(this);
    co_await NextFrame();
}

bool& ChenChuanCircle::OutFromChenChuan() {
    // A type of its own for Engine::Get() to find the flag by. The caller gets a reference, so it
    // can be read, set or exchanged in place.
    struct Flag {
        bool value = false;
    };
    return Engine::Get<Flag>().value;
}

void ChenChuanCircle::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other) || !PlayerCore::Ins().IsInBoat()) return;
    // Reads and clears the flag in one step: the first entry by boat after leaving the ship is
    // silent, the next one asks. The test for the boat stands before it, so a touch on foot does
    // not use up the flag.
    if (std::exchange(OutFromChenChuan(), false)) return;
    const Handle<ChenChuanRuKou_Gear> entrance = GetObject().GetComponentInParent<ChenChuanRuKou_Gear>();
    if (!entrance) return;
    Ask(*this, kQuestion, Action<>::Unowned([entrance] {
        if (entrance) entrance->Interact();
    }));
}

void ChenChuanCircle::OnTriggerExit(Collider& other) {
    if (!IsPlayer(other) || GetObject().ChildCount() == 0) return;
    GetObject().ChildAt(0)->SetActive(true);
}

}  // namespace nf
