// A floor plan, read from content/plans: rooms, the openings between them, what stands in them, and named places.
#pragma once

#include "bake/models/Library.h"
#include "bake/rooms/Markers.h"

namespace nf::bake {

/// Rooms are drawn on their walls' centre lines; each builds its own half of every wall.
inline constexpr float kHalfWall = 0.1f;
/// The width and height of a door that the plan gives no size of its own: the doors' leaves are made to fill it.
inline constexpr Vector2 kDoorSize{1.3f, 2.3f};

struct Coating {
    std::string material;  ///< Empty for none.
    Color tint;
};

/// A strip of wall, from the band below it up to `top`.
struct Band {
    Coating coating;
    float top = 0;
    float relief = 0;  ///< How far it stands out, as skirting does.
};

struct Style {
    float height = 3;
    float cell = 0.5f;  ///< The distance between the points of a wall or floor that light is baked for.
    Color trim;         ///< Of door and window frames.
    Coating floor, ceiling;
    std::vector<Band> bands;
};

struct Opening {
    enum class Kind { Arch, Door, Window };

    Kind kind;
    Vector3 foot;  ///< The middle of its lower edge, on the wall's centre line.
    Quaternion facing;
    Vector2 size;
};

struct Room {
    std::string name;
    Style style;
    Bounds bounds;
    int area = 0;  ///< Of the navigation mesh.
    std::vector<Opening> openings;
    /// In the plan's space. Its solids are obstacles, while `grounds` are walked on.
    Assembly contents;
    std::vector<Matrix> grounds;
    /// Openings in the floor, in the plan's x and z, which go on through the ceiling of the room below: the way down
    /// a flight of stairs to the storey beneath.
    std::vector<Rect> wells;
};

/// A template that the plan places: something that moves, flickers or sounds.
struct PlacedObject {
    std::string name, source;
    Marker place;
};

struct Plan {
    /// Reads "plans/<name>.plan". The rooms come furnished, but without their shells: see Architecture.h.
    static Plan Read(const std::string& name, Job& job, Library& library);

    Color fogColor{0, 0, 0};
    Vector2 fog;  ///< Where it starts and ends.
    Color ambient{0.2f, 0.2f, 0.2f};
    std::vector<Room> rooms;
    /// Each storey's floor level and the navigation area of its walkable ground, in the order the plan gives them.
    std::vector<std::pair<float, int>> storeys;
    Markers markers;
    std::vector<PlacedObject> objects;
};

}  // namespace nf::bake
