/*
 * Builds a pose in memory, one Vector4 for each bone property, and then writes it to the scene in
 * one go. Bind must come first, since lanes and toggles look up their objects below its root. For
 * each pose, Begin goes back to rest, Override, Add and Switch layer samples over it in the order
 * they are called, and Apply alone changes the objects. Clips that move the same property of the
 * same bone share a lane, and lanes are never removed, so the indices cached for a clip stay
 * valid.
 */
#include "engine/animation/PoseMixer.h"

namespace nf {
namespace {

using Property = ModelChannel::Property;

Quaternion AsRotation(Vector4 value) {
    return {value.w, value.x, value.y, value.z};
}

Vector4 AsVector(Quaternion rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

/// A rotation has two signs, and only those on the same side add up to something between them.
Vector4 Accumulate(Vector4 sum, Vector4 value, float weight, Property property) {
    // Without the flip, halves of q and -q, which are the same rotation, would cancel to zero.
    return sum + value * (property == Property::Rotation && glm::dot(sum, value) < 0 ? -weight : weight);
}

}  // namespace

void PoseMixer::Lane::Attach(SceneObject& root) {
    const Handle<SceneObject> object = root.FindDescendant(bone);
    Transform* found = object ? &object->GetTransform() : nullptr;
    // A bone that stays is in mid-pose, which must not become its rest.
    if (found == target.Get()) return;
    target = found;
    if (!found) return;
    switch (property) {
        case Property::Position: rest = {found->LocalPosition(), 0}; break;
        case Property::Rotation: rest = AsVector(found->LocalRotation()); break;
        case Property::Scale: rest = {found->LocalScale(), 0}; break;
    }
    // A lane may be made in the middle of a pose, after Begin, and needs a base for what follows.
    value = rest;
}

void PoseMixer::Toggle::Attach(SceneObject& root, const std::string& name) {
    const Handle<SceneObject> found = root.FindDescendant(name);
    if (found == target) return;
    target = found;
    rest = wanted = applied = found && found->IsActiveSelf();
}

void PoseMixer::Bind(SceneObject& object) {
    root = object;
    for (Lane& lane : lanes) lane.Attach(object);
    for (auto& [name, toggle] : toggles) toggle.Attach(object, name);
}

const std::vector<size_t>& PoseMixer::LanesOf(const ClipPtr& clip) {
    const auto [entry, isNew] = lanesByClip.try_emplace(clip);
    if (!isNew) return entry->second;
    for (const AnimationClip::Channel& channel : clip->channels) {
        const auto known = std::ranges::find_if(lanes, [&](const Lane& lane) {
            return lane.property == channel.keys.property && lane.bone == channel.bone;
        });
        // For an unknown channel this is lanes.size(), the index that the new lane gets on the
        // next line.
        entry->second.push_back(known - lanes.begin());
        if (known == lanes.end()) lanes.emplace_back(channel.bone, channel.keys.property).Attach(*root);
    }
    return entry->second;
}

void PoseMixer::Begin() {
    for (Lane& lane : lanes) lane.value = lane.rest;
    for (auto& [name, toggle] : toggles) toggle.wanted = toggle.rest;
}

void PoseMixer::Override(std::span<const ClipSample> samples) {
    for (const ClipSample& sample : samples) {
        const std::vector<size_t>& indices = LanesOf(sample.clip);
        for (size_t i = 0; i < indices.size(); ++i) {
            Lane& lane = lanes[indices[i]];
            lane.sum = Accumulate(lane.sum, sample.clip->channels[i].At(sample.seconds), sample.weight, lane.property);
            lane.weight += sample.weight;
        }
    }
    for (Lane& lane : lanes) {
        // A single sample of weight 0.25 leaves 0.75 of the earlier value, and a lane without
        // samples keeps all of it. The exchanges clear weight and sum for the next call.
        const float uncovered = std::max(1 - std::exchange(lane.weight, 0.0f), 0.0f);
        lane.value = Accumulate(std::exchange(lane.sum, {}), lane.value, uncovered, lane.property);
    }
}

void PoseMixer::Add(std::span<const ClipSample> samples) {
    for (const ClipSample& sample : samples) {
        const std::vector<size_t>& indices = LanesOf(sample.clip);
        for (size_t i = 0; i < indices.size(); ++i) {
            Lane& lane = lanes[indices[i]];
            const AnimationClip::Channel& channel = sample.clip->channels[i];
            const Vector4 first = channel.keys.values.front(), now = channel.At(sample.seconds);
            if (lane.property == Property::Rotation) {
                // The turn since the first frame, in the bone's own axes, which is why it is
                // multiplied on the right below.
                const Quaternion turn = glm::conjugate(AsRotation(first)) * AsRotation(now);
                lane.value = AsVector(AsRotation(lane.value) * Slerp({}, turn, sample.weight));
            } else {
                lane.value += (now - first) * sample.weight;
            }
        }
    }
}

void PoseMixer::Switch(const ClipSample& sample) {
    for (const auto& [name, curve] : sample.clip->switches) {
        const auto [entry, isNew] = toggles.try_emplace(name);
        Toggle& toggle = entry->second;
        if (isNew) toggle.Attach(*root, name);
        for (const Vector2& key : curve.Keys()) {
            // The last key passed wins: with (0, 1) and (2, 0), second 2.5 gives off. Before the
            // first key the state so far stays.
            if (key.x <= sample.seconds) toggle.wanted = key.y != 0;
        }
    }
}

void PoseMixer::Apply() {
    for (const Lane& lane : lanes) {
        Transform* target = lane.target.Get();
        if (!target) continue;
        switch (lane.property) {
            case Property::Position: target->SetLocalPosition(lane.value); break;
            // Weighted sums fall short of unit length: half of no turn plus half of a 90 degree
            // turn has length 0.92.
            case Property::Rotation: target->SetLocalRotation(glm::normalize(AsRotation(lane.value))); break;
            case Property::Scale: target->SetLocalScale(lane.value); break;
        }
    }
    for (auto& [name, toggle] : toggles) {
        // SetActive is called only when the wanted state changes, so a state set by other code
        // stands until then.
        const bool changed = std::exchange(toggle.applied, toggle.wanted) != toggle.wanted;
        if (changed && toggle.target) toggle.target->SetActive(toggle.wanted);
    }
}

}  // namespace nf
