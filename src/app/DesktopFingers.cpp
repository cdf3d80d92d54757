#include "app/DesktopFingers.h"

#include "enemies/EnemyBase.h"
#include "engine/host/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiRect.h"
#include "framework/Core.h"
#include "framework/LangCore.h"
#include "framework/LayerTools.h"
#include "framework/TimeTools.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIBoat.h"
#include "ingame_ui/GameUIControls.h"
#include "ingame_ui/GameUIObjective.h"
#include "ingame_ui/GameUIPrompts.h"
#include "ingame_ui/GameUIWeaponWheel.h"
#include "ingame_ui/UISwipeArea.h"
#include "ingame_ui/tutorials/PopupTeach.h"
#include "ingame_ui/tutorials/ScreenTeaches.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "level/LookPoint.h"
#include "level/cutscenes/TimelineBase.h"
#include "level/points/InteractiveObj.h"
#include "player/PlayerCore.h"

namespace nf {
namespace {

/// Below those of tests' fingers, and apart from the mouse's.
constexpr int64_t kFirstSource = 100;
/// What the crosshair can be on: things, their doors and enemies, as far as a use button is ever offered, in metres.
constexpr LayerMask kCrosshairMask =
    LayerTools::EnemyViewObstacleMask | LayerMask::Of(LayerTools::EnemyLayer, LayerTools::EnemyPartLayer);
constexpr float kCrosshairReach = 4, kCrosshairRadius = 0.02f;
constexpr int kCrosshairHits = 8;
/// The look finger is put back in the middle of its area once it strays this share of the screen from it.
constexpr float kLookLeash = 0.3f;
constexpr const char* kLineTemplate = "Desktop/PointerState";

/// The pages of a popup lesson, the button that closes a lesson's explanation, the hint button that a lesson lifts,
/// and the button of the display or of a screen that a lesson lifts and waits for (the role button, the supply
/// button, a tab) are there to be clicked: no key stands for them.
bool LessonWantsTapping(const GameUI& hud) {
    const Handle<TeachBase>& lesson = TeachCore::Ins().CurTeaching();
    if (!lesson) return false;
    if (const Handle<PopupTeach> popup = lesson.As<PopupTeach>(); popup && popup->GetPopupTeachUI()) return true;
    if (const Handle<ScreenTeach> screen = lesson.As<ScreenTeach>(); screen && screen->WaitsForAPress()) return true;
    if (const Handle<UiRect>& prompt = lesson->TeachUITemplate()) {
        if (!prompt->GetObject().GetComponentsInChildren<UIBtnBase>().empty()) return true;
    }
    const UIBtnBase* hint = hud.objective->helpBtn.Get();
    return hint && hint->GetObject().IsActiveInHierarchy() && hint->GetObject().GetComponent<SortOverride>();
}

Vector2 Middle(const SceneObject& control) {
    return UiRect::Of(control).ScreenRect().Center();
}

/// Null unless the control is there to be touched.
const SceneObject* Shown(const Component* control) {
    return control && control->GetObject().IsActiveInHierarchy() ? &control->GetObject() : nullptr;
}

/// The button of the thing under the crosshair, if it has one up: things that lie side by side put their buttons
/// close together, and the one nearest the middle of the screen may be the other's.
const SceneObject* UnderTheCrosshair(const GameUIPrompts& prompts) {
    const Camera* camera = Camera::Main().Get();
    if (!camera) return nullptr;
    std::array<RayHit, kCrosshairHits> hits;
    const int count = Physics::SphereCast(camera->ScreenPointToRay(Screen::Size() * 0.5f), kCrosshairRadius,
                                          kCrosshairReach, kCrosshairMask, hits);
    for (const RayHit& hit : std::span(hits).first(count)) {
        const SceneObject& object = hit.GetObject();
        if (const Handle<InteractiveObj> thing = object.GetComponentInParent<InteractiveObj>()) {
            for (const Handle<GameUIInteractBtn>& prompt : prompts.InteractBtnsCache()) {
                if (!prompt || !prompt->lookPoint || prompt->lookPoint->Target() != thing) continue;
                if (const SceneObject* shown = Shown(prompt->selfBtn.Get())) return shown;
            }
        }
        if (const Handle<LevelEnemy> enemy = object.GetComponentInParent<LevelEnemy>()) {
            for (const Handle<GameUIAssBtn>& strike : prompts.AssBtnsCache()) {
                if (!strike || strike->Target().Get() != enemy.Get()) continue;
                if (const SceneObject* shown = Shown(strike->assBtn.Get())) return shown;
            }
        }
        // A wall, or whatever else stands in the way, hides what lies beyond it.
        if (!hit.collider->IsTrigger()) break;
    }
    return nullptr;
}

/// The lessons' texts that name a touch, each with the text that names the key or the mouse in its place.
constexpr std::pair<int, int> kKeyWords[] = {
    {259010, 229870},  // look
    {259011, 229871},  // walk
    {259012, 229872},  // sprint
    {259014, 229873},  // crouch
    {259016, 229874},  // strike
    {259017, 229875},  // aim
    {259018, 229876},  // fire
    {259020, 229877},  // assassinate
    {259022, 229878},  // take a pill
    {259025, 229879},  // the weapon wheel
};

}  // namespace

DesktopFingers::DesktopFingers() {
    for (const auto& [touches, keys] : kKeyWords) LangCore::SetStandIn(touches, keys);
}

void DesktopFingers::Run(Phase phase) {
    if (phase != Phase::LateUpdate) return;
    GameUI* hud = ShownHud();
    if (!hud) {
        // A window over the display is something to click, as a popup is: once it has gone, the game has the
        // pointer again, even when Tab freed it to open the window.
        freedByHand = false;
        wheelOwed = false;
        KeepThrottleKeys();
        LiftAll();
        Capture(false);
        return;
    }
    if (Input::WentDown(Key::Tab)) {
        freedByHand = captured;
        if (!captured) Capture(!WantsTapping(*hud));
    }
    // The key that brings up the wheel puts it away again, as a tap on its shade does.
    const bool wheelAway = Input::WentDown(Key::Q) && hud->weaponWheel->IsShown();
    if (wheelAway) hud->weaponWheel->Hide();
    // A player who pauses in a cutscene (a boss's entrance, say) means to have the game held when it ends: the press
    // is kept until the view comes back, and brings the wheel up then. Q again takes it back.
    const bool viewTaken = ViewIsTaken(*hud);
    if (viewTaken && Input::WentDown(Key::Q) && !wheelAway) wheelOwed = !wheelOwed;
    // What the pointer was freed for has come up; once it has gone, nothing is left to click, and a pointer that
    // stayed free would leave the mouse and the keys dead with nothing on the screen to say why.
    const bool wantsTapping = WantsTapping(*hud);
    if (wantsTapping) freedByHand = false;
    Show(*hud, wantsTapping ? Pointer::Clicking : freedByHand ? Pointer::Free : Pointer::Looking);
    if (wantsTapping || freedByHand) {
        // What covers the throttle is the game's; a pointer freed by hand leaves the keys unbound.
        if (wantsTapping) {
            KeepThrottleKeys();
        } else {
            throttleOwed.reset();
        }
        LiftAll();
        Capture(false);
        DrawRunZone(*hud, true);
        return;
    }
    Capture(true);

    // A tap is a press in one frame and a release in the next.
    for (size_t finger = 0; finger < fingers.size(); ++finger) {
        if (fingers[finger] && fingers[finger]->tapping) Lift(static_cast<Finger>(finger));
    }

    GameUIControls& controls = *hud->controls;
    Sail(*hud);
    Steer(*hud);
    DrawRunZone(*hud, !fingers[static_cast<size_t>(Finger::Stick)]);
    Look(*hud);
    Hold(Finger::Fire, Shown(controls.attackBtn.Get()), Key::MouseLeft);
    Hold(Finger::Melee, Shown(controls.meleeBtn.Get()), Key::V);
    if (Input::WentDown(Key::MouseRight)) Tap(Finger::Aim, Shown(controls.aimBtn.Get()));
    if (Input::WentDown(Key::R)) Tap(Finger::Reload, Shown(controls.reloadBtn.Get()));
    if (Input::WentDown(Key::C)) Tap(Finger::Crouch, Shown(controls.crouchBtn.Get()));
    if ((Input::WentDown(Key::Q) && !wheelAway) || (!viewTaken && std::exchange(wheelOwed, false))) {
        Tap(Finger::Wheel, Shown(controls.wheelBtn.Get()));
    }
    if (Input::WentDown(Key::H)) Tap(Finger::Pill, Shown(controls.takePillBtn.Get()));
    if (Input::WentDown(Key::E)) Tap(Finger::Use, LookedAt(*hud->prompts));
}

const SceneObject* DesktopFingers::LookedAt(const GameUIPrompts& prompts) {
    if (const SceneObject* aimed = UnderTheCrosshair(prompts)) return aimed;
    // The buttons follow their things across the screen, and one can be up while its thing is out of sight: failing
    // a thing under the crosshair, what the player looks at is the one on the screen nearest its middle.
    const Rect screen{{0, 0}, Screen::Size()};
    const Vector2 middle = Screen::Size() * 0.5f;
    const SceneObject* nearest = nullptr;
    float nearestDistance = 0;
    const auto consider = [&](const Component* button) {
        const SceneObject* shown = Shown(button);
        if (!shown || !screen.Contains(Middle(*shown))) return;
        const float distance = glm::distance(Middle(*shown), middle);
        if (!nearest || distance < nearestDistance) nearest = shown, nearestDistance = distance;
    };
    for (const Handle<GameUIAssBtn>& strike : prompts.AssBtnsCache()) {
        if (strike) consider(strike->assBtn.Get());
    }
    for (const Handle<GameUIInteractBtn>& prompt : prompts.InteractBtnsCache()) {
        if (prompt) consider(prompt->selfBtn.Get());
    }
    return nearest;
}

void DesktopFingers::Steer(GameUI& hud) {
    const Joystick& stick = *hud.controls->JoystickRepositionable;
    Vector2 direction{static_cast<float>(Input::IsHeld(Key::D)) - static_cast<float>(Input::IsHeld(Key::A)),
                      static_cast<float>(Input::IsHeld(Key::W)) - static_cast<float>(Input::IsHeld(Key::S))};
    auto& held = fingers[static_cast<size_t>(Finger::Stick)];
    if (direction == Vector2() || !stick.GetObject().IsActiveInHierarchy()) {
        Lift(Finger::Stick);
        return;
    }
    direction = glm::normalize(direction);
    if (!held) {
        // The stick's base jumps to wherever it is picked up, so it is picked up in its own middle.
        held = Held{Middle(stick.Base().GetObject())};
        InputFeed::FingerDown(kFirstSource + static_cast<int>(Finger::Stick), held->position);
        return;
    }
    const Vector2 centre = Middle(stick.Base().GetObject());
    Vector2 target = centre + direction * stick.ScreenRadius();
    // Sprinting is a thumb pushed on into the zone above the stick.
    const UiRect& runArea = *hud.controls->runArea;
    if (Input::IsHeld(Key::Shift) && direction.y > 0 && hud.controls->runAreaBan->IsActiveInHierarchy()) {
        target = runArea.ScreenRect().Center();
    }
    held->position = target;
    InputFeed::FingerMove(kFirstSource + static_cast<int>(Finger::Stick), target);
}

void DesktopFingers::DrawRunZone(GameUI& hud, bool drawn) {
    // The zone above the stick is where a thumb pushes on to sprint. Shift sprints for the keys, which push no thumb
    // anywhere, so while they drive the stick it would only float there by itself; it still takes the finger.
    if (CanvasGroup* look = hud.controls->runArea->GetComponent<CanvasGroup>().Get()) look->SetAlpha(drawn ? 1 : 0);
}

void DesktopFingers::Sail(GameUI& hud) {
    const SceneObject* throttle = Shown(hud.boatControl.Get());
    const SceneObject* steering = Shown(hud.boatSliderControl.Get());
    if (!throttle || !steering) {
        throttleOwed.reset();
        Lift(Finger::Steering);
        return;
    }
    // A notch at a time: a tap at the top, the middle or the bottom of the lever's track.
    const float now = hud.boatControl->NormalizedValue();
    const std::optional<float> owed = std::exchange(throttleOwed, std::nullopt);
    const std::optional<float> wanted = ThrottleWanted(owed.value_or(now));
    if (const std::optional<float> to = wanted ? wanted : owed; to && *to != now) {
        const Rect track = UiRect::Of(*throttle).ScreenRect();
        Tap(Finger::Throttle, throttle);
        if (auto& held = fingers[static_cast<size_t>(Finger::Throttle)]) {
            held->position = {track.Center().x, track.Center().y + *to * track.Size().y * 0.5f};
            InputFeed::FingerMove(kFirstSource + static_cast<int>(Finger::Throttle), held->position);
        }
    }
    const float turn = static_cast<float>(Input::IsHeld(Key::D)) - static_cast<float>(Input::IsHeld(Key::A));
    auto& wheel = fingers[static_cast<size_t>(Finger::Steering)];
    if (turn == 0) {
        Lift(Finger::Steering);
        return;
    }
    const Rect rail = UiRect::Of(*steering).ScreenRect();
    if (!wheel) {
        wheel = Held{rail.Center()};
        InputFeed::FingerDown(kFirstSource + static_cast<int>(Finger::Steering), wheel->position);
        return;
    }
    wheel->position = {rail.Center().x + turn * rail.Size().x * 0.5f, rail.Center().y};
    InputFeed::FingerMove(kFirstSource + static_cast<int>(Finger::Steering), wheel->position);
}

void DesktopFingers::KeepThrottleKeys() {
    const Handle<GameUI> hud = GameUI::Get();
    if (!hud || !hud->boatControl || !PlayerCore::Ins().IsInBoat()) {
        throttleOwed.reset();
        return;
    }
    if (const std::optional<float> wanted =
            ThrottleWanted(throttleOwed.value_or(hud->boatControl->NormalizedValue()))) {
        throttleOwed = wanted;
    }
}

std::optional<float> DesktopFingers::ThrottleWanted(float from) {
    const int notch = static_cast<int>(Input::WentDown(Key::W)) - static_cast<int>(Input::WentDown(Key::S));
    if (notch == 0) return std::nullopt;
    return std::clamp(from + static_cast<float>(notch), -1.0f, 1.0f);
}

void DesktopFingers::Look(GameUI& hud) {
    const SceneObject* area = Shown(hud.controls->rotateArea.Get());
    auto& held = fingers[static_cast<size_t>(Finger::Look)];
    if (!area) {
        Lift(Finger::Look);
        unsentLook = {};
        return;
    }
    const Vector2 home = Middle(*area);
    if (held && glm::length(held->position - home) > Screen::Size().y * kLookLeash) Lift(Finger::Look);
    if (!held) {
        held = Held{home};
        InputFeed::FingerDown(kFirstSource + static_cast<int>(Finger::Look), home);
    }
    // The view must stop when the mouse does, so the finger is pressed and moved in the same frame; but until it has
    // strayed the drag threshold its moves would be lost, so the motion waits until there is enough of it.
    const Vector2 move = Input::MouseMotion() + std::exchange(unsentLook, Vector2());
    if (move == Vector2()) return;
    const Vector2 to = held->position + move;
    if (!held->dragging && glm::distance(to, home) < Pointers::kDragThreshold) {
        unsentLook = move;
        return;
    }
    held->dragging = true;
    held->position = to;
    InputFeed::FingerMove(kFirstSource + static_cast<int>(Finger::Look), to);
}

void DesktopFingers::Hold(Finger finger, const SceneObject* control, Key key) {
    auto& held = fingers[static_cast<size_t>(finger)];
    if (!control) return Lift(finger);
    if (Input::IsHeld(key)) {
        if (held) return;
        held = Held{Middle(*control)};
        InputFeed::FingerDown(kFirstSource + static_cast<int>(finger), held->position);
    } else if (Input::WentDown(key)) {
        // Pressed and let go between two frames: a quick click is a tap, not nothing.
        Tap(finger, control);
    } else {
        Lift(finger);
    }
}

void DesktopFingers::Tap(Finger finger, const SceneObject* control) {
    auto& held = fingers[static_cast<size_t>(finger)];
    if (!control || held) return;
    held = Held{Middle(*control), true};
    InputFeed::FingerDown(kFirstSource + static_cast<int>(finger), held->position);
}

void DesktopFingers::Lift(Finger finger) {
    if (!std::exchange(fingers[static_cast<size_t>(finger)], std::nullopt)) return;
    InputFeed::FingerUp(kFirstSource + static_cast<int>(finger));
}

void DesktopFingers::LiftAll() {
    unsentLook = {};
    for (size_t finger = 0; finger < fingers.size(); ++finger) Lift(static_cast<Finger>(finger));
}

void DesktopFingers::Capture(bool capture) {
    if (captured == capture) return;
    captured = capture;
    Input::SetMouseCaptured(capture);
}

void DesktopFingers::Show(GameUI& hud, Pointer pointer) {
    // Below the display's normal area, it fades with it for cutscenes and lies under popups and lessons' masks.
    SceneObject& area = hud.NormalArea();
    if (!line || line->Parent().Get() != &area) {
        if (line) line->DestroyNow();
        line = Assets::Load<Template>(kLineTemplate)->Instantiate(&area);
        hud.KeepPromptsClearOf(line);
    }
    for (const auto& [shown, name] :
         {std::pair{Pointer::Looking, "Looking"}, {Pointer::Free, "Free"}, {Pointer::Clicking, "Clicking"}}) {
        SceneObject& child = *line->FindDescendant(name);
        if (child.IsActiveSelf() != (shown == pointer)) child.SetActive(shown == pointer);
    }
}

GameUI* DesktopFingers::ShownHud() {
    const Handle<Core> core = Core::Find();
    if (!core || core->GetGameStatus() != EGameStatus::Game) return nullptr;
    GameUI* hud = GameUI::Get().Get();
    return hud && hud->GetObject().IsActiveInHierarchy() ? hud : nullptr;
}

bool DesktopFingers::ViewIsTaken(const GameUI& hud) {
    const CanvasGroup* normal = hud.NormalArea().GetComponent<CanvasGroup>().Get();
    return TimelineBase::CurPlayingTimeline() || (normal && !normal->IsInteractable());
}

bool DesktopFingers::WantsTapping(const GameUI& hud) {
    // A lesson holds the game still until the control that it teaches is used, and the keys use it as well as a
    // finger would: they stay bound, unless what the lesson waits for is a click.
    const bool paused = TimeTools::IsPause() && !TeachCore::Ins().CurTeaching();
    return LoadingUI::IsOpen() || paused || UILocker::IsUILocked() || UICore::Ins().CurrentPopup() ||
           hud.weaponWheel->IsShown() || LessonWantsTapping(hud);
}

}  // namespace nf
