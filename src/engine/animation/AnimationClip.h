// Skeletal clips. A glTF file holds a library of them, and content names one as "Clips/Human:Walk". Clips find their
// bones by name, so one serves every body that has them.
#pragma once

#include <map>

#include "engine/render/Model.h"

namespace nf {

class AnimationClip;
using ClipPtr = std::shared_ptr<const AnimationClip>;

class AnimationClip {
public:
    /// This node's movement is the clip's root motion: it is reported, and never applied.
    static constexpr std::string_view kRootNode = "Root";

    struct Channel {
        /// Holds the first and the last key beyond the ends.
        Vector4 At(float seconds) const;

        std::string bone;
        ModelChannel keys;
    };

    /// By "Library:Name". Throws if there is no such clip.
    static ClipPtr Load(std::string_view reference);

    // `progress` counts passes through the clip: 0.5 is half way, and 2.5 half way through the third.
    /// The moment of the clip that shows then.
    float SecondsAt(double progress) const;
    /// How far the root has come by then, in the body's own axes.
    Vector3 TravelAt(double progress) const;
    /// The progress at a named moment, such as the one at which a blow lands. Throws if there is none.
    float Mark(const std::string& name) const;

    std::string reference;
    float length = 0;  ///< Seconds.
    bool loop = false;
    std::vector<Channel> channels;
    std::optional<Channel> root;
    /// By object name: [seconds, 1 or 0] for each moment at which it is switched on or off.
    std::map<std::string, Curve> switches;
    std::map<std::string, float> marks;  ///< Seconds.
};

class ClipLibrary : public Asset {
public:
    static constexpr std::string_view kExtension = ".clips.glb";
    static std::shared_ptr<ClipLibrary> Load(const AssetFile& file);

    std::map<std::string, AnimationClip, std::less<>> clips;
};

template <>
struct Codec<ClipPtr> {
    static void Read(ClipPtr& clip, const Json& json, FieldContext& context);
    static Json Write(const ClipPtr& clip, FieldContext& context);
};

/// A clip's place on the plane of a two-dimensional blend.
struct BlendPoint {
    void Describe(Fields& fields);

    ClipPtr clip;
    Vector2 at;
};

/// Its clips play in step with one another, weighted by how near they lie to a parameter.
using ClipBlend = std::vector<BlendPoint>;

/// One for each point, adding up to 1. At a point, only its own clip counts.
std::vector<float> BlendWeights(const ClipBlend& blend, Vector2 parameter);

}  // namespace nf
