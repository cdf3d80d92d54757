/*
 * Plays taps, drags and typing into the input queue, stepping frames so that the interface reacts.
 * A target is looked up among the active objects, then a screen point is sought at which the hit
 * test answers with it, and the finger goes down there. Finger gestures end in PressAt(), MoveTo()
 * and Release(), which share `positions`: a finger's number is its index there.
 */
#include "support/Touches.h"

#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace nf {
namespace {

/// Apart from the sources of the mouse and of the keys that stand in for fingers.
constexpr int64_t kFirstSource = 1'000'000;
constexpr int kDragFrames = 5;

/// Breadth first, so that the shallowest match wins.
Handle<SceneObject> FindBelow(std::vector<Handle<SceneObject>> open, std::string_view path) {
    // For "BagUI/Close", the search below a BagUI goes on with "Close" alone, at whatever depth.
    // If that fails, the loop carries on, also below this BagUI. `open` is the queue and grows
    // while it is walked, hence the index and the copied handle.
    const size_t slash = path.find('/');
    for (size_t i = 0; i < open.size(); ++i) {
        const Handle<SceneObject> object = open[i];
        // This leaves out everything below it too, as its children are never queued.
        if (!object->IsActiveInHierarchy()) continue;
        if (object->Name() == path.substr(0, slash)) {
            if (slash == path.npos && UiRect::Find(*object)) return object;
            if (slash != path.npos) {
                if (auto found = FindBelow(object->Children(), path.substr(slash + 1))) return found;
            }
        }
        open.insert(open.end(), object->ChildrenInPlace().begin(), object->ChildrenInPlace().end());
    }
    return nullptr;
}

std::optional<Vector2> ReachablePoint(SceneObject& object) {
    Layout::RebuildNow();
    const UiRect& rect = UiRect::Of(object);
    const Rect area = rect.LocalRect();
    for (const float y : {0.5f, 0.25f, 0.75f, 0.05f, 0.95f}) {
        for (const float x : {0.5f, 0.25f, 0.75f, 0.05f, 0.95f}) {
            const Vector2 point = rect.TransformPoint({area.min + area.Size() * Vector2(x, y), 0});
            const auto hits = Pointers::HitTest(point);
            // A hit on a child counts, such as the label of a button.
            if (!hits.empty() && hits.front()->IsInside(object)) return point;
        }
    }
    return std::nullopt;
}

}  // namespace

Handle<SceneObject> TouchTarget::Find() const {
    if (!path.empty()) return FindBelow(Scenes::Roots(), path);
    return object && object->IsActiveInHierarchy() ? object : nullptr;
}

SceneObject& TouchTarget::Get() const {
    const Handle<SceneObject> found = Find();
    if (!found) Fail("\"{}\" is not shown", object ? object->Path() : path);
    return *found;
}

bool Touches::CanReach(const TouchTarget& target) {
    return target.Find() && ReachablePoint(target.Get());
}

Vector2 Touches::PointOn(const TouchTarget& target) {
    SceneObject& object = target.Get();
    if (const auto point = ReachablePoint(object)) return *point;
    const auto list = object.GetComponentInParent<ScrollView>();
    // Only what lies in the list's content can be scrolled to. The second ReachablePoint()
    // rebuilds the layout, so it sees the new place.
    if (list && object.IsInside(list->Content().GetObject())) list->Reveal(UiRect::Of(object));
    if (const auto point = ReachablePoint(object)) return *point;

    const auto hits = Pointers::HitTest(UiRect::Of(object).ScreenRect().Center());
    if (hits.empty()) Fail("{} takes no touches, or is off the screen", object.Path());
    Fail("{} is covered by {}", object.Path(), hits.front()->Path());
}

void Touches::Tap(const TouchTarget& target) {
    TapAt(PointOn(target));
}

void Touches::TapAt(Vector2 screenPoint) {
    Release(PressAt(screenPoint));
}

void Touches::Drag(const TouchTarget& target, Vector2 by) {
    const int finger = Press(target);
    // A drag by 100 pixels moves 20 in each of 5 frames, between the frame of the press and that
    // of the release.
    for (int frame = 0; frame < kDragFrames; ++frame) MoveBy(finger, by / float{kDragFrames});
    Release(finger);
}

void Touches::Type(const TouchTarget& target, std::string text) {
    Tap(target);
    if (!Input::TextArea()) Fail("{} takes no text", target.Get().Path());
    InputFeed::Edit({.text = std::move(text)});
    InputFeed::Edit({TextEdit::Kind::Submit});
    stepFrame();
}

int Touches::Press(const TouchTarget& target) {
    return PressAt(PointOn(target));
}

int Touches::PressAt(Vector2 screenPoint) {
    // Entries are not removed on release, so numbers are not reused: the third press is finger 2,
    // with source 1000002.
    const int finger = std::ssize(positions);
    positions.push_back(screenPoint);
    InputFeed::FingerDown(kFirstSource + finger, screenPoint);
    stepFrame();
    return finger;
}

void Touches::MoveTo(int finger, Vector2 screenPoint) {
    positions.at(finger) = screenPoint;
    InputFeed::FingerMove(kFirstSource + finger, screenPoint);
    stepFrame();
}

void Touches::MoveBy(int finger, Vector2 pixels) {
    MoveTo(finger, positions.at(finger) + pixels);
}

void Touches::Release(int finger) {
    InputFeed::FingerUp(kFirstSource + finger);
    stepFrame();
}

}  // namespace nf
