/*
 * Turns keyframes and timed calls from JSON into sorted lists, and sets an object's properties to
 * what the keys say for a given moment. Values are widened to a Vector4 on reading, so that one
 * KeyList does the lookup, easing and curving for every type, and KeyframeTrack::Apply takes back
 * the components that it needs. Lookup is a binary search, so keys out of order are refused, while
 * calls are sorted as they are inserted. Apply keeps no state of its own, so a caller may move
 * through time in either direction.
 */
#include "engine/animation/Keyframes.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace nf {
namespace {

Vector4 Widen(float value) {
    return Vector4(value);
}

Vector4 Widen(Vector2 value) {
    return {value, 0, 0};
}

Vector4 Widen(Vector3 value) {
    return {value, 0};
}

Vector4 Widen(Color value) {
    return {value.r, value.g, value.b, value.a};
}

template <class T>
T& Needed(SceneObject& object) {
    const Handle<T> component = object.GetComponent<T>();
    if (!component) Fail("{} has no {} to animate", object.Path(), TypeName(typeid(T)));
    return *component;
}

float& LensOf(SceneObject& object) {
    // A virtual camera takes precedence over a Camera on the same object.
    const auto virtualCamera = object.GetComponent<VirtualCamera>();
    return virtualCamera ? virtualCamera->fieldOfView : Needed<Camera>(object).fieldOfView;
}

/// The long form of a timed call.
struct CallRecord : TimedCall {
    void Describe(Fields& fields) {
        fields.Required("at", time);
        fields.Optional("target", call.target);
        fields.Required("method", call.method);
        fields.Optional("argument", call.argument);
    }
};

Binding Addressed(Binding call, SceneObject& holder) {
    if (!call.target.IsSet()) call.target = holder;
    return call;
}

}  // namespace

void KeyList::Read(const Json& json, Vector4 (*readValue)(const Json&)) {
    // Kept as written, because the codec's Write hands this JSON back instead of rebuilding it
    // from the widened keys.
    source = json;
    keys.clear();
    if (json.IsNull()) return;
    detail::ReadItems(json, [&](const Json& item) {
        const std::vector<Json> parts = item.Items();
        if (parts.size() != 2 && parts.size() != 3) Fail("a key is [seconds, value] or [seconds, value, ease]");
        const float time = FromJson<float>(parts[0]);
        // EndTime is 0 while there are no keys, so this also refuses a negative first time. Equal
        // times pass and make a jump: with [1, 0] and [1, 5] the value is 5 from second 1 on.
        if (time < EndTime()) Fail("the times of keys must ascend from 0");
        keys.push_back({time, readValue(parts[1])});
        if (parts.size() == 3) keys.back().ease = FromJson<Ease>(parts[2]);
    });
}

size_t KeyList::FirstAfter(float seconds) const {
    return std::ranges::upper_bound(keys, seconds, {}, &Key::time) - keys.begin();
}

Vector4 KeyList::SteppedAt(float seconds) const {
    // FirstAfter gives 0 before the first key, which the max turns into the first key's value.
    // With no keys at() throws, so callers check IsEmpty first.
    return keys.at(std::max<size_t>(FirstAfter(seconds), 1) - 1).value;
}

Vector4 KeyList::SlopeAt(size_t index) const {
    if (index == 0 || index + 1 == keys.size()) return {};
    const Key &before = keys[index - 1], &key = keys[index], &after = keys[index + 1];
    // Level at a hold or a jump, which a curve would otherwise overshoot.
    const bool rests = before.value == key.value || after.value == key.value;
    if (rests || before.time == key.time || after.time == key.time) return {};
    // The slope of the line between the two neighbours: for values 0, 10, 20 at seconds 0, 1, 2
    // the middle key gets 10 per second.
    return (after.value - before.value) / (after.time - before.time);
}

Vector4 KeyList::At(float seconds, std::optional<Ease> ease) const {
    const size_t next = FirstAfter(seconds);
    // Past this line from.time <= seconds < to.time, so span is above 0 even where keys share a
    // time.
    if (next == 0 || next == keys.size()) return SteppedAt(seconds);
    const Key &from = keys[next - 1], &to = keys[next];
    const float span = to.time - from.time, t = (seconds - from.time) / span;
    if (to.ease) ease = to.ease;
    if (ease) return glm::mix(from.value, to.value, Eased(*ease, t));
    // The slopes' share of a cubic Hermite curve; it is 0 at both keys. For values 0, 10, 20 a
    // second apart, at 0.5 s the mix below gives 5 and the bend (0 - 10 * 0.5) * 0.25 = -1.25, so
    // the result is 3.75.
    const Vector4 bend = (SlopeAt(next - 1) * (1 - t) - SlopeAt(next) * t) * (span * t * (1 - t));
    return glm::mix(from.value, to.value, t * t * (3 - 2 * t)) + bend;
}

template <class T>
void Codec<KeysOf<T>>::Read(KeysOf<T>& keys, const Json& json, FieldContext&) {
    keys.Read(json, [](const Json& value) { return Widen(FromJson<T>(value)); });
}

