// Moves a value to an end value over time.
//
//     Tween::LocalPosition(lid, open, 0.6f).SetEase(Ease::OutBack).OnComplete({this, &Hatch::Opened});
//     co_await Tween::Scale(icon, Vector3(1), 0.2f).Unscaled();
//
// A tween begins to move with the next tween pass, and reads its start value then. It belongs to a target object and
// ends quietly when that dies, so its getter and setter may capture the target's `this`.
#pragma once

#include <functional>
#include <memory>

#include "engine/animation/Ease.h"
#include "engine/core/Curve.h"
#include "engine/core/Delegate.h"
#include "engine/core/Task.h"

namespace nf {

class Transform;

enum class LoopType {
    Restart,
    Yoyo,         ///< Every second loop runs backwards.
    Incremental,  ///< Each loop goes on from where the last one ended.
};

/// A handle to a tween or a sequence. Copies name the same one; an empty or ended one is harmless to use.
class Tween {
public:
    static constexpr int kForever = -1;

    Tween() = default;

    /// Any float, vector, Color or Quaternion.
    template <class T, class Getter, class Setter>
    static Tween To(Handle<Object> target, Getter get, Setter set, T end, float seconds) {
        return Make(std::move(target), seconds, [get, set, end]() mutable -> Apply {
            return [set, start = static_cast<T>(get()), end](float t) mutable { set(Blend(start, end, t)); };
        });
    }

    /// A value that nothing else holds: `set` is given everything from `start` to `end`.
    template <class T, class Setter>
    static Tween Between(Handle<Object> target, T start, T end, float seconds, Setter set) {
        return To(std::move(target), [start] { return start; }, std::move(set), end, seconds);
    }

    /// A property with a getter and a setter: Tween::Property(source, &AudioSource::Volume, &AudioSource::SetVolume,
    /// …).
    template <class Owner, class Getter, class Setter, class T>
    static Tween Property(const Handle<Owner>& owner, Getter get, Setter set, T end, float seconds) {
        Owner* object = &*owner;
        return To(owner, [=] { return (object->*get)(); }, [=](T value) { (object->*set)(value); }, end, seconds);
    }

    static Tween Position(Handle<Transform> target, Vector3 end, float seconds);
    static Tween LocalPosition(Handle<Transform> target, Vector3 end, float seconds);
    /// To Euler angles, each by its shortest turn.
    static Tween Rotation(Handle<Transform> target, Vector3 degrees, float seconds);
    static Tween LocalRotation(Handle<Transform> target, Vector3 degrees, float seconds);
    /// Turns by Euler angles, which may exceed a full turn, about the target's own axes.
    static Tween RotateBy(Handle<Transform> target, Vector3 degrees, float seconds);
    static Tween Scale(Handle<Transform> target, Vector3 end, float seconds);
    /// Jitters about the local position by up to `strength`, `vibrato` times a second, dying away; ends where it began.
    static Tween ShakePosition(Handle<Transform> target, Vector3 strength, float seconds, float vibrato = 10);
    static Tween ShakeRotation(Handle<Transform> target, Vector3 degrees, float seconds, float vibrato = 10);

    /// An empty sequence, whose own ease is linear. It takes over the tweens that are put into it.
    static Tween Sequence(Handle<Object> target);
    /// After everything so far.
    Tween Append(const Tween& step) const;
    /// Together with the step that was appended last.
    Tween Join(const Tween& step) const;
    Tween Insert(float atSeconds, const Tween& step) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(Action<> callback) const;

    /// The default is Ease::OutQuad.
    Tween SetEase(Ease ease) const;
    Tween SetEase(Curve curve) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// Runs on real time, and so also while the game is paused.
    Tween Unscaled(bool unscaled = true) const;
    /// Once the delay is over.
    Tween OnStart(Action<> callback) const;
    Tween OnUpdate(Action<> callback) const;
    /// Not when it is killed.
    Tween OnComplete(Action<> callback) const;

    /// Until it has completed or been killed.
    bool IsActive() const;
    void Pause() const;
    void Resume() const;
    void Kill() const;
    /// Jumps to the end. A tween that loops for ever is only killed.
    void Complete(bool withCallbacks = true) const;

    /// Kills every tween and sequence of that target. Returns how many.
    static int KillTarget(const Handle<Object>& target);
    static void KillAll();

    /// Waits until the tween is no longer active.
    auto operator co_await() const {
        return Until([tween = *this] { return !tween.IsActive(); });
    }

    struct State;

private:
    /// Takes the eased progress, which eases and incremental loops carry beyond 0..1.
    using Apply = std::function<void(float)>;

    /// `begin` reads the start value.
    static Tween Make(Handle<Object> target, float seconds, std::function<Apply()> begin);

    template <class T>
    static T Blend(T start, T end, float t) {
        return t == 1 ? end : start + (end - start) * t;
    }
    static Color Blend(Color start, Color end, float t);
    static Quaternion Blend(Quaternion start, Quaternion end, float t);

    template <class Change>
    Tween With(Change change) const;

    std::shared_ptr<State> state;
};

}  // namespace nf
