/*
 * Finds the parts of the screen in which each room can show, by going from the rooms that hold the
 * eye through one opening after another and narrowing the window at each. OnCreated() links the
 * spaces once. A Sight is then made for one eye and matrix, and its windows, left empty for spaces
 * not reached, answer MaySee() and Window(). Boxes are shifted by the object's position alone,
 * without its rotation.
 */
#include "engine/render/RoomMap.h"

#include "engine/render/RenderScene.h"
#include "engine/scene/Transform.h"

namespace nf {
namespace {

constexpr Rect kWholeScreen{Vector2(-1), Vector2(1)};
/// Metres by which something may reach into the next room, as a door's frame does, and not count as being in it.
constexpr float kOverhang = 0.3f;

Bounds Place(const std::array<Vector3, 2>& box, Vector3 origin = {}) {
    return {box[0] + origin, box[1] + origin};
}

}  // namespace

void RoomMap::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("rooms", rooms);
    fields.Required("openings", openings);
}

void RoomMap::OnCreated() {
    const size_t outside = rooms.size();
    // The extra last entry is the outside; windows has the same size, so windows.back() is the
    // outside's.
    links.resize(rooms.size() + 1);
    for (size_t opening = 0; opening < openings.size(); ++opening) {
        std::vector<size_t> joined;
        for (size_t room = 0; room < rooms.size(); ++room) {
            if (Overlap(Place(rooms[room]), Place(openings[opening]))) joined.push_back(room);
        }
        // An opening that touches two rooms or more links each of them to the others, and one that
        // touches none links nothing.
        if (joined.size() == 1) joined.push_back(outside);
        for (const size_t from : joined) {
            for (const size_t to : joined) {
                if (from != to) links[from].push_back({opening, to});
            }
        }
    }
}

void RoomMap::OnEnabled() {
    RenderScene::Get().roomMaps.emplace_back(this);
}

void RoomMap::OnDisabled() {
    std::erase(RenderScene::Get().roomMaps, this);
}

RoomMap::Sight::Sight(const RoomMap& map, Vector3 eye, const Matrix& worldToClip)
    : map(map), origin(map.GetTransform().Position()), worldToClip(worldToClip), windows(map.links.size()) {
    bool indoors = false;
    for (size_t room = 0; room < map.rooms.size(); ++room) {
        if (!Place(map.rooms[room], origin).Contains(eye)) continue;
        indoors = true;
        Enter(room, kWholeScreen);
    }
    // From outside, the rooms' own walls and roofs may show.
    if (!indoors || windows.back()) std::ranges::fill(windows, kWholeScreen);
}

// A space reached a second time takes the rectangle around both windows, and is walked again only
// if that is larger than before. This ends the recursion where rooms form a loop, and on the way
// back through the same opening.
void RoomMap::Sight::Enter(size_t space, Rect window) {
    if (const auto& known = windows[space]) {
        window = {glm::min(window.min, known->min), glm::max(window.max, known->max)};
        if (window == *known) return;
    }
    windows[space] = window;
    const Frustum frustum = Through(window);
    for (const Link& link : map.links[space]) {
        const Bounds gap = Place(map.openings[link.opening], origin);
        const Bounds framed{gap.min - kOverhang, gap.max + kOverhang};
        if (!frustum.Touches(framed)) continue;
        const Rect outline = Outline(framed);
        const Rect narrowed{glm::max(window.min, outline.min), glm::min(window.max, outline.max)};
        // A window without area stops here, which also keeps Through() from dividing by a size of
        // zero.
        if (narrowed.min.x < narrowed.max.x && narrowed.min.y < narrowed.max.y) Enter(link.space, narrowed);
    }
}

Frustum RoomMap::Sight::Through(Rect window) const {
    // Stretches the window over the whole screen: for one from 0 to 1 the zoom is 2 and the shift
    // -1, so 0 goes to -1 and 1 stays at 1. The frustum's sides then pass through the window's
    // edges.
    const Vector2 zoom = 2.0f / window.Size();
    return Frustum(ComposeMatrix({-window.Center() * zoom, 0}, {}, {zoom, 1}) * worldToClip);
}

Rect RoomMap::Sight::Outline(const Bounds& box) const {
    // Starts inside out, so that the first corner sets both ends.
    Rect outline{kWholeScreen.max, kWholeScreen.min};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the number pick the corner: 5 is the greatest x, the least y and the
        // greatest z.
        const Vector3 point = box.min + box.Size() * Vector3(corner & 1, corner >> 1 & 1, corner >> 2);
        const Vector4 clip = worldToClip * Vector4(point, 1);
        // A corner level with the eye or behind it has no place on the screen, so the outline
        // falls back to the largest one.
        if (!(clip.w > 0)) return kWholeScreen;
        outline = {glm::min(outline.min, Vector2(clip) / clip.w), glm::max(outline.max, Vector2(clip) / clip.w)};
    }
    return outline;
}

bool RoomMap::Sight::MaySee(const Bounds& box) const {
    const Vector3 centre = box.Center();
    // The box shrinks by the overhang on each side, but not past its middle: 0 to 2 becomes 0.3 to
    // 1.7, while 0 to 0.4 becomes the point 0.2.
    const Bounds core{glm::min(box.min + kOverhang, centre), glm::max(box.max - kOverhang, centre)};
    bool indoors = false;
    for (size_t room = 0; room < map.rooms.size(); ++room) {
        const Bounds walls = Place(map.rooms[room], origin);
        if (!Overlap(walls, core)) continue;
        // The core decides which rooms count, but the whole box is tested against the view.
        if (windows[room] && Through(*windows[room]).Touches(box)) return true;
        indoors |= walls.Contains(centre);
    }
    return !indoors;
}

Rect RoomMap::Sight::Window(const Bounds& box) const {
    // As for MaySee(), what reaches less than an overhang into a room, as a door's frame does, is not in it: the
    // openings are framed by as much.
    const Vector3 centre = box.Center();
    const Bounds core{glm::min(box.min + kOverhang, centre), glm::max(box.max - kOverhang, centre)};
    // What lies in a room shows only through the part of the screen that the room is seen in, and what lies outdoors
    // only through the outside's.
    std::optional<Rect> seen;
    const auto show = [&](const std::optional<Rect>& window) {
        if (!window) return;
        seen = seen ? Rect{glm::min(seen->min, window->min), glm::max(seen->max, window->max)} : *window;
    };
    bool indoors = false, enclosed = false;
    for (size_t room = 0; room < map.rooms.size(); ++room) {
        const Bounds walls = Place(map.rooms[room], origin);
        if (!Overlap(walls, core)) continue;
        indoors |= walls.Contains(centre);
        // A box across two rooms is enclosed by neither, so the outside's window is added to
        // theirs.
        enclosed |= walls.Contains(core.min) && walls.Contains(core.max);
        show(windows[room]);
    }
    if (!enclosed) show(windows.back());
    return indoors && seen ? *seen : kWholeScreen;
}

}  // namespace nf
