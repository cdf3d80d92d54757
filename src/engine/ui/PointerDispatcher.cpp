/*
 * Follows each finger from press to lift and sends its events to scene objects. Press looks up the
 * objects that will take the press, the click and the drags, and Move and Lift keep to them. Hover
 * runs ahead of the other events in each step, because it refreshes the hit object that they carry
 * and that the lookups start from. Once the touches are handled, resting fingers are hovered again
 * and the wheel is sent.
 */
#include "engine/ui/PointerDispatcher.h"

#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Interface.h"

namespace nf {
namespace {

bool StopsTouchAt(const Placed& placed, Vector2 point) {
    const UiRect& rect = *placed.rect;
    const bool solid = rect.roles.control || rect.roles.graphic->IsTouchable();
    // The box rules out a rectangle scaled to nothing, whose local space holds every point.
    return solid && placed.touchable && placed.clip.Contains(point) && rect.ScreenRect().Contains(point) &&
           rect.ContainsScreenPoint(point);
}

Handle<SceneObject> FrontmostAt(Vector2 point) {
    const auto hits = Pointers::HitTest(point);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace

std::vector<Handle<SceneObject>> Pointers::HitTest(Vector2 screenPoint) {
    std::vector<Handle<SceneObject>> hits;
    for (const Placed& placed : Interface::Get().Flatten()) {
        if (StopsTouchAt(placed, screenPoint)) hits.emplace_back(placed.rect->GetObject());
    }
    // Flatten lists the back first, and callers expect the front first.
    std::ranges::reverse(hits);
    return hits;
}

void PointerDispatcher::Dispatch() {
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == TouchPhase::Began) {
            fingers[touch.finger] = {
                {.pointerId = touch.finger, .position = touch.position, .pressPosition = touch.position}};
        }
        const auto found = fingers.find(touch.finger);
        // Moves and lifts of a finger whose press was not recorded are passed over.
        if (found == fingers.end()) continue;
        switch (touch.phase) {
            case TouchPhase::Began: Press(found->second); break;
            case TouchPhase::Moved: Move(found->second, touch.position); break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled:
                Lift(found->second, touch.phase == TouchPhase::Ended);
                fingers.erase(found);
                break;
        }
    }
    // Objects also appear and move under fingers that rest.
    for (auto& [id, finger] : fingers) Hover(finger, FrontmostAt(finger.event.position));

    if (Input::Wheel() != 0 && !Input::IsMouseCaptured()) {
        const auto scrolled = Pointers::FindHandler<WheelHandler>(FrontmostAt(Input::PrimaryPosition()));
        Pointers::Send(scrolled, &WheelHandler::OnWheel, Input::Wheel());
    }
}

// The three targets are sought separately and may differ: a press on a button in a scrolling list
// can press and click the button while the list takes the drags.
void PointerDispatcher::Press(Finger& finger) {
    PointerEvent& event = finger.event;
    Hover(finger, FrontmostAt(event.position));
    finger.pressed = Pointers::FindHandler<PressHandler>(event.hit);
    finger.clickable = Pointers::FindHandler<ClickHandler>(event.hit);
    event.dragged = Pointers::FindHandler<DragHandler>(event.hit);
    Pointers::Send(finger.pressed, &PressHandler::OnPointerDown, event);
}

void PointerDispatcher::Move(Finger& finger, Vector2 position) {
    PointerEvent& event = finger.event;
    // The delta covers this move alone, even when it is the one that starts a drag. Pressed at x
    // 100, a finger at 106 is still short of the threshold; at 111 the drag begins with a delta of
    // 5, not 11.
    event.delta = position - std::exchange(event.position, position);
    Hover(finger, FrontmostAt(position));
    if (!event.dragged) return;
    if (!event.dragging) {
        const auto handler = event.dragged->GetComponent<DragHandler>();
        const bool atOnce = handler && handler->DragsAtOnce();
        if (!atOnce && glm::distance(position, event.pressPosition) < Pointers::kDragThreshold) return;
        event.dragging = true;
        // Once another object drags, the release must not click, even if it ends over the object
        // first pressed. An object that takes both its own drags and clicks can still be clicked.
        if (finger.clickable != event.dragged) finger.clickable = nullptr;
        Pointers::Send(event.dragged, &DragHandler::OnBeginDrag, event);
    }
    Pointers::Send(event.dragged, &DragHandler::OnDrag, event);
}

void PointerDispatcher::Lift(Finger& finger, bool mayClick) {
    PointerEvent& event = finger.event;
    event.delta = {};
    Hover(finger, FrontmostAt(event.position));
    // Decided before any handler runs, since the handlers below may move or remove objects. A
    // cancelled touch still gets its end-drag and up, but no click.
    const bool clicks = mayClick && Pointers::FindHandler<ClickHandler>(event.hit) == finger.clickable;
    if (event.dragging) Pointers::Send(event.dragged, &DragHandler::OnEndDrag, event);
    Pointers::Send(finger.pressed, &PressHandler::OnPointerUp, event);
    if (clicks) Pointers::Send(finger.clickable, &ClickHandler::OnPointerClick, event);
    Hover(finger, nullptr);
}

void PointerDispatcher::Hover(Finger& finger, Handle<SceneObject> hit) {
    // An unchanged hit ends here, so a resting finger sends nothing. Otherwise the old and new
    // chains of ancestors are compared: going from one child of a panel to another exits the first
    // and enters the second, while the panel, in both chains, hears nothing.
    if (std::exchange(finger.event.hit, hit) == hit) return;
    std::vector<Handle<SceneObject>> now;
    for (auto object = hit; object; object = object->Parent()) now.push_back(object);
    const auto before = std::exchange(finger.hovered, now);
    for (const auto& object : before) {
        if (!std::ranges::count(now, object)) Pointers::Send(object, &HoverHandler::OnPointerExit, finger.event);
    }
    for (const auto& object : now) {
        if (!std::ranges::count(before, object)) Pointers::Send(object, &HoverHandler::OnPointerEnter, finger.event);
    }
}

}  // namespace nf
