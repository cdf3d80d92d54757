#include "ingame_ui/GameUIPrompts.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "enemies/EnemyBase.h"
#include "engine/core/Fields.h"
#include "engine/host/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "framework/AssetMgr.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/ResPath.h"
#include "framework/ui/UIBtnBase.h"
#include "ingame_ui/GameUI.h"
#include "level/LookPoint.h"
#include "level/points/InteractiveObj.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

constexpr float kMessageSeconds = 4;
/// Of the reach of an assassination, within which the mark becomes a button.
constexpr float kAssReach = 0.66667f;

/// Places a widget over a point of the world. False if the point is behind the camera.
bool Follow(SceneObject& widget, Vector3 world) {
    const Camera* camera = Camera::Main().Get();
    if (!camera) return false;
    const Vector3 screen = camera->WorldToScreenPoint(world);
    UiRect::Of(widget).SetPosition({screen.x, screen.y, 0});
    return screen.z >= 0;
}

/// Screen pixels kept between a use or strike button, or its label, and whatever it is moved clear of.
constexpr float kClearance = 6;

bool Overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

Rect Moved(const Rect& rect, Vector2 shift) {
    return {rect.min + shift, rect.max + shift};
}

/// What of a widget's parts is shown, as one rectangle on the screen.
std::optional<Rect> Covered(std::initializer_list<const SceneObject*> parts) {
    std::optional<Rect> covered;
    for (const SceneObject* part : parts) {
        if (!part || !part->IsActiveInHierarchy()) continue;
        const Rect rect = UiRect::Of(*part).ScreenRect();
        covered = covered ? Rect{glm::min(covered->min, rect.min), glm::max(covered->max, rect.max)} : rect;
    }
    return covered;
}

/// The shortest shift that puts `rect` wholly on the screen and over none of `taken`; none if there is no such place.
/// Each way out is one that ends beside an edge of a taken rectangle, across, up or down, or a mix of two.
std::optional<Vector2> ClearShift(const Rect& rect, const std::vector<Rect>& taken) {
    const Vector2 screen = Screen::Size();
    std::vector<float> xs{0, -rect.min.x, screen.x - rect.max.x}, ys{0, -rect.min.y, screen.y - rect.max.y};
    for (const Rect& other : taken) {
        xs.push_back(other.max.x + kClearance - rect.min.x);
        xs.push_back(other.min.x - kClearance - rect.max.x);
        ys.push_back(other.max.y + kClearance - rect.min.y);
        ys.push_back(other.min.y - kClearance - rect.max.y);
    }
    std::optional<Vector2> best;
    for (const float x : xs) {
        for (const float y : ys) {
            const Vector2 shift{x, y};
            if (best && glm::dot(shift, shift) >= glm::dot(*best, *best)) continue;
            const Rect moved = Moved(rect, shift);
            if (moved.min.x < 0 || moved.min.y < 0 || moved.max.x > screen.x || moved.max.y > screen.y) continue;
            if (std::ranges::any_of(taken, [&](const Rect& other) { return Overlaps(moved, other); })) continue;
            best = shift;
        }
    }
    return best;
}

/// Moves the widget by as little as keeps its shown parts on the screen and clear of what is taken, and takes their
/// place in turn. Where nothing is clear, it keeps them on the screen at least.
void KeepClear(SceneObject& widget, std::initializer_list<const SceneObject*> parts, std::vector<Rect>& taken) {
    const std::optional<Rect> covered = Covered(parts);
    if (!covered) return;
    const std::optional<Vector2> clear = ClearShift(*covered, taken);
    const Vector2 room = glm::max(Screen::Size() - covered->Size(), Vector2());
    const Vector2 shift = clear ? *clear : glm::clamp(covered->min, Vector2(), room) - covered->min;
    if (shift != Vector2()) {
        UiRect& placed = UiRect::Of(widget);
        placed.SetPosition(placed.Position() + Vector3(shift, 0));
    }
    taken.push_back(Moved(*covered, shift));
}

size_t StyleIcon(InteractStyle style) {
    switch (style) {
        case InteractStyle::Handle: return 0;
        case InteractStyle::Elevator: return 1;
        case InteractStyle::NPC: return 11;
        case InteractStyle::Survey: return 7;
        case InteractStyle::BigDoor: return 3;
        case InteractStyle::Workbench: return 4;
        case InteractStyle::Assassin: return 5;
        case InteractStyle::OnBoat: return 8;
        case InteractStyle::OffBoat: return 2;
        case InteractStyle::ManLiMen: return 9;
        case InteractStyle::Gasoline: return 10;
        case InteractStyle::Key: return 12;
        case InteractStyle::Dao: return 13;
    }
    return 0;
}

}  // namespace

// The interaction prompt.

void GameUIInteractBtn::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("selfBtn", selfBtn);
    fields.Required("circle", circle);
    fields.Required("circleFill", circleFill);
    fields.Required("selfImg", selfImg);
    fields.Required("tips", tips);
    fields.Required("interactTips", interactTips);
    fields.Required("btnSprites", btnSprites);
}

