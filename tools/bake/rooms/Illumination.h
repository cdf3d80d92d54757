// Bakes a plan's lamps into its vertices and into a grid of probes, with shadows and darkened corners.
#pragma once

#include "bake/rooms/Occluders.h"
#include "bake/rooms/Plan.h"
#include "engine/render/Lighting.h"

namespace nf::bake {

/// Splits long edges, so that light and fog, which are reckoned at vertices, can vary along them.
void Subdivide(Mesh& mesh, float longestEdge);

class Illumination {
public:
    /// The plan must have its shells, and outlive this.
    Illumination(const Plan& plan, const Library& library);

    void Light(Mesh& mesh, const Room& room) const;
    /// For the things that move.
    LightGrid Probes() const;

private:
    struct Source {
        Lamp lamp;
        const Room* room;
    };
    /// What one lamp sends to a point: straight from it, and by way of the walls.
    struct Arrival {
        Vector3 towardsLamp, direct, scattered;
    };

    std::vector<Source> SourcesFor(const Room& room) const;
    std::vector<Arrival> Arrivals(Vector3 point, const Room& room, const std::vector<Source>& sources) const;
    /// From 0, shut in, to 1, open.
    float Openness(Vector3 point, Vector3 normal) const;
    Vector3 Shade(const std::vector<Arrival>& arrivals, Vector3 normal, float openness) const;

    const Plan& plan;
    Occluders occluders;
};

}  // namespace nf::bake
