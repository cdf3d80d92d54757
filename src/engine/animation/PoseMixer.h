// Mixes moments of clips into a pose, and gives it to the objects that the clips name.
#pragma once

#include <span>
#include <unordered_map>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Transform.h"

namespace nf {

struct ClipSample {
    ClipPtr clip;
    float seconds = 0;
    float weight = 1;
};

/// Whatever a clip has once moved or switched goes back to how it was found while no clip says otherwise. Names that
/// lead to no object are passed over.
class PoseMixer {
public:
    /// Looks for bones below `object` from now on, and again for those that are known.
    void Bind(SceneObject& object);

    /// Starts a new pose.
    void Begin();
    /// Covers the pose so far by as much as the weights add up to.
    void Override(std::span<const ClipSample> samples);
    /// Adds how each sample differs from its clip's first frame.
    void Add(std::span<const ClipSample> samples);
    /// Switches objects as the sample says. Switches do not blend: the last word counts.
    void Switch(const ClipSample& sample);
    void Apply();

private:
    /// One property of one bone.
    struct Lane {
        void Attach(SceneObject& root);

        std::string bone;
        ModelChannel::Property property;
        Handle<Transform> target;
        Vector4 rest, value;
        Vector4 sum;
        float weight = 0;
    };

    struct Toggle {
        void Attach(SceneObject& root, const std::string& name);

        Handle<SceneObject> target;
        bool rest = false, wanted = false, applied = false;
    };

    /// One for each of the clip's channels.
    const std::vector<size_t>& LanesOf(const ClipPtr& clip);

    Handle<SceneObject> root;
    std::vector<Lane> lanes;
    std::map<std::string, Toggle> toggles;
    std::unordered_map<ClipPtr, std::vector<size_t>> lanesByClip;
};

}  // namespace nf
