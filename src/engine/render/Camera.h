// Cameras, and the rig that lets a real one follow whichever virtual one is live.
#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace nf {

enum class CameraClear {
    Fog,    ///< Starts from the fog's colour.
    Color,  ///< Starts from `background`, and leaves the world's fog and light grid out: for previews.
    Depth,  ///< Draws on top of the cameras before it.
};

/// Looks along its object's forward axis.
class Camera : public Component {
public:
    static constexpr std::string_view kMainTag = "MainCamera";

    /// The first enabled camera whose object has kMainTag.
    static Handle<Camera> Main();

    void Describe(Fields& fields) override;
    void Validate() override;

    /// The size of what it draws into.
    Vector2 PixelSize() const;
    float Aspect() const { return PixelSize().x / PixelSize().y; }
    Matrix WorldToClip() const;

    // x and y run from the bottom left corner, in pixels or from 0 to 1; z is the signed depth in metres.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    /// Begins on the near plane.
    Ray ScreenPointToRay(Vector2 screen) const;

    float fieldOfView = 45;  ///< Vertical.
    float nearClip = 0.05f;
    float farClip = 200;
    LayerMask cullingMask = LayerMask::All();
    /// Lower ones draw first.
    int order = 0;
    CameraClear clear = CameraClear::Fog;
    Color background{0, 0, 0, 0};
    /// If any camera on the screen asks for it, the finished picture gets a vignette and grain.
    bool postProcessing = false;
    /// The screen if empty.
    std::shared_ptr<RenderTexture> target;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// A placement and a lens. To shake the view, shake its transform.
class VirtualCamera : public Component {
public:
    /// The enabled one of the highest priority; of equals, the one enabled last.
    static Handle<VirtualCamera> Live();

    void Describe(Fields& fields) override;

    float fieldOfView = 45;
    int priority = 0;
    /// Real seconds that the view takes to come over from the camera that was live before. 0 cuts.
    float blendSeconds = 0;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Gives its object's Camera the placement and lens of the live virtual camera, after each frame's late updates.
class CameraRig : public Component {
public:
    void Validate() override;

    /// Catches up at once.
    void Follow(float seconds = 0);

private:
    struct Shot {
        Vector3 position;
        Quaternion rotation;
        float fieldOfView = 0;
    };

    void OnEnabled() override;
    void OnDisabled() override;

    Handle<VirtualCamera> followed;
    Shot blendStart;
    float blendLeft = 0;
};

}  // namespace nf
