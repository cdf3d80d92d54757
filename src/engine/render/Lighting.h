// What lights a scene besides the light baked into its vertices: a grid for things that move, a few dynamic lights,
// and the air.
#pragma once

#include <array>
#include <optional>

#include "engine/assets/Assets.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace nf {

/// The light that reaches one point, on surfaces that face +x, -x, +y, -y, +z and -z. 1 is white.
struct LightProbe {
    static LightProbe Even(Vector3 light) { return {{light, light, light, light, light, light}}; }
    /// A little brighter on top than underneath, so that shapes still read.
    static LightProbe FromAbove(Color color);
    Vector3 Facing(Vector3 normal) const;

    std::array<Vector3, 6> sides;
};

/// Baked probes at origin + (x, y, z) × spacing.
class LightGrid : public Asset {
public:
    static constexpr std::string_view kExtension = ".lightgrid";
    static std::shared_ptr<LightGrid> Load(const AssetFile& file);

    LightGrid(Vector3 origin, Vector3 spacing, glm::ivec3 counts);

    /// A probe that is never set, such as one inside a wall, is left out of every blend.
    void Set(glm::ivec3 cell, const LightProbe& probe);
    /// The file's bytes.
    std::string Encode() const;

    /// Blends the probes around the point. Nothing if there is none within a spacing of it.
    std::optional<LightProbe> Sample(Vector3 point) const;

private:
    struct Layout {
        Vector3 origin, spacing;
        glm::ivec3 counts;
    };
    struct Cell {
        uint8_t isSet;
        uint8_t sides[6][3];
    };

    size_t IndexOf(glm::ivec3 cell) const;

    Layout layout;
    std::vector<Cell> cells;
};

/// Puts a light grid into the scene, at its object's position.
class LightVolume : public Component {
public:
    void Describe(Fields& fields) override;

    /// The light at a point: from the latest enabled volume that covers it, or else the atmosphere's.
    static LightProbe LightAt(Vector3 point);

    std::shared_ptr<LightGrid> grid;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

enum class LightKind { Point, Spot, Directional };

/// A dynamic light. It casts no shadow; a spot or directional one shines along its object's forward axis.
class Light : public Component {
public:
    void Describe(Fields& fields) override;

    /// The intensity, less what has faded.
    float Brightness() const;

    LightKind kind = LightKind::Point;
    Color color;
    float intensity = 1;
    float range = 6;
    float spotAngle = 50;  ///< The whole cone.
    /// Game seconds in which a flash dies away after being enabled; 0 for a steady light.
    float fadeSeconds = 0;
    LayerMask layers = LayerMask::All();

private:
    void OnEnabled() override;
    void OnDisabled() override;

    double enabledAt = 0;
};

struct Air {
    Color fogColor{0, 0, 0};
    /// Metres. Nothing is drawn beyond the end; an end of 0 means no fog.
    float fogStart = 0, fogEnd = 0;
    /// The light where no grid reaches.
    Color ambient{0.5f, 0.5f, 0.5f};
};

/// The latest enabled one sets the air of the whole world.
class Atmosphere : public Component {
public:
    void Describe(Fields& fields) override;

    static Air Current();

    Air air;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace nf
