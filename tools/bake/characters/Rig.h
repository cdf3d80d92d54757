// A skeleton from content/characters/NAME.rig, with the controls by which clips pose it. Bones rest unturned.
#pragma once

#include "bake/models/Gltf.h"
#include "bake/models/Script.h"

namespace nf::bake {

enum class Side { Right, Left };

/// Calls `body` with the right side, and with the left too if the name ends in "*".
void ForSidesOf(const std::string& name, const std::function<void(Side)>& body);
/// "Hand*" gives "HandR" or "HandL".
std::string OnSide(std::string name, Side side);
/// What is written for the right side, as a place or as Euler angles on that side.
Vector3 PlaceOnSide(Vector3 place, Side side);
Vector3 AnglesOnSide(Vector3 degrees, Side side);

/// A value for each of a rig's controls.
using Pose = std::vector<Vector3>;

struct Placement {
    Placement Then(const Placement& child) const {
        return {position + rotation * child.position, rotation * child.rotation};
    }

    Vector3 position;
    Quaternion rotation;
};

class Rig {
public:
    static constexpr int kRoot = 0;

    struct Control {
        enum class Kind { Place, Angles, Amounts };

        Vector3 OnSide(Vector3 value, Side side) const;

        std::string name;
        Kind kind;
        Vector3 rest;
    };

    struct Bone {
        /// A socket marks a place on a bone. A part is no object of the body: clips move it if a held model has it.
        enum class Kind { Joint, Socket, Part };

        std::string name;
        Kind kind;
        int parent;
        Vector3 position;  ///< In the model's space.
        int turn = 0, place = 0;
        /// It turns by `curlAngles` for each unit of one of a control's amounts: a finger, with the hand's grip.
        int curl = -1, curlAmount = 0;
        Vector3 curlAngles;
        bool severable = false;
    };

    /// Bones whose last one is put where a control says. With three, the middle joint bends towards the pole. With
    /// two, the first hangs from the last along the pole: the forearm of hands that have no body.
    struct Limb {
        std::string name;
        std::vector<int> bones;
        /// The bone that carries the free target. Without one it keeps its offset from the limb's first joint.
        int carrier = -1;
        Vector3 palm;    ///< The point of the last bone that meets the target.
        float lift = 0;  ///< How high it rises on a full step.
        int free = 0, pin = 0, pinned = 0, pinTurn = 0, pole = 0;
    };

    Rig(Job& job, const std::string& name);

    // These throw if there is no such thing.
    int BoneNamed(const std::string& name) const;
    int ControlNamed(const std::string& name) const;
    const Limb& LimbNamed(const std::string& name) const;

    bool IsBelow(int bone, int ancestor) const;
    Pose RestPose() const;
    /// Left for right.
    Pose Mirrored(const Pose& pose) const;
    /// Each bone's placement on its parent.
    std::vector<Placement> Solve(const Pose& pose) const;

    std::vector<Bone> bones;
    std::vector<Limb> limbs;
    std::vector<Control> controls;

private:
    void AddBone(const Line& line, int parent, Side side);
    void AddLimb(const Line& line, Side side);
    int AddControl(const std::string& name, Control::Kind kind, Vector3 rest = {});
    /// These take and give placements in the root's space.
    std::vector<Placement> Bend(const Limb& limb, const Pose& pose, const std::vector<Placement>& placed) const;
    std::vector<Placement> Hang(const Limb& limb, const Pose& pose, const std::vector<Placement>& placed) const;
    Vector3 Target(const Limb& limb, const Pose& pose, const std::vector<Placement>& placed) const;
};

}  // namespace nf::bake