// Read is defined in this source file, so each value type that a track uses has to be instantiated
// here to link.
template struct Codec<KeysOf<bool>>;
template struct Codec<KeysOf<float>>;
template struct Codec<KeysOf<Vector2>>;
template struct Codec<KeysOf<Vector3>>;
template struct Codec<KeysOf<Color>>;

void KeyframeTrack::Describe(Fields& fields) {
    fields.Optional("target", target);
    fields.Optional("ease", ease);
    fields.Optional("smooth", smooth);
    fields.Optional("position", position);
    fields.Optional("rotation", rotation);
    fields.Optional("scale", scale);
    fields.Optional("lookAt", lookAt);
    fields.Optional("active", active);
    fields.Optional("fieldOfView", fieldOfView);
    fields.Optional("pos", pos);
    fields.Optional("size", size);
    fields.Optional("alpha", alpha);
    fields.Optional("color", color);
    fields.Optional("fill", fill);
}

void KeyframeTrack::Apply(float seconds, SceneObject& holder) const {
    // A target that was named but is gone must not fall back to the holder, which would then be
    // moved in its place.
    if (target.IsSet() && !target) return;
    SceneObject& object = target ? *target : holder;
    Transform& transform = object.GetTransform();
    // Without a default ease, At curves through the keys; a key's own ease still wins for its
    // stretch.
    const auto at = [&](const KeyList& keys) { return keys.At(seconds, smooth ? std::nullopt : std::optional(ease)); };

    if (!position.IsEmpty()) transform.SetLocalPosition(at(position));
    if (!rotation.IsEmpty()) transform.SetLocalEuler(at(rotation));
    if (!scale.IsEmpty()) transform.SetLocalScale(at(scale));
    // After position and rotation, so that it looks from the new place and replaces the keyed
    // rotation.
    if (lookAt) transform.LookAt(lookAt->GetTransform().Position());
    if (!fieldOfView.IsEmpty()) LensOf(object) = at(fieldOfView).x;
    if (!pos.IsEmpty()) UiRect::Of(object).SetAnchoredPosition(at(pos));
    if (!size.IsEmpty()) UiRect::Of(object).SetSizeDelta(at(size));
    if (!color.IsEmpty()) {
        const Vector4 value = at(color);
        Needed<Graphic>(object).SetColor({value.r, value.g, value.b, value.a});
    }
    // After color, whose fourth component would otherwise overwrite the keyed alpha of a graphic.
    if (!alpha.IsEmpty()) {
        const auto group = object.GetComponent<CanvasGroup>();
        group ? group->SetAlpha(at(alpha).x) : Needed<Graphic>(object).SetAlpha(at(alpha).x);
    }
    if (!fill.IsEmpty()) Needed<Image>(object).SetFillAmount(at(fill).x);
    if (!active.IsEmpty()) object.SetActive(active.SteppedAt(seconds).x != 0);
}

void KeyframeTrack::Validate(SceneObject& holder) const {
    // The instance under check never wakes and is thrown away, so trying the keys out does no harm.
    Apply(0, holder);
}

float KeyframeTrack::EndTime() const {
    return std::max({position.EndTime(), rotation.EndTime(), scale.EndTime(), active.EndTime(), fieldOfView.EndTime(),
                     pos.EndTime(), size.EndTime(), alpha.EndTime(), color.EndTime(), fill.EndTime()});
}

void TimedCall::Invoke(SceneObject& holder) const {
    Guarded([&] { return holder.Path() + ": " + call.method; }, [&] { Addressed(call, holder).Invoke(); });
}

void TimedCall::Validate(SceneObject& holder) const {
    Addressed(call, holder).Validate();
}

void Codec<TimedCalls>::Read(TimedCalls& calls, const Json& json, FieldContext& context) {
    calls.clear();
    detail::ReadItems(json, [&](const Json& item) {
        CallRecord record;
        if (item.IsArray()) {
            const std::vector<Json> parts = item.Items();
            if (parts.size() != 2 && parts.size() != 3) Fail("a call is [seconds, method] or [seconds, method, text]");
            record.time = FromJson<float>(parts[0]);
            record.call.method = parts[1].AsString();
            if (parts.size() == 3) record.call.argument = parts[2].AsString();
        } else {
            Codec<CallRecord>::Read(record, item, context);
        }
        if (record.time < 0) Fail("a call cannot come before the start");
        // upper_bound puts a call behind those of the same time, so they keep the order in which
        // they are written.
        calls.insert(std::ranges::upper_bound(calls, record.time, {}, &TimedCall::time), record);
    });
}

Json Codec<TimedCalls>::Write(const TimedCalls& calls, FieldContext& context) {
    std::vector<Json> items;
    // The long form serves here even for calls that were read as arrays.
    for (const TimedCall& call : calls) items.push_back(Codec<CallRecord>::Write({call}, context));
    return Json::Array(items);
}

}  // namespace nf
