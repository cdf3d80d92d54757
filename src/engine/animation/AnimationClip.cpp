/*
 * Turns the animations of a glTF model into a library of named clips and samples them. A clip is
 * found by a reference of the form Library:Name, which is also how it is read from and written to
 * JSON. Playback works in progress, where 1 is one full length, and SecondsAt() turns that into
 * the time at which channels are sampled. The root node's movement is kept apart from the bones
 * and read through TravelAt().
 */
#include "engine/animation/AnimationClip.h"

namespace nf {
namespace {

/// What a clip says beyond its channels, in the animation's glTF extras.
struct ClipExtras {
    void Describe(Fields& fields) {
        fields.Optional("loop", loop);
        fields.Optional("switches", switches);
        fields.Optional("marks", marks);
    }

    bool loop = false;
    std::map<std::string, Curve> switches;
    std::map<std::string, float> marks;
};

AnimationClip ReadClip(const Model& model, const ModelAnimation& animation) {
    ClipExtras extras = animation.extras.IsMap() ? FromJsonLenient<ClipExtras>(animation.extras) : ClipExtras();
    AnimationClip clip{.loop = extras.loop, .switches = std::move(extras.switches), .marks = std::move(extras.marks)};
    for (const ModelChannel& keys : animation.channels) {
        AnimationClip::Channel channel{model.nodes[keys.node].name, keys};
        // The latest key of any channel sets the length, including root channels that are dropped
        // below.
        clip.length = std::max(clip.length, keys.times.back());
        if (channel.bone != AnimationClip::kRootNode) {
            clip.channels.push_back(std::move(channel));
        } else if (keys.property == ModelChannel::Property::Position) {
            // Of the root only the position is kept; its rotation and scale do not reach the clip.
            clip.root = std::move(channel);
        }
    }
    for (const auto& [object, keys] : clip.switches) {
        if (keys.IsEmpty()) Fail("the switch of {} has no keys", object);
    }
    for (const auto& [name, seconds] : clip.marks) {
        // The small tolerance lets a mark on the last key pass despite rounding.
        if (seconds < 0 || seconds > clip.length + 1e-4f) Fail("the mark {} lies outside the clip", name);
    }
    return clip;
}

}  // namespace

// Holds the first value before the first key and the last value after the last. With keys at 0, 1
// and 3, second 2 gives after = 2 and t = (2 - 1) / (3 - 1) = 0.5. The key at `after` is strictly
// later than the one before it, so the division is never by zero.
Vector4 AnimationClip::Channel::At(float seconds) const {
    const size_t after = std::ranges::upper_bound(keys.times, seconds) - keys.times.begin();
    if (after == 0) return keys.values.front();
    if (after == keys.times.size() || keys.stepped) return keys.values[after - 1];
    const float t = (seconds - keys.times[after - 1]) / (keys.times[after] - keys.times[after - 1]);
    const Vector4 from = keys.values[after - 1], to = keys.values[after];
    if (keys.property != ModelChannel::Property::Rotation) return glm::mix(from, to, t);
    // A quaternion and its negative are the same rotation; flipping one makes the blend take the
    // shorter way. Mixing shortens the result, hence the normalising.
    return glm::normalize(glm::mix(from, glm::dot(from, to) < 0 ? -to : to, t));
}

ClipPtr AnimationClip::Load(std::string_view reference) {
    const size_t colon = reference.rfind(':');
    if (colon == reference.npos) Fail("\"{}\" is no clip: expected Library:Name", reference);
    const auto library = Assets::Load<ClipLibrary>(reference.substr(0, colon));
    const auto found = library->clips.find(reference.substr(colon + 1));
    if (found == library->clips.end()) Fail("there is no clip {}", reference);
    // The pointer shares ownership of the whole library, so a clip in use keeps its library
    // loaded.
    return {library, &found->second};
}

// For a clip of 4 s, progress 2.25 gives 1 s if it loops and 4 s if it does not.
float AnimationClip::SecondsAt(double progress) const {
    return length * static_cast<float>(loop ? progress - std::floor(progress) : std::clamp(progress, 0.0, 1.0));
}

// Distance from the start of the clip, with finished laps added so that a loop does not jump back.
// If the root moves evenly by 2 a lap, progress 2.5 gives 2 * 2 + 1 = 5.
Vector3 AnimationClip::TravelAt(double progress) const {
    if (!root) return {};
    const Vector4 start = root->keys.values.front();
    const float laps = loop ? static_cast<float>(std::floor(progress)) : 0;
    return (root->keys.values.back() - start) * laps + (root->At(SecondsAt(progress)) - start);
}

// Marks are stored in seconds but returned as progress: 1 s into a clip of 4 s gives 0.25.
float AnimationClip::Mark(const std::string& name) const {
    const auto found = marks.find(name);
    if (found == marks.end()) Fail("{} has no mark \"{}\"", reference, name);
    return InverseLerp(0, length, found->second);
}

std::shared_ptr<ClipLibrary> ClipLibrary::Load(const AssetFile& file) {
    const auto model = Model::LoadGeometry(file);
    auto library = std::make_shared<ClipLibrary>();
    for (const ModelAnimation& animation : model->animations) {
        AnimationClip clip = Within(animation.name, [&] { return ReadClip(*model, animation); });
        // Must keep the form that AnimationClip::Load() splits at the last colon, because the
        // codec writes this text out.
        clip.reference = file.path + ":" + animation.name;
        if (!library->clips.emplace(animation.name, std::move(clip)).second) {
            Fail("two clips are named \"{}\"", animation.name);
        }
    }
    return library;
}

void Codec<ClipPtr>::Read(ClipPtr& clip, const Json& json, FieldContext&) {
    clip = json.IsNull() ? nullptr : AnimationClip::Load(json.AsString());
}

Json Codec<ClipPtr>::Write(const ClipPtr& clip, FieldContext&) {
    return clip ? Json::String(clip->reference) : Json();
}

void BlendPoint::Describe(Fields& fields) {
    fields.Required("clip", clip);
    fields.Required("at", at);
}

// With points at 0 and 1 on one axis, the parameter 0.25 gives the weights 0.75 and 0.25. Beyond
// an end, at -1, they are 1 and 0.
std::vector<float> BlendWeights(const ClipBlend& blend, Vector2 parameter) {
    // A point's weight falls from 1 to 0 on the way to each other point; the steepest fall counts.
    std::vector<float> weights;
    for (const BlendPoint& point : blend) {
        float weight = 1;
        for (const BlendPoint& other : blend) {
            const Vector2 way = other.at - point.at;
            // Points at the same place, the point itself included, are skipped, as the division
            // would be by zero.
            if (way != Vector2())
                weight = std::min(weight, 1 - glm::dot(parameter - point.at, way) / glm::dot(way, way));
        }
        weights.push_back(std::max(weight, 0.0f));
    }
    // With more than two points the raw weights need not add up to 1.
    const float total = std::reduce(weights.begin(), weights.end());
    for (float& weight : weights) weight /= total;
    return weights;
}

}  // namespace nf