void GameUIInteractBtn::OnCreated() {
    selfBtn->AddListener({this, &GameUIInteractBtn::OnInteract});
    interactTips->GetObject().Parent()->SetActive(false);
}

void GameUIInteractBtn::Init(Handle<LookPoint> point) {
    if (point != lookPoint) HideInteractTips();
    lookPoint = point;
    GetObject().GetTransform().SetLocalScale(Vector3(1));
}

void GameUIInteractBtn::Place() {
    selfBtn->GetObject().SetActive(false);
    circleFill->SetActive(false);
    circle->SetActive(true);
    // The label names what the button does, so it goes with the button when the point is out of reach.
    tips->GetObject().Parent()->SetActive(false);
    LookPoint* point = lookPoint.Get();
    if (!point) return;
    const bool near = point->IsInInteractDistance();
    const bool inView = point->IsInAngle(1);
    // Out of reach, a broad thing's ring marks its middle: at the middle of the view, where its point slides to, it
    // would look like a thing to be used there and then.
    const Vector3 at = near ? point->GetObject().GetTransform().Position() : point->PlacedPosition();
    const bool inFront = Follow(GetObject(), at);
    if (!inView || !inFront) {
        circle->SetActive(false);
        return;
    }
    if (!near) return;
    circleFill->SetActive(true);
    selfBtn->GetObject().SetActive(true);
    selfImg->SetSprite(IconOf(point->InteractiveStyle()));
    const int tip = point->Tips();
    tips->GetObject().Parent()->SetActive(tip != 0);
    if (tip != 0) tips->SetText(Lang::Get(tip));
}

const SceneObject* GameUIInteractBtn::Label() const {
    return tips ? tips->GetObject().Parent().Get() : nullptr;
}

const std::shared_ptr<Sprite>& GameUIInteractBtn::IconOf(InteractStyle style) const {
    const size_t icon = StyleIcon(style);
    return btnSprites.at(icon < btnSprites.size() ? icon : 0);
}

void GameUIInteractBtn::OnDisabled() {
    circleFill->SetActive(false);
}

void GameUIInteractBtn::OnInteract() {
    LookPoint* point = lookPoint.Get();
    if (!point || PlayerCore::Ins().IsPlayerDead()) return;
    if (point->Interact() == InteractResult::InteractTips) ShowInteractTips();
}

void GameUIInteractBtn::ShowInteractTips() {
    if (Scheduler::IsRunning(message)) return;
    message = Scheduler::Start(ShowMessage());
}

Task GameUIInteractBtn::ShowMessage() {
    const LookPoint* point = lookPoint.Get();
    if (!point) co_return;
    interactTips->SetText(Lang::Get(point->InteractiveTips()));
    interactTips->GetObject().Parent()->SetActive(true);
    co_await Seconds(kMessageSeconds);
    interactTips->GetObject().Parent()->SetActive(false);
}

void GameUIInteractBtn::HideInteractTips() {
    Scheduler::Stop(message);
    interactTips->GetObject().Parent()->SetActive(false);
}

// The assassination button.

void GameUIAssBtn::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("assBtn", assBtn);
    fields.Required("point", point);
}

void GameUIAssBtn::OnCreated() {
    assBtn->AddListener({this, &GameUIAssBtn::OnClick});
}

void GameUIAssBtn::OnEnabled() {
    assBtn->SetCanClick(true);
}

void GameUIAssBtn::OnDisabled() {
    assBtn->GetObject().SetActive(false);
    point->SetActive(false);
}

void GameUIAssBtn::SetTarget(Handle<EnemyBase> enemy, float newRatio) {
    targetEnemy = enemy;
    ratio = newRatio;
    GetObject().GetTransform().SetLocalScale(Vector3(1));
}

Handle<Transform> GameUIAssBtn::GetAssPoint() const {
    const EnemyBase* enemy = targetEnemy.Get();
    return enemy ? enemy->GetAssPoint() : nullptr;
}

void GameUIAssBtn::Follow() {
    const EnemyBase* enemy = targetEnemy.Get();
    if (!enemy) return;
    nf::Follow(GetObject(), enemy->CenterPoint());
    assBtn->GetObject().SetActive(ratio < kAssReach);
    point->SetActive(ratio >= kAssReach);
}

void GameUIAssBtn::OnClick() {
    EnemyBase* enemy = targetEnemy.Get();
    PlayerInstance* player = PlayerCore::Ins().Player().Get();
    if (!enemy || !player || PlayerCore::Ins().IsPlayerDead() || enemy->EnemyStateEnum() != EnemyState::Idle) return;
    player->Player_Assassin(targetEnemy);
    assBtn->SetCanClick(false);
}

// Their holder.

