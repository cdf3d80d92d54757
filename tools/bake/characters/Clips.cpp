/*
 * Turns each .clips source into a library of animations, sampled on the rig of the same name.
 * Lines are read from the top: a pose goes into the book, and a clip becomes a Motion that is
 * solved at even moments and cut down to the channels that leave their rest. Poses must therefore
 * stand above the clips that use them. The library also holds the rig's bones as nodes at rest.
 */
#include <sstream>

#include "bake/Bake.h"
#include "bake/characters/Characters.h"
#include "bake/characters/Motion.h"
#include "engine/animation/AnimationClip.h"

namespace nf::bake {
namespace {

constexpr float kSamplesPerSecond = 30;
/// Short clips, such as a recoil, are sampled more finely.
constexpr int kFewestSamples = 12;

// Rotations are compared by component, so a quaternion and its negative count as different.
bool Stays(const std::vector<Vector4>& values, Vector4 at) {
    return std::ranges::all_of(values, [&](Vector4 value) { return glm::length(value - at) < 1e-4f; });
}

/// Leaves out a channel that stays at rest, and gives one key to any other that stays where it is.
void AddChannel(ModelAnimation& animation, ModelChannel channel, Vector4 rest) {
    // The root's keys always run to the end, and so tell the clip's length.
    const bool tellsLength = channel.node == Rig::kRoot && channel.property == ModelChannel::Property::Position;
    if (!tellsLength && Stays(channel.values, rest)) return;
    if (!tellsLength && Stays(channel.values, channel.values[0])) {
        channel.times.resize(1);
        channel.values.resize(1);
    }
    animation.channels.push_back(std::move(channel));
}

ModelAnimation Sample(const std::string& name, const Motion& motion, const Rig& rig) {
    // A clip of 0.2 seconds would get 6 steps and is raised to 12; one of 2 seconds gets 60. There
    // is one more sample than steps, so both ends are keyed.
    const int count = std::max(RoundToInt(motion.length * kSamplesPerSecond), kFewestSamples);
    std::vector<float> times;
    std::vector<std::vector<Placement>> frames;
    for (int i = 0; i <= count; ++i) {
        times.push_back(motion.length * i / count);
        frames.push_back(rig.Solve(motion.At(times.back())));
    }
    ModelAnimation animation{.name = name, .extras = motion.Extras()};
    for (int bone = 0; bone < std::ssize(rig.bones); ++bone) {
        // Sockets stay in the frames, whose indices match the rig's bones, but get no channels.
        if (rig.bones[bone].kind == Rig::Bone::Kind::Socket) continue;
        ModelChannel places{.node = bone, .property = ModelChannel::Property::Position, .times = times};
        ModelChannel turns{.node = bone, .property = ModelChannel::Property::Rotation, .times = times};
        for (const auto& frame : frames) {
            const auto& [position, rotation] = frame[bone];
            places.values.emplace_back(position, 0);
            turns.values.emplace_back(rotation.x, rotation.y, rotation.z, rotation.w);
        }
        // The rest must be the place that BakeLibrary writes into the node, or a bone whose
        // channel is left out would stand elsewhere.
        AddChannel(animation, std::move(places), {rig.controls[rig.bones[bone].place].rest, 0});
        AddChannel(animation, std::move(turns), {0, 0, 0, 1});
    }
    return animation;
}

/// The names after `for=`, or one empty name.
std::vector<std::string> HoldsOf(const Line& line) {
    std::vector<std::string> holds;
    std::istringstream list(line.Get("for", ""));
    for (std::string hold; std::getline(list, hold, ',');) holds.push_back(hold);
    return holds.empty() ? std::vector<std::string>(1) : holds;
}

void BakeLibrary(Job& job, const std::string& source, const std::string& name) {
    const Rig rig(job, name);
    ModelFile file;
    for (const Rig::Bone& bone : rig.bones) {
        file.nodes.push_back({bone.name, bone.parent, rig.controls[bone.place].rest});
    }
    const auto add = [&](const std::string& clip, const Motion& motion) {
        // Names must be unique over the whole file, with holds and mirrored twins counted in.
        if (std::ranges::count(file.animations, clip, &ModelAnimation::name)) Fail("the clip {} exists already", clip);
        file.animations.push_back(Sample(clip, motion, rig));
    };

    PoseBook book(rig);
    for (const Line& line : Line::Parse(job.Read(source), source)) {
        line.Interpret([&] {
            if (line.word == "pose") return book.Add(line);
            if (line.word != "clip") Fail("{} cannot stand here", line.word);
            for (const std::string& hold : HoldsOf(line)) {
                Motion motion(line, book, hold);
                add(hold + line.At(0).text, motion);
                // The first clip is sampled already, so the flag touches only the twin, and the
                // next hold starts with a fresh Motion. With `for=a,b` and the names Turn and Back
                // this gives aTurn, aBack, bTurn and bBack.
                motion.mirrored = true;
                if (const Value* twin = line.Find("mirror")) add(hold + twin->text, motion);
            }
        });
    }
    job.Write(fmt::format("Clips/{}{}", name, ClipLibrary::kExtension), EncodeGlb(file, {}));
}

}  // namespace

void BakeClips(Bake& bake) {
    for (const std::string& source : bake.List("characters")) {
        if (!source.ends_with(".clips")) continue;
        bake.Add(source, [source](Job& job) { BakeLibrary(job, source, StemBelow(source, "characters")); });
    }
}

}  // namespace nf::bake
