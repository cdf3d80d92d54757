#include "bake/rooms/Rooms.h"

#include <cmath>

#include "bake/Bake.h"
#include "bake/models/Shapes.h"
#include "bake/rooms/Architecture.h"
#include "bake/rooms/Illumination.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/scene/Template.h"

namespace nf::bake {
namespace {

/// In cells of the room's style.
constexpr float kLongestEdge = 3;
/// How near a ground must come to a storey's level to stand on it, and how far above a room's own storey the next
/// must be for the room to rise through it: the island's land, a step above its sea, is no storey over the water.
constexpr float kStoreyTolerance = 0.1f, kStoreyHeight = 2.5f;

Json Text(std::string_view text) {
    return Json::String(text);
}

Json Holder(std::string_view name, std::string_view layer, const std::vector<Json>& children) {
    return Json::Map({{"name", Text(name)}, {"layer", Text(layer)}, {"children", Json::Array(children)}});
}

Json Placed(const std::string& name, const Marker& place, std::vector<Json::Member> more = {}) {
    more.insert(more.begin(),
                {{"name", Text(name)}, {"position", ToJson(place.position)}, {"rotation", ToJson(kUp * place.yaw)}});
    return Json::Map(more);
}

void AddColliders(std::vector<Json>& colliders, const Room& room, const std::vector<Matrix>& boxes) {
    for (const Matrix& box : boxes) {
        const glm::mat3 axes(box);
        const Vector3 size{glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
        colliders.push_back(Json::Map({{"name", Text(fmt::format("{} {}", room.name, colliders.size()))},
                                       {"position", ToJson(Vector3(box[3]))},
                                       {"rotation", ToJson(LookRotation(axes[2], axes[1]))},
                                       {"BoxCollider", Json::Map({{"size", ToJson(size)}})}}));
    }
}

Json RoomMapOf(const Plan& plan) {
    std::vector<std::array<Vector3, 2>> rooms, openings;
    for (const Room& room : plan.rooms) {
        rooms.push_back({room.bounds.min, room.bounds.max});
        for (const Opening& opening : room.openings) {
            const Vector3 half = glm::abs(opening.facing * Vector3(opening.size.x / 2, 0, kHalfWall));
            openings.push_back({opening.foot - half, opening.foot + half + kUp * opening.size.y});
        }
        // A well is an opening through the floor, down past its slab into the room below.
        constexpr float kThroughSlab = 0.4f, kAbove = 0.05f;
        for (const Rect& well : room.wells) {
            const float floor = room.bounds.min.y;
            openings.push_back({Vector3(well.min.x, floor - kThroughSlab, well.min.y),
                                Vector3(well.max.x, floor + kAbove, well.max.y)});
        }
    }
    return Json::Map({{"rooms", ToJson(rooms)}, {"openings", ToJson(openings)}});
}

Json TemplateOf(const Plan& plan, const std::string& path) {
    std::vector<Json> walls, grounds, markers;
    for (const Room& room : plan.rooms) {
        AddColliders(walls, room, room.contents.solids);
        AddColliders(grounds, room, room.grounds);
    }
    for (const auto& [name, marker] : plan.markers) markers.push_back(Placed(name, marker));
    std::vector<Json> children{Holder("Markers", "Default", markers), Holder("Walls", "Wall", walls),
                               Holder("Grounds", "Ground", grounds),
                               Json::Map({{"name", Text("Rooms")}, {"model", Text(path)}})};
    for (const PlacedObject& object : plan.objects) {
        children.push_back(Placed(object.name, object.place, {{"extends", Text(object.source)}}));
    }
    return Json::Map({{"Atmosphere", Json::Map({{"fogColor", ToJson(plan.fogColor)},
                                                {"fogStart", ToJson(plan.fog.x)},
                                                {"fogEnd", ToJson(plan.fog.y)},
                                                {"ambient", ToJson(plan.ambient)}})},
                      {"LightVolume", Json::Map({{"grid", Text(path)}})},
                      {"RoomMap", RoomMapOf(plan)},
                      {"NavSurface", Json::Map({{"mesh", Text(path)}})},
                      {"children", Json::Array(children)}});
}

std::string NavMeshOf(const Plan& plan) {
    std::vector<NavTriangle> triangles;
    const Mesh cube = shapes::Box(Vector3(1));
    // A room that rises through the storeys above its own, as a stairwell does, is walked at each of their levels, and
    // so that a map knows the floor of whoever stands in it, each height there belongs to the storey whose level lies
    // nearest: the upper flight up to a floor is that floor's, and a landing half way between stays with the one below.
    const auto areaAt = [&](const Room& room, float height) {
        int area = room.area;
        float found = room.bounds.min.y;
        for (const auto& [level, storeyArea] : plan.storeys) {
            if (level < room.bounds.min.y + kStoreyHeight) continue;
            const float nearer = std::abs(found - height) - std::abs(level - height);
            if (nearer > kStoreyTolerance || (nearer >= -kStoreyTolerance && level < found)) {
                found = level;
                area = storeyArea;
            }
        }
        return area;
    };
    const auto add = [&](const std::vector<Matrix>& boxes, const Room* room) {
        Mesh mesh;
        for (const Matrix& box : boxes) mesh.Append(cube, box);
        const auto corner = [&](size_t i) { return mesh.vertices[mesh.indices[i]].position; };
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vector3 a = corner(i), b = corner(i + 1), c = corner(i + 2);
            const int area = room ? areaAt(*room, (a.y + b.y + c.y) / 3) : kNotWalkable;
            triangles.push_back({a, b, c, area});
        }
    };
    for (const Room& room : plan.rooms) {
        add(room.grounds, &room);
        add(room.contents.solids, nullptr);
    }
    return BuildNavMesh(triangles);
}

void BakePlan(Job& job, const std::string& name) {
    const std::string path = "Plans/" + name;
    Library library(job);
    Plan plan = Plan::Read(name, job, library);
    AddShells(plan, library);

    const Illumination illumination(plan, library);
    ModelFile model;
    for (const Room& room : plan.rooms) {
        model.nodes.push_back({.name = room.name, .surfaces = room.contents.surfaces, .lit = true});
        for (auto& [material, mesh] : model.nodes.back().surfaces) {
            if (library.MaterialNamed(material).glows) continue;
            Subdivide(mesh, room.style.cell * kLongestEdge);
            illumination.Light(mesh, room);
        }
    }
    WriteModel(job, path, model, library.AllMaterials());
    job.Write(path + std::string(LightGrid::kExtension), illumination.Probes().Encode());
    job.Write(path + ".navmesh", NavMeshOf(plan));
    job.Write(path + std::string(Template::kExtension), TemplateOf(plan, path).Dump());
    WriteMarkers(job, name, plan.markers);
}

}  // namespace

void BakePlans(Bake& bake) {
    for (const std::string& source : bake.List("plans")) {
        bake.Add(source, [name = StemBelow(source, "plans")](Job& job) { BakePlan(job, name); });
    }
}

}  // namespace nf::bake
