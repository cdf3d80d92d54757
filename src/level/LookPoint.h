// Decides whether the player can use the InteractiveObj above it: it must be near, looked at, and in plain sight. It
// says so with ShowUIInteractNode and HideUIInteractNode. Its template is "Prefab/Level/LookPoint".
#pragma once

#include "engine/core/Maths.h"
#include "engine/scene/Component.h"
#include "level/points/InteractiveObj.h"

namespace nf {

class LookPoint : public Component {
public:
    /// Metres from the eye within which it can be used, and within which it is offered.
    static constexpr float interDistance = 2;
    static constexpr float circleDistance = 3;
    /// Degrees from the middle of the view.
    static constexpr float interactiveAngle = 30;

    void Describe(Fields& fields) override;
    void Validate() override;
    void OnBecameVisible() override { inCamera = true; }
    void OnBecameInvisible() override;

    Handle<InteractiveObj> Target() const { return GetObject().GetComponentInParent<InteractiveObj>(); }
    InteractStyle InteractiveStyle() const { return Target()->GetInteractStyle(); }
    bool CanClick() const { return Target()->CanClick(); }
    int Tips() const { return Target()->Tips(); }
    int InteractiveTips() const { return Target()->InteractTips(); }
    InteractResult Interact() { return Target()->Interact(); }

    bool IsShowing() const { return showingUINode; }
    /// The distance as a share of the reach.
    float ReachShare() const { return currInterDistance / (interDistance * distanceFix); }
    bool IsInInteractDistance() const { return ReachShare() < 1; }
    bool IsInAngle(float factor = 1) const;
    /// Where it was placed, in the world: for one that slides over a face, the middle of the face.
    Vector3 PlacedPosition() const;

    /// Multiplies both distances.
    float distanceFix = 1;

private:
    void OnCreated() override;
    void OnUpdate(float) override;
    /// Moves a point that has a face to where the middle of the view meets that face.
    void Slide();
    void OnDisabled() override { Show(false); }
    bool IsWanted();
    /// Metres from the eye to the point, or for one that slides over a face, to the nearest place on the face.
    float DistanceFrom(Vector3 eye) const;
    bool RayPlayer(Vector3 eye) const;
    void Show(bool show);

    /// Usable only from the side that it faces.
    bool forwardShow = false;
    /// Metres across and up of the face of a broad thing, a door say, in the point's own x-y plane and centred where
    /// the point is placed. The point goes where the middle of the view meets the face, or the nearest place on its
    /// edge, so the thing is looked at wherever on it the eye falls. Zero keeps the point where it is placed.
    Vector2 span{};
    /// The placed position, in the parent's space.
    Vector3 home{};

    bool inCamera = false;
    bool showingUINode = false;
    float currInterDistance = 0;
};

}  // namespace nf
