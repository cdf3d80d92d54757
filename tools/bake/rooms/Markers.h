// The named places of a floor plan: its rooms, openings and spots. Levels use them in place of coordinates.
#pragma once

#include <map>
#include <string>

#include "engine/core/Fields.h"

namespace nf::bake {

class Job;

struct Marker {
    void Describe(Fields& fields);

    Vector3 position;  ///< For a room or an opening, the middle of its floor.
    float yaw = 0;     ///< An opening faces into the room that declares it.
    Vector3 size;      ///< Of a room or an opening; zero for a spot.
};

using Markers = std::map<std::string, Marker>;

void WriteMarkers(Job& job, const std::string& plan, const Markers& markers);
/// For the steps that follow the plans'.
Markers ReadMarkers(Job& job, const std::string& plan);

/// Turns every "marker": "Plan/Name" in a template into a position and a rotation. An object's own position and
/// rotation then count from the marker.
Json PlaceAtMarkers(const Json& tree, Job& job);

}  // namespace nf::bake
