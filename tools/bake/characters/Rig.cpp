/*
 * Reads a rig and turns a pose into placements of its bones. A pose is a plain list with one value
 * for each control, in the order of `controls`, so an index into one serves for the other. Bones
 * and limbs create their controls as they are read, and keep the indices. Solve first places the
 * bones from their controls alone, then bends or hangs each limb towards the point that Target
 * gives, and returns placements relative to the parents.
 */
#include "bake/characters/Rig.h"

#include "bake/Bake.h"

namespace nf::bake {
namespace {

template <class Item>
int IndexOf(const std::vector<Item>& items, const std::string& name, const char* kind) {
    const auto found = std::ranges::find(items, name, &Item::name);
    if (found == items.end()) Fail("the rig has no {} {}", kind, name);
    return found - items.begin();
}

/// "handR.pole" gives "handL.pole"; a name without a side stays.
std::string OtherSide(std::string name) {
    // The side is the letter before the first "@" or ".", or the last letter of a plain name, so
    // "handR@" becomes "handL@".
    char& last = name[std::min(name.find_first_of("@."), name.size()) - 1];
    if (last == 'R' || last == 'L') last = last == 'R' ? 'L' : 'R';
    return name;
}

/// The rotation that takes one direction, with the up that goes with it, to another.
Quaternion Reorient(Vector3 from, Vector3 fromUp, Vector3 to, Vector3 toUp) {
    return LookRotation(to, toUp) * glm::conjugate(LookRotation(from, fromUp));
}

}  // namespace

void ForSidesOf(const std::string& name, const std::function<void(Side)>& body) {
    body(Side::Right);
    if (name.find('*') != name.npos) body(Side::Left);
}

std::string OnSide(std::string name, Side side) {
    std::ranges::replace(name, '*', side == Side::Right ? 'R' : 'L');
    return name;
}

Vector3 PlaceOnSide(Vector3 place, Side side) {
    return side == Side::Right ? place : place * Vector3(-1, 1, 1);
}

Vector3 AnglesOnSide(Vector3 degrees, Side side) {
    // In a mirror across x a turn about x stays, while turns about y and z run the other way.
    return side == Side::Right ? degrees : degrees * Vector3(1, -1, -1);
}

Vector3 Rig::Control::OnSide(Vector3 value, Side side) const {
    return kind == Kind::Place ? PlaceOnSide(value, side) : kind == Kind::Angles ? AnglesOnSide(value, side) : value;
}

Rig::Rig(Job& job, const std::string& name) {
    const std::string file = "characters/" + name + ".rig";
    for (const Line& line : Line::Parse(job.Read(file), file)) {
        if (line.word == "limb") {
            // BoneNamed looks only among the bones read so far, so a limb must stand below its
            // bones in the file.
            line.Interpret([&] { ForSidesOf(line.At(0).text, [&](Side side) { AddLimb(line, side); }); });
        } else {
            AddBone(line, -1, Side::Right);
        }
    }
    if (bones.empty()) Fail("{} has no bones", file);
}

void Rig::AddBone(const Line& line, int parent, Side side) {
    line.Interpret([&] {
        using Kind = Bone::Kind;
        if (line.word != "bone" && line.word != "socket" && line.word != "part")
            Fail("{} cannot stand here", line.word);
        Bone bone{.name = OnSide(line.At(0).text, side),
                  .kind = line.word == "bone"     ? Kind::Joint
                          : line.word == "socket" ? Kind::Socket
                                                  : Kind::Part,
                  .parent = parent,
                  .position = PlaceOnSide(line.Get("at", Vector3()), side),
                  .severable = line.Is("severable")};
        // Positions are written in the model's space, but a place control counts from the parent.
        const Vector3 offset = bone.position - (parent < 0 ? Vector3() : bones[parent].position);
        bone.turn = AddControl(bone.name, Control::Kind::Angles, AnglesOnSide(line.Get("turn", Vector3()), side));
        bone.place = AddControl(bone.name + "@", Control::Kind::Place, offset);
        if (const Value* curl = line.Find("curl")) {
            // Bones may share one curl control, of which each reads a single axis; `by` is the
            // angle for an amount of 1.
            bone.curl = AddControl(OnSide(curl->text, side), Control::Kind::Amounts);
            bone.curlAmount = std::clamp(RoundToInt(line.Need("amount").Number()), 0, 2);
            bone.curlAngles = AnglesOnSide(line.Need("by").Triple(), side);
        }
        bones.push_back(bone);
    });
    // Children are given an index, as the vector may move its bones while it grows. A parent is
    // stored before its children, which Solve relies on.
    const int index = std::ssize(bones) - 1;
    const bool sided = line.At(0).text.ends_with('*');
    for (const Line& child : line.children) {
        const auto add = [&](Side childSide) { AddBone(child, index, childSide); };
        // Below a sided bone the children stay on its side: "hand*" under "armR" is handR alone.
        // Elsewhere a "*" makes one for each side.
        sided ? add(side) : ForSidesOf(child.At(0).text, add);
    }
}

void Rig::AddLimb(const Line& line, Side side) {
    Limb limb{.name = OnSide(line.At(0).text, side),
              .palm = PlaceOnSide(line.Get("palm", Vector3()), side),
              .lift = line.Get("lift", 0.0f)};
    for (const Value& bone : std::span(line.values).subspan(1))
        limb.bones.push_back(BoneNamed(OnSide(bone.text, side)));
    if (limb.bones.size() != 2 && limb.bones.size() != 3) Fail("a limb has two or three bones");
    if (const Value* carrier = line.Find("carrier")) limb.carrier = BoneNamed(carrier->text);
    const Vector3 end = bones[limb.bones.back()].position;
    limb.free = AddControl(limb.name, Control::Kind::Place, end - bones[limb.bones.front()].position);
    limb.pin = AddControl(limb.name + "@", Control::Kind::Place, end);
    limb.pinned = AddControl(limb.name + ".pinned", Control::Kind::Amounts, Vector3(line.Is("pinned")));
    limb.pinTurn = AddControl(limb.name + ".turn", Control::Kind::Angles);
    limb.pole = AddControl(limb.name + ".pole", Control::Kind::Place, PlaceOnSide(line.Need("pole").Triple(), side));
    limbs.push_back(limb);
}

int Rig::AddControl(const std::string& name, Control::Kind kind, Vector3 rest) {
    // A control that exists already is kept with its first kind and rest.
    if (std::ranges::find(controls, name, &Control::name) == controls.end()) controls.push_back({name, kind, rest});
    return ControlNamed(name);
}

int Rig::BoneNamed(const std::string& name) const {
    return IndexOf(bones, name, "bone");
}

int Rig::ControlNamed(const std::string& name) const {
    return IndexOf(controls, name, "control");
}

const Rig::Limb& Rig::LimbNamed(const std::string& name) const {
    return limbs[IndexOf(limbs, name, "limb")];
}

bool Rig::IsBelow(int bone, int ancestor) const {
    return bone == ancestor || (bone >= 0 && IsBelow(bones[bone].parent, ancestor));
}

Pose Rig::RestPose() const {
    Pose pose;
    for (const Control& control : controls) pose.push_back(control.rest);
    return pose;
}

Pose Rig::Mirrored(const Pose& pose) const {
    Pose mirrored;
    for (const Control& control : controls) {
        // Each control takes its partner's value, flipped; one in the middle is its own partner.
        mirrored.push_back(control.OnSide(pose[ControlNamed(OtherSide(control.name))], Side::Left));
    }
    return mirrored;
}

std::vector<Placement> Rig::Solve(const Pose& pose) const {
    std::vector<Placement> local, placed;
    for (const Bone& bone : bones) {
        const Vector3 curl = bone.curl < 0 ? Vector3() : bone.curlAngles * pose[bone.curl][bone.curlAmount];
        local.push_back({pose[bone.place], FromEuler(pose[bone.turn] + curl)});
        // The root is placed at the origin and its own motion stays in `local`, so limbs are
        // solved in the root's space.
        placed.push_back(bone.parent < 0 ? Placement() : placed[bone.parent].Then(local.back()));
    }
    for (const Limb& limb : limbs) {
        const bool bends = limb.bones.size() == 3;
        const std::vector<Placement> chain = bends ? Bend(limb, pose, placed) : Hang(limb, pose, placed);
        Placement above = placed[bones[limb.bones[0]].parent];
        // Only turns are taken otherwise, so that the clip fits bodies whose joints lie elsewhere.
        if (!bends)
            local[limb.bones[0]].position = glm::conjugate(above.rotation) * (chain[0].position - above.position);
        // Each turn is made relative to the bone before it in the chain, so a limb's bones must
        // follow one another as parent and child.
        for (size_t i = 0; i < chain.size(); above = chain[i++]) {
            local[limb.bones[i]].rotation = glm::conjugate(above.rotation) * chain[i].rotation;
        }
    }
    return local;
}

Vector3 Rig::Target(const Limb& limb, const Pose& pose, const std::vector<Placement>& placed) const {
    // Without a carrier the free target is measured from the first bone along the root's axes;
    // with one it moves and turns with the carrier.
    const Placement carrier = limb.carrier < 0 ? Placement{placed[limb.bones[0]].position} : placed[limb.carrier];
    // A pin is a place on the ground, which the root moves over.
    const Vector3 pin = pose[limb.pin] - pose[bones[kRoot].place];
    return Lerp(carrier.Then({pose[limb.free]}).position, pin, pose[limb.pinned].x);
}

std::vector<Placement> Rig::Bend(const Limb& limb, const Pose& pose, const std::vector<Placement>& placed) const {
    const Bone &first = bones[limb.bones[0]], &middle = bones[limb.bones[1]], &last = bones[limb.bones[2]];
    const Vector3 upper = middle.position - first.position, lower = last.position - middle.position;
    const float a = glm::length(upper), b = glm::length(lower);
    const Vector3 start = placed[limb.bones[0]].position, way = Target(limb, pose, placed) - start;
    const Vector3 along = Normalized(way);
    // Keeps the triangle possible and the joint a little bent: two bones of 0.4 reach from 0.01 to
    // 0.7992, and the limb stops short of a target farther off.
    const float reach = std::clamp(glm::length(way), std::abs(a - b) + 0.01f, (a + b) * 0.999f);

    const Vector3 out = Normalized(ProjectOnPlane(placed[first.parent].rotation * pose[limb.pole], along));
    // By the law of cosines, with bones of 0.4 and a reach of 0.64, the joint lies 0.32 along the
    // way and, by the next line, 0.24 out from it.
    const float toJoint = (reach * reach + a * a - b * b) / (2 * reach);
    const Vector3 joint = along * toJoint + out * std::sqrt(std::max(a * a - toJoint * toJoint, 0.0f));
    const Vector3 hinge = glm::cross(along, out);
    // At rest a joint bends straight forwards or straight backwards, whichever is nearer to its pole.
    const Vector3 restOut = controls[limb.pole].rest.z < 0 ? -kForward : kForward;
    const auto segment = [&](Vector3 rest, Vector3 now) {
        // The hinge crossed with a bone's direction gives that bone's outer side, so both bones
        // bend in one plane.
        return Reorient(rest, restOut, now, glm::cross(hinge, now));
    };

    const Quaternion lowerTurn = segment(lower, along * reach - joint);
    // A free end follows the lower bone; a pinned one keeps its turn whatever the limb does.
    const Quaternion lastTurn =
        Slerp(lowerTurn * FromEuler(pose[last.turn]), FromEuler(pose[limb.pinTurn]), pose[limb.pinned].x);
    return {{start, segment(upper, joint)}, {start + joint, lowerTurn}, {start + along * reach, lastTurn}};
}

std::vector<Placement> Rig::Hang(const Limb& limb, const Pose& pose, const std::vector<Placement>& placed) const {
    const Bone &first = bones[limb.bones[0]], &last = bones[limb.bones[1]];
    const Quaternion carried = limb.carrier < 0 ? Quaternion() : placed[limb.carrier].rotation;
    const Quaternion turn =
        Slerp(carried * FromEuler(pose[last.turn]), FromEuler(pose[limb.pinTurn]), pose[limb.pinned].x);
    // It is the palm that meets the target, so the wrist stands off from it by the turned palm.
    const Vector3 wrist = Target(limb, pose, placed) - turn * limb.palm;
    // The pole points from the wrist towards the elbow, so the arm runs the opposite way.
    const Vector3 rest = last.position - first.position, along = -Normalized(pose[limb.pole]);
    // The forearm takes the hand's twist, and leaves only the bend to the wrist.
    const Quaternion armTurn = Quaternion(turn * Normalized(rest), along) * turn;
    // The first bone is set back from the wrist by its resting length and need not meet its place
    // at rest, so Solve writes its position too.
    return {{wrist - armTurn * rest, armTurn}, {wrist, turn}};
}

}  // namespace nf::bake