void GameUIPrompts::OnLateUpdate(float) {
    struct Placed {
        SceneObject* widget;
        const SceneObject *button, *label;
        float fromMiddle;
    };
    std::vector<Placed> placed;
    const Vector2 middle = Screen::Size() * 0.5f;
    const auto offered = [&](SceneObject& widget, const SceneObject& button, const SceneObject* label) {
        if (!button.IsActiveInHierarchy()) return;
        const Vector3 at = UiRect::Of(widget).Position();
        placed.push_back({&widget, &button, label, glm::distance(Vector2(at), middle)});
    };
    for (const Handle<GameUIInteractBtn>& prompt : interactBtns) {
        if (!prompt || !prompt->GetObject().IsActiveInHierarchy()) continue;
        prompt->Place();
        offered(prompt->GetObject(), prompt->selfBtn->GetObject(), prompt->Label());
    }
    for (const Handle<GameUIAssBtn>& strike : assBtns) {
        if (!strike || !strike->GetObject().IsActiveInHierarchy()) continue;
        strike->Follow();
        // An enemy beyond the view's edge keeps its button there, out of reach, until the player turns to it.
        const Vector2 at = UiRect::Of(strike->assBtn->GetObject()).ScreenRect().Center();
        if (Rect{{}, Screen::Size()}.Contains(at)) offered(strike->GetObject(), strike->assBtn->GetObject(), nullptr);
    }
    if (placed.empty()) return;
    // A thing within reach and in view may still have its point beyond the screen's edge, above a crouched player's
    // view for one, or behind the display's own buttons: its button goes where a thumb can reach it, and the one
    // nearest the middle, for what the view is on, moves least.
    std::ranges::stable_sort(placed, {}, &Placed::fromMiddle);
    const Handle<GameUI> hud = GameUI::Get();
    std::vector<Rect> taken = hud ? hud->FixedRects() : std::vector<Rect>{};
    for (const Placed& one : placed) KeepClear(*one.widget, {one.button, one.label}, taken);
}

void GameUIPrompts::Init() {
    EventTool::UnReg(EventKey::ShowUIInteractNode, {this, &GameUIPrompts::OnShowLookPoint});
    EventTool::UnReg(EventKey::HideUIInteractNode, {this, &GameUIPrompts::OnHideLookPoint});
    EventTool::Reg(EventKey::ShowUIInteractNode, {this, &GameUIPrompts::OnShowLookPoint});
    EventTool::Reg(EventKey::HideUIInteractNode, {this, &GameUIPrompts::OnHideLookPoint});
    EventTool::Reg(EventKey::OnShowAssPointUI, {this, &GameUIPrompts::OnShowAssBtn});
    EventTool::Reg(EventKey::OnHideAssPointUI, {this, &GameUIPrompts::OnHideAssBtn});
}

Handle<GameUIAssBtn> GameUIPrompts::GetFirstShowAssBtn() const {
    for (const Handle<GameUIAssBtn>& button : assBtns) {
        // A button that went back to its pool is not a button on screen.
        if (button && button->GetObject().IsActiveInHierarchy() && button->assBtn->GetObject().IsActiveSelf()) {
            return button;
        }
    }
    return nullptr;
}

void GameUIPrompts::OnShowLookPoint(Handle<LookPoint> point) {
    for (const Handle<GameUIInteractBtn>& button : interactBtns) {
        if (button && button->lookPoint == point) return;
    }
    const Handle<GameUIInteractBtn> button =
        AssetMgr::LoadObjectSyncWithPool<GameUIInteractBtn>(ResPath::InteractBtnPath);
    button->GetObject().SetParent(GetObject(), Keep::Local);
    button->Init(point);
    interactBtns.push_back(button);
}

void GameUIPrompts::OnHideLookPoint(Handle<LookPoint> point) {
    for (auto it = interactBtns.begin(); it != interactBtns.end(); ++it) {
        if (!*it || (*it)->lookPoint != point) continue;
        const Handle<GameUIInteractBtn> button = *it;
        interactBtns.erase(it);
        if (button) AssetMgr::RecycleObject(button->GetObject());
        return;
    }
}

void GameUIPrompts::OnShowAssBtn(Handle<EnemyBase> enemy, float ratio) {
    for (const Handle<GameUIAssBtn>& button : assBtns) {
        if (button && button->Target() == enemy) {
            button->SetTarget(enemy, ratio);
            return;
        }
    }
    const Handle<GameUIAssBtn> button = AssetMgr::LoadObjectSyncWithPool<GameUIAssBtn>(ResPath::AssBtnPath);
    button->GetObject().SetParent(GetObject(), Keep::Local);
    button->SetTarget(enemy, ratio);
    assBtns.push_back(button);
}

void GameUIPrompts::OnHideAssBtn(Handle<EnemyBase> enemy) {
    for (auto it = assBtns.begin(); it != assBtns.end(); ++it) {
        if (!*it || (*it)->Target() != enemy) continue;
        const Handle<GameUIAssBtn> button = *it;
        assBtns.erase(it);
        AssetMgr::RecycleObject(button->GetObject());
        return;
    }
}

}  // namespace nf
