// A clip as it is written: key poses, with gaits, waves and twitches laid over them.
#pragma once

#include "bake/characters/Rig.h"

namespace nf::bake {

/// The named poses of a clip file.
class PoseBook {
public:
    explicit PoseBook(const Rig& rig) : rig(rig) {}

    void Add(const Line& line);
    /// The pose `hold` + `name` if there is one, or else `name`. "." is the hold itself.
    const Pose& Find(const std::string& name, const std::string& hold = {}) const;
    /// Sets the controls that a line's options name, and those of the `set` lines below it. One whose name ends in "+"
    /// is added to its value in `base`.
    void Apply(const Line& line, const Pose& base, Pose& pose) const;

    const Rig& rig;

private:
    void Set(const std::string& control, Vector3 value, Pose& pose) const;

    std::map<std::string, Pose> poses;
};

class Motion {
public:
    /// `hold` is one of the line's `for` names, or empty.
    Motion(const Line& line, const PoseBook& book, const std::string& hold);

    Pose At(float seconds) const;
    /// What the engine reads beside the channels.
    Json Extras() const;

    float length;
    bool mirrored = false;

private:
    struct Key {
        float time;
        Pose pose;
    };
    /// Changes a pose at a moment.
    using Overlay = std::function<void(float, Pose&)>;

    void Read(const Line& line, const PoseBook& book, const std::string& hold);
    void AddKey(const Line& line, const PoseBook& book, const std::string& hold);
    void AddStep(const Line& line);
    void AddSway(const Line& line);
    Pose Interpolate(float seconds) const;
    Vector3 SlopeAt(size_t key, size_t control) const;

    const Rig& rig;
    bool loop;
    Vector3 speed;
    Pose base;
    std::vector<Key> keys;
    std::vector<Overlay> overlays;
    std::map<std::string, float> marks;
    std::map<std::string, Curve> switches;
};

}  // namespace nf::bake
