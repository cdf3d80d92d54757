/*
 * Turns the lines of a clip into a pose for any moment. PoseBook keeps the named poses, and a
 * Motion reads the children of its clip line in order into keys, overlays, marks and switches. At
 * then works in a fixed order: it blends the keys, moves the root and the pins on by the speed,
 * lays on the overlays as they were written, and mirrors last. Both classes hold the rig by
 * reference, so it must outlive them.
 */
#include "bake/characters/Motion.h"

#include "bake/textures/Painter.h"

namespace nf::bake {
namespace {

/// A pinned limb that moves this far between two keys is lifted all the way.
constexpr float kFullStep = 0.3f;

float Smooth(float t) {
    return glm::smoothstep(0.0f, 1.0f, t);
}

/// From -1 to 1: holds still, then jerks to another value, `count` times as `phase` goes from 0 to 1.
float Jerk(float phase, int count, uint32_t seed) {
    // Each new value is reached in the first 0.3 of a cell and held for the rest: at 2.15 the move
    // is half done, and at 2.3 it is over. The noise repeats after `count` values, so the end
    // meets the start.
    constexpr float kJerkShare = 0.3f;
    const float cell = Repeat(phase, 1) * count;
    const float moved = std::floor(cell) + Clamp01(glm::fract(cell) / kJerkShare);
    return Noise({moved, 0}, {count, 1}, seed) * 2 - 1;
}

}  // namespace

void PoseBook::Add(const Line& line) {
    const Pose base = line.values.size() > 1 ? Find(line.At(1).text) : rig.RestPose();
    Pose pose = base;
    Apply(line, base, pose);
    if (!poses.emplace(line.At(0).text, pose).second) Fail("that pose exists already");
}

const Pose& PoseBook::Find(const std::string& name, const std::string& hold) const {
    for (const std::string& candidate : {name == "." ? hold : hold + name, name}) {
        if (const auto found = poses.find(candidate); found != poses.end()) return found->second;
    }
    Fail("there is no pose {}", name);
}

void PoseBook::Apply(const Line& line, const Pose& base, Pose& pose) const {
    // Options come sorted, so "hand*" is set before a "handR" that overrules it.
    for (const auto& [key, unread] : line.options) {
        const bool adds = key.ends_with('+');
        const Vector3 value = line.Need(key).Triple();
        ForSidesOf(key, [&](Side side) {
            const std::string name = OnSide(key.substr(0, key.size() - adds), side);
            const int control = rig.ControlNamed(name);
            // The written value is mirrored for the left side, but the base already holds a value
            // for that side.
            Set(name, rig.controls[control].OnSide(value, side) + (adds ? base[control] : Vector3()), pose);
        });
    }
    for (const Line& more : line.children) {
        more.Interpret([&] {
            if (more.word != "set") Fail("{} cannot stand here", more.word);
            Apply(more, base, pose);
        });
    }
}

void PoseBook::Set(const std::string& name, Vector3 value, Pose& pose) const {
    const int control = rig.ControlNamed(name);
    pose[control] = value;
    for (const Rig::Limb& limb : rig.limbs) {
        // Giving a limb a free target lets it go, and giving it a pin pins it: the flag becomes 0
        // or 1 on all axes.
        if (control == limb.free || control == limb.pin) pose[limb.pinned] = Vector3(control == limb.pin);
    }
}

// The members are set in the order in which the class declares them, so `base` is ready when the
// first key copies it.
Motion::Motion(const Line& line, const PoseBook& book, const std::string& hold)
    : length(line.At(1).Number()),
      rig(book.rig),
      loop(line.Is("loop")),
      speed(line.Get("speed", Vector3())),
      base(book.Find(line.values.size() > 2 ? line.At(2).text : ".", hold)),
      keys{{0, base}} {
    if (length <= 0) Fail("a clip needs a length");
    for (const Line& child : line.children) child.Interpret([&] { Read(child, book, hold); });
    // Taken after the children, since a key at time 0 changes the first pose.
    if (loop) keys.push_back({length, keys.front().pose});
}

void Motion::Read(const Line& line, const PoseBook& book, const std::string& hold) {
    if (line.word == "key") return AddKey(line, book, hold);
    if (line.word == "step") return AddStep(line);
    if (line.word == "wave" || line.word == "twitch") return AddSway(line);
    if (line.word == "marks") {
        for (const auto& [name, unread] : line.options) marks[name] = line.Need(name).Number();
        return;
    }
    if (line.word != "switch") Fail("{} cannot stand here", line.word);
    std::vector<Vector2> moments;
    for (size_t i = 1; i == 1 || i < line.values.size(); ++i) moments.push_back(line.At(i).Pair());
    switches[line.At(0).text] = Curve(moments);
}

void Motion::AddKey(const Line& line, const PoseBook& book, const std::string& hold) {
    const float time = line.At(0).Number();
    // An equal time goes on changing the last key. As the first key is at 0, negative times fail
    // as well.
    if (time > length || time < keys.back().time) Fail("keys go in order of time, within the clip's length");
    if (time > keys.back().time) keys.push_back({time, keys.back().pose});
    Pose& pose = keys.back().pose;
    if (line.values.size() > 1) {
        // A named pose is struck wherever the root has got to.
        const int root = rig.bones[Rig::kRoot].place;
        const Vector3 travel = line.Get(rig.controls[root].name, pose[root]);
        pose = base = book.Find(line.At(1).text, hold);
        pose[root] = travel;
        // Pins are places on the ground, so they travel along with the root.
        for (const Rig::Limb& limb : rig.limbs) pose[limb.pin] += travel;
    }
    book.Apply(line, base, pose);
    if (keys.size() < 2) return;

    // While a limb changes between free and pinned, the target that it leaves or heads for must keep still.
    Pose& before = keys[keys.size() - 2].pose;
    for (const Rig::Limb& limb : rig.limbs) {
        if (before[limb.pinned] == pose[limb.pinned]) continue;
        Pose &pinned = pose[limb.pinned].x > 0 ? pose : before, &free = pose[limb.pinned].x > 0 ? before : pose;
        // Each target is made equal in both keys, so that only the blend from one target to the
        // other moves the limb between them. This also changes the earlier key.
        for (const int control : {limb.pin, limb.pinTurn}) free[control] = pinned[control];
        for (const int control : {limb.free, rig.bones[limb.bones.back()].turn}) pinned[control] = free[control];
    }
}

void Motion::AddStep(const Line& line) {
    const Rig::Limb& limb = rig.LimbNamed(line.At(0).text);
    const float phase = line.Get("phase", 0.0f), stance = std::clamp(line.Get("stance", 0.6f), 0.05f, 0.95f);
    const float lift = line.Get("lift", limb.lift), roll = line.Get("roll", 0.0f);
    // On the ground it falls behind exactly as fast as the root goes, so it cannot slide.
    overlays.push_back([=, &limb, length = length, stride = speed * length](float seconds, Pose& pose) {
        // The clamped stance keeps this division away from 0. Swing stays 0 on the ground and runs
        // from 0 to 1 in the air.
        const float cycle = Repeat(seconds / length - phase, 1), swing = Clamp01((cycle - stance) / (1 - stance));
        const float arc = std::sin(kPi * swing);
        // With a stance of 0.6 the limb lands 0.3 strides ahead, has fallen back to -0.3 when it
        // lifts, and swings forward to 0.3 again. At has already moved the pin on by the speed,
        // and the falling back cancels that.
        pose[limb.pin] += stride * (stance / 2 - cycle + Smooth(swing)) + kUp * (lift * arc);
        pose[limb.pinTurn].x += roll * arc * (1 - swing) * 2;
    });
}

void Motion::AddSway(const Line& line) {
    const Vector3 size = line.At(1).Triple();
    const float cycles = line.Get("cycles", 1.0f), phase = line.Get("phase", 0.0f);
    const std::optional<Vector2> during =
        line.Find("during") ? std::optional(line.Need("during").Pair()) : std::nullopt;
    ForSidesOf(line.At(0).text, [&](Side side) {
        const int control = rig.ControlNamed(OnSide(line.At(0).text, side));
        const Vector3 reach = rig.controls[control].OnSide(size, side);
        overlays.push_back([=, jerks = line.word == "twitch", length = length](float seconds, Pose& pose) {
            constexpr float kEdgeSeconds = 0.1f;
            Vector3 amount(std::sin(2 * kPi * (seconds / length * cycles - phase)));
            for (int axis = 0; jerks && axis < 3; ++axis) {
                amount[axis] = Jerk(seconds / length - phase, std::max(RoundToInt(cycles), 1), control * 3 + axis);
            }
            // With during= from 1 to 2 seconds, the sway has half its strength at 1.05 and none
            // outside.
            if (during) amount *= Clamp01(std::min(seconds - during->x, during->y - seconds) / kEdgeSeconds);
            pose[control] += reach * amount;
        });
    });
}

Vector3 Motion::SlopeAt(size_t key, size_t control) const {
    if (key == 0 || key + 1 == keys.size()) return {};
    const auto slope = [&](const Key& from, const Key& to) {
        // Two keys may share a time, as when a loop is closed on a key at its very end.
        return to.time > from.time ? (to.pose[control] - from.pose[control]) / (to.time - from.time) : Vector3();
    };
    const Vector3 in = slope(keys[key - 1], keys[key]), out = slope(keys[key], keys[key + 1]);
    // The harmonic mean never overshoots, so what stands still between two keys stays put.
    Vector3 mean;
    // Slopes of 1 and 3 give 1.5; where the direction turns or one side is still, the slope is 0.
    for (int i = 0; i < 3; ++i) mean[i] = in[i] * out[i] > 0 ? 2 * in[i] * out[i] / (in[i] + out[i]) : 0;
    return mean;
}

Pose Motion::Interpolate(float seconds) const {
    // The first key is at 0, so there is one before `next`, and as `next` is strictly later than
    // `seconds` the span is above 0.
    const size_t next = std::ranges::upper_bound(keys, seconds, {}, &Key::time) - keys.begin();
    if (next == keys.size()) return keys.back().pose;
    const Key &from = keys[next - 1], &to = keys[next];
    const float span = to.time - from.time, t = (seconds - from.time) / span;
    Pose pose = from.pose;
    for (size_t i = 0; i < pose.size(); ++i) {
        if (from.pose[i] == to.pose[i]) continue;
        // Together with the smoothstep this makes a cubic Hermite curve that has the slopes of
        // both keys at its ends.
        const Vector3 bend = (SlopeAt(next - 1, i) * (1 - t) - SlopeAt(next, i) * t) * (span * t * (1 - t));
        pose[i] = glm::mix(from.pose[i], to.pose[i], Smooth(t)) + bend;
    }
    for (const Rig::Limb& limb : rig.limbs) {
        const Vector3 way = to.pose[limb.pin] - from.pose[limb.pin];
        // A pin whose keys differ in height is left to them. Otherwise a move of 0.15, half of a
        // full step, gets half the lift at its middle.
        if (way.y == 0) pose[limb.pin].y += limb.lift * Clamp01(glm::length(way) / kFullStep) * std::sin(kPi * t);
    }
    return pose;
}

Pose Motion::At(float seconds) const {
    Pose pose = Interpolate(seconds);
    pose[rig.bones[Rig::kRoot].place] += speed * seconds;
    for (const Rig::Limb& limb : rig.limbs) pose[limb.pin] += speed * seconds;
    for (const Overlay& overlay : overlays) overlay(seconds, pose);
    return mirrored ? rig.Mirrored(pose) : pose;
}

Json Motion::Extras() const {
    std::vector<Json::Member> members{{"loop", Json::Bool(loop)}};
    if (!marks.empty()) members.emplace_back("marks", ToJson(marks));
    if (!switches.empty()) members.emplace_back("switches", ToJson(switches));
    return Json::Map(members);
}

}  // namespace nf::bake
