// Keyframes and timed calls that are written into a template, for keyframed clips and cutscenes alike.
#pragma once

#include "engine/animation/Ease.h"
#include "engine/scene/Binding.h"

namespace nf {

/// Written [[seconds, value], [seconds, value, "OutBack"], ...]. A key's ease shapes the way that leads to it. The
/// first and the last value hold beyond the ends.
class KeyList {
public:
    bool IsEmpty() const { return keys.empty(); }
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }
    /// `ease` serves the keys that have none of their own. If that is empty too, the way curves smoothly through them.
    Vector4 At(float seconds, std::optional<Ease> ease) const;
    /// The value of the last key passed.
    Vector4 SteppedAt(float seconds) const;

    void Read(const Json& json, Vector4 (*readValue)(const Json&));
    const Json& Source() const { return source; }

private:
    struct Key {
        float time;
        Vector4 value;
        std::optional<Ease> ease;
    };

    size_t FirstAfter(float seconds) const;
    Vector4 SlopeAt(size_t index) const;

    std::vector<Key> keys;
    Json source;
};

/// Keys whose values are written as a T.
template <class T>
struct KeysOf : KeyList {};

template <class T>
struct Codec<KeysOf<T>> {
    static void Read(KeysOf<T>& keys, const Json& json, FieldContext&);
    static Json Write(const KeysOf<T>& keys, FieldContext&) { return keys.Source(); }
};

/// The keyed properties of one object.
struct KeyframeTrack {
    void Describe(Fields& fields);

    /// `holder` stands in where no target is named.
    void Apply(float seconds, SceneObject& holder) const;
    /// Throws if the target lacks a component that the keys need.
    void Validate(SceneObject& holder) const;
    float EndTime() const;

    Handle<SceneObject> target;
    Ease ease = Ease::Linear;
    /// Curves through the keys, from and to rest, in place of `ease`.
    bool smooth = false;

    KeysOf<Vector3> position, rotation, scale;  ///< Local; each Euler angle goes its own way.
    Handle<SceneObject> lookAt;
    KeysOf<bool> active;
    KeysOf<float> fieldOfView;  ///< Of a virtual or a real camera.

    KeysOf<Vector2> pos, size;  ///< Of an interface rectangle.
    KeysOf<float> alpha;        ///< Of the canvas group, or else the graphic.
    KeysOf<Color> color;
    KeysOf<float> fill;
};

/// Written [seconds, "Method"] or [seconds, "Method", "argument"] for a method of the holder's own object, and
/// {"at": seconds, "target": "Door", "method": "Open"} for another's.
struct TimedCall {
    /// Logs what the method throws.
    void Invoke(SceneObject& holder) const;
    void Validate(SceneObject& holder) const;

    float time = 0;
    Binding call;
};

/// Sorted by time when read.
struct TimedCalls : std::vector<TimedCall> {
    float EndTime() const { return empty() ? 0 : back().time; }
};

template <>
struct Codec<TimedCalls> {
    static void Read(TimedCalls& calls, const Json& json, FieldContext& context);
    static Json Write(const TimedCalls& calls, FieldContext& context);
};

}  // namespace nf
