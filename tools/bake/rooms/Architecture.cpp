/*
 * Builds the fixed parts of rooms: floors, ceilings, walls, the linings of openings, stairs and
 * decks. AddShells first gathers the openings of all rooms, then gives each room a Builder, which
 * writes its results into that room. What is seen goes through Coat into `contents.surfaces`, what
 * blocks the way into `contents.solids`, and what is walked on into `grounds`. These are made
 * separately, so a change to one shape usually needs its counterpart changed too. An opening cuts
 * the walls on both of its sides, but only the room that lists it makes the lining.
 */
#include "bake/rooms/Architecture.h"

#include "bake/models/Shapes.h"
#include "bake/textures/Painter.h"

namespace nf::bake {
namespace {

constexpr float kSlab = 0.3f;  ///< The thickness of floors and ceilings.
// The height a step aims for; AddStairs adjusts it to fit a whole number of steps.
constexpr float kRiser = 0.18f;
constexpr float kFrame = 0.09f;
// Edges closer than this count as one, so that rounding leaves no slivers.
constexpr float kTolerance = 0.01f;

// Solids and grounds are placements of a cube of side 1, so the size becomes the scale.
Matrix BoxAt(Vector3 centre, Vector3 size) {
    return ComposeMatrix(centre, {}, size);
}

/// The ends, the marks between them, and enough further points that no step is much longer than `cell`.
std::vector<float> Divide(float from, float to, float cell, std::vector<float> marks = {}) {
    // Marks outside the range or almost at its ends are dropped, so callers may pass those of a
    // whole wall for a part of it.
    std::erase_if(marks, [&](float mark) { return mark < from + kTolerance || mark > to - kTolerance; });
    std::ranges::sort(marks);
    marks.push_back(to);
    std::vector<float> points{from};
    for (const float mark : marks) {
        const float start = points.back();
        if (mark - start < kTolerance) continue;
        // From 0 to 3 with a cell of 1 and a mark at 2.2, this gives 0, 1.1, 2.2 and 3. An
        // infinite cell gives one step between marks.
        const int steps = std::max(1, RoundToInt((mark - start) / cell));
        for (int i = 1; i <= steps; ++i) points.push_back(Lerp(start, mark, static_cast<float>(i) / steps));
    }
    return points;
}

/// A grid in the plane z = 0 that faces +z, less the cells inside the holes.
Mesh Sheet(const std::vector<float>& xs, const std::vector<float>& ys, const std::vector<Rect>& holes = {}) {
    Mesh mesh;
    // The vertex made for each grid point, or -1. Neighbouring cells share their corners, and
    // points that only touch holes get no vertex.
    std::vector<int> made(xs.size() * ys.size(), -1);
    const auto corner = [&](size_t x, size_t y) -> uint32_t {
        int& index = made[y * xs.size() + x];
        if (index < 0) {
            index = std::ssize(mesh.vertices);
            mesh.vertices.push_back({{xs[x], ys[y], 0}, kForward});
        }
        return index;
    };
    for (size_t y = 1; y < ys.size(); ++y) {
        for (size_t x = 1; x < xs.size(); ++x) {
            // The middle speaks for the whole cell, so the grid needs lines along the edges of
            // each hole. Callers see to that by giving the edges to Divide as marks.
            const Vector2 middle = Rect{{xs[x - 1], ys[y - 1]}, {xs[x], ys[y]}}.Center();
            if (std::ranges::any_of(holes, [&](const Rect& hole) { return hole.Contains(middle); })) continue;
            const uint32_t a = corner(x - 1, y - 1), b = corner(x, y - 1), c = corner(x, y), d = corner(x - 1, y);
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
    }
    return mesh;
}

/// `whole` less the holes, in as few rectangles as a grid through the holes' edges gives.
std::vector<Rect> Remainder(const Rect& whole, const std::vector<Rect>& holes) {
    // Edges beyond `whole` are clamped to it, so a hole that lies elsewhere takes nothing away.
    std::vector<float> xs{whole.min.x, whole.max.x}, ys{whole.min.y, whole.max.y};
    for (const Rect& hole : holes) {
        for (const float x : {hole.min.x, hole.max.x}) xs.push_back(std::clamp(x, whole.min.x, whole.max.x));
        for (const float y : {hole.min.y, hole.max.y}) ys.push_back(std::clamp(y, whole.min.y, whole.max.y));
    }
    for (std::vector<float>* marks : {&xs, &ys}) {
        std::ranges::sort(*marks);
        const auto same = [](float a, float b) { return b - a < kTolerance; };
        marks->erase(std::unique(marks->begin(), marks->end(), same), marks->end());
    }
    std::vector<Rect> pieces;
    for (size_t x = 1; x < xs.size(); ++x) {
        // Joins free cells along y until a hole interrupts them. A square of side 4 with a hole
        // from 1 to 2 both ways leaves four pieces: one in the first column, two in the second,
        // one in the third.
        std::optional<Rect> run;
        for (size_t y = 1; y < ys.size(); ++y) {
            const Rect cell{{xs[x - 1], ys[y - 1]}, {xs[x], ys[y]}};
            if (std::ranges::any_of(holes, [&](const Rect& hole) { return hole.Contains(cell.Center()); })) {
                if (run) pieces.push_back(*std::exchange(run, std::nullopt));
            } else if (run) {
                run->max.y = cell.max.y;
            } else {
                run = cell;
            }
        }
        if (run) pieces.push_back(*run);
    }
    return pieces;
}

// Holds only references, so a temporary one will do for a single call; the results live in the
// room.
class Builder {
public:
    Builder(Room& room, const Library& library) : room(room), style(room.style), library(library) {}

    /// `ceilingWells` are the wells of the rooms above, whose ways down come through this one's ceiling.
    void AddShell(const std::vector<Opening>& allOpenings, const std::vector<Rect>& ceilingWells) {
        const Vector3 size = room.bounds.Size(), foot = Flat(room.bounds.Center()) + kUp * room.bounds.min.y;
        // Visible faces stand half a wall inside the room's bounds, which run along the middle of
        // its walls.
        const Vector2 half = Vector2(size.x, size.z) / 2.0f - kHalfWall;
        const Matrix floor = Frame(foot, {-90, 0, 0}), ceiling = Frame(foot + kUp * size.y, {90, 0, 0});
        // A sheet in a frame's own plane, less the wells, which are in the plan's.
        const auto level = [&](float cell, const Matrix& frame, const std::vector<Rect>& wells) {
            std::vector<Rect> holes;
            std::vector<float> xMarks, yMarks;
            const Matrix inverse = glm::inverse(frame);
            for (const Rect& well : wells) {
                const Vector2 a(inverse * Vector4(well.min.x, frame[3].y, well.min.y, 1));
                const Vector2 b(inverse * Vector4(well.max.x, frame[3].y, well.max.y, 1));
                // The frame's turn can reverse an axis, so the lower and upper corners are sorted
                // out anew.
                holes.push_back({glm::min(a, b), glm::max(a, b)});
                xMarks.insert(xMarks.end(), {holes.back().min.x, holes.back().max.x});
                yMarks.insert(yMarks.end(), {holes.back().min.y, holes.back().max.y});
            }
            return Sheet(Divide(-half.x, half.x, cell, xMarks), Divide(-half.y, half.y, cell, yMarks), holes);
        };
        Coat(level(style.cell, floor, room.wells), floor, style.floor);
        // The size of a cell limits how finely values held by vertices can vary, such as the dirt
        // from Coat. The ceiling makes do with a coarser grid.
        Coat(level(style.cell * 1.5f, ceiling, ceilingWells), ceiling, style.ceiling);
        // Unlike the visible sheets, grounds and ceiling solids reach to the middle of the walls,
        // so those of adjoining rooms meet and leave no gap in a doorway.
        const Rect plot{{room.bounds.min.x, room.bounds.min.z}, {room.bounds.max.x, room.bounds.max.z}};
        const auto slab = [](const Rect& piece, float y, float thickness) {
            const Vector2 centre = piece.Center(), extent = piece.max - piece.min;
            return BoxAt({centre.x, y, centre.y}, {extent.x, thickness, extent.y});
        };
        for (const Rect& piece : Remainder(plot, room.wells)) {
            // Centred half a slab down, so that its top is level with the floor.
            room.grounds.push_back(slab(piece, foot.y - kSlab / 2.0f, kSlab));
        }
        // A well's sides are faced down through the slab, so that nothing shows between this floor and the walls of
        // the room below.
        constexpr float kFacing = 0.02f;
        const Rect inside{plot.min + kHalfWall, plot.max - kHalfWall};
        for (const Rect& whole : room.wells) {
            // Trimmed to the wall faces, so that no facing ends up inside a wall.
            const Rect well{glm::max(whole.min, inside.min), glm::min(whole.max, inside.max)};
            const Vector2 middle = well.Center(), extent = well.max - well.min;
            const float y = foot.y - kSlab / 2.0f;
            for (const float side : {-1.0f, 1.0f}) {
                // The facing lies within the well, flush with its edge: in a well 2 wide it is
                // centred 0.99 from the middle and covers 0.98 to 1.
                const Vector3 alongX{middle.x, y, middle.y + side * (extent.y - kFacing) / 2};
                const Vector3 alongZ{middle.x + side * (extent.x - kFacing) / 2, y, middle.y};
                Coat(shapes::Box({extent.x, kSlab, kFacing}), Frame(alongX), style.floor);
                Coat(shapes::Box({kFacing, kSlab, extent.y}), Frame(alongZ), style.floor);
            }
        }
        // Without a material the room has no ceiling: Coat draws nothing, and nothing blocks the
        // way up either.
        if (!style.ceiling.material.empty()) {
            for (const Rect& piece : Remainder(plot, ceilingWells)) {
                room.contents.solids.push_back(slab(piece, foot.y + size.y + kHalfWall / 2, kHalfWall));
            }
        }
        for (int side = 0; side < 4; ++side) {
            // Even sides cross the z axis and are as wide as the room is along x; odd sides are
            // the other way round. The wall is pushed back from the room's middle and faces it.
            const Matrix wall = Frame(foot, kUp * (90.0f * side)) * Frame(kForward * -half[1 - side % 2]);
            AddWall(wall, half[side % 2], allOpenings);
        }
        for (const Opening& opening : room.openings) AddLining(opening);
    }

    /// Textures lie in the plan's space, so that they run on from room to room. Broad patches of dirt hide that they
    /// repeat.
    void Coat(const Mesh& shape, const Matrix& place, const Coating& coating) {
        if (coating.material.empty()) return;
        Mesh mesh;
        // Placed before anything else, because both the texture projection and the dirt read
        // positions in the plan's space.
        mesh.Append(shape, place);
        mesh.ProjectUvs(library.MaterialNamed(coating.material).metres);
        mesh.Tint(coating.tint);
        for (Vertex& vertex : mesh.vertices) {
            const Vector3 p = vertex.position + 1000.0f;
            // Height is mixed into both coordinates. Otherwise the dirt on a wall would not change
            // from bottom to top and would show as upright streaks.
            const float dirt = Noise(Vector2(p.x + p.y * 0.6f, p.z + p.y * 0.4f) * 0.55f, glm::ivec2(4096), 0);
            // Squaring keeps light dirt faint: 0.5 counts as 0.25. The result multiplies the tint
            // already there.
            vertex.color *= Vector4(Lerp(Vector3(1), Vector3(0.7f, 0.68f, 0.62f), dirt * dirt), 1);
        }
        room.contents.surfaces[coating.material].Append(mesh);
    }

    // A pure turn and shift, with angles in degrees. Sheets face +z, so -90 about x makes one face
    // up and 90 makes it face down.
    static Matrix Frame(Vector3 origin, Vector3 angles = {}) {
        return ComposeMatrix(origin, FromEuler(angles), Vector3(1));
    }

private:
    /// In `wall`'s space, the face lies in z = 0, from x = -half to half, and the room is towards +z.
    void AddWall(const Matrix& wall, float half, const std::vector<Opening>& allOpenings) {
        const float height = room.bounds.Size().y;
        std::vector<Rect> holes;
        std::vector<float> xMarks, yMarks;
        for (const Opening& opening : allOpenings) {
            const Vector3 foot = glm::inverse(wall) * Vector4(opening.foot, 1);
            // The face is at z = 0, so the middle of the wall, where openings have their foot, is
            // at -kHalfWall. The rooms on both sides find an opening there, whichever of them
            // lists it.
            if (std::abs(foot.z + kHalfWall) > kTolerance || std::abs(foot.x) > half) continue;
            // Leaves out openings of other storeys in the same line of wall.
            if (foot.y >= height || foot.y + opening.size.y <= 0) continue;
            const Vector2 corner{foot.x - opening.size.x / 2, foot.y};
            holes.push_back({corner, corner + opening.size});
            xMarks.insert(xMarks.end(), {corner.x, holes.back().max.x});
            yMarks.insert(yMarks.end(), {corner.y, holes.back().max.y});
        }
        float bottom = 0;
        for (const Band& band : style.bands) {
            const float top = std::min(band.top, height);
            // Bands are stacked from the floor and have to be listed from low to high. In a room 3
            // high, tops of 1.2 and 9 give bands from 0 to 1.2 and from 1.2 to 3; whatever follows
            // is left out.
            if (top <= bottom) break;
            const std::vector<float> xs = Divide(-half, half, style.cell * (band.relief > 0 ? 2 : 1), xMarks);
            Coat(Sheet(xs, Divide(bottom, top, style.cell * 1.2f, yMarks), holes), wall * Frame(kForward * band.relief),
                 band.coating);
            // A raised band stands away from the wall, and the ledge closes the gap along its top.
            if (band.relief > 0) AddLedge(wall, xs, top, band, holes);
            bottom = top;
        }
        // Reaches half a wall further at each end, so that the solids of adjoining walls meet in
        // the corners. The infinite cell leaves divisions only at the openings.
        AddWallSolids(wall, Divide(-half - kHalfWall, half + kHalfWall, INFINITY, xMarks), holes);
    }

    void AddLedge(const Matrix& wall, const std::vector<float>& xs, float y, const Band& band,
                  std::vector<Rect> holes) {
        // In the ledge's sheet, y is depth, from the band's front at -relief to the wall at 0.
        // Lowering the holes by the ledge's height makes them cover that strip just where an
        // opening passes through it.
        for (Rect& hole : holes) hole = {hole.min - Vector2(0, y), hole.max - Vector2(0, y)};
        Coat(Sheet(xs, {-band.relief, 0}, holes), wall * Frame(kUp * y, {-90, 0, 0}), band.coating);
    }

    /// One box for each stretch between the openings, and for what lies above and below them. Two rooms that share a
    /// wall may each open it over the same stretch, so the openings there may overlap: what is left solid is what
    /// none of them opens.
    void AddWallSolids(const Matrix& wall, const std::vector<float>& xs, const std::vector<Rect>& holes) {
        const float height = room.bounds.Size().y;
        for (size_t i = 1; i < xs.size(); ++i) {
            // The stretches end at the edges of openings, so their middle tells which openings
            // span them.
            const float x = (xs[i - 1] + xs[i]) / 2;
            std::vector<std::pair<float, float>> open;
            for (const Rect& hole : holes) {
                if (x < hole.min.x || x > hole.max.x) continue;
                open.emplace_back(std::max(hole.min.y, 0.0f), std::min(hole.max.y, height));
            }
            // Sorted by their bottoms, so one sweep upwards finds the gaps. Openings from 0 to 2
            // and from 1 to 2.5 in a wall 3 high leave only 2.5 to 3 solid.
            std::ranges::sort(open);
            const auto addSolid = [&](float bottom, float top) {
                const Vector3 size{xs[i] - xs[i - 1], top - bottom, kHalfWall};
                if (size.y < kTolerance) return;
                // Fills this room's half of the wall, behind its face; the other half belongs to
                // the room beyond.
                room.contents.solids.push_back(wall * BoxAt({x, top - size.y / 2, -kHalfWall / 2}, size));
            };
            float solidFrom = 0;
            for (const auto& [bottom, top] : open) {
                if (bottom > solidFrom) addSolid(solidFrom, bottom);
                // An opening may end below one that began before it, so the sweep must not fall
                // back.
                solidFrom = std::max(solidFrom, top);
            }
            addSolid(solidFrom, height);
        }
    }

    /// The faces inside an opening, through the whole wall, and its frame.
    void AddLining(const Opening& opening) {
        const Matrix place = ComposeMatrix(opening.foot, opening.facing, Vector3(1));
        const float half = opening.size.x / 2, height = opening.size.y;
        const std::vector<float> through{-kHalfWall, kHalfWall}, across = Divide(-half, half, style.cell);
        // Bridges the wall's thickness, where the floors of both rooms stop short.
        Coat(Sheet(across, through), place * Frame({}, {-90, 0, 0}), style.floor);
        if (opening.kind == Opening::Kind::Arch) {
            float bottom = 0;
            for (const Band& band : style.bands) {
                // Bands are measured from the room's floor, the jamb from the opening's foot. If
                // the foot is 0.5 up, a band that ends at 1.2 ends at 0.7 here.
                const float top = std::min(band.top - (opening.foot.y - room.bounds.min.y), height);
                if (top <= bottom) continue;
                const Mesh jamb = Sheet(through, Divide(std::exchange(bottom, top), top, style.cell));
                Coat(jamb, place * Frame(kRight * half, kUp * -90.0f), band.coating);
                Coat(jamb, place * Frame(kRight * -half, kUp * 90.0f), band.coating);
                // The band that reaches the top also covers the underside of the arch. Later bands
                // no longer rise above `bottom`, so this happens once.
                if (top == height) Coat(Sheet(across, through), place * Frame(kUp * height, {90, 0, 0}), band.coating);
            }
            return;
        }
        const auto bar = [&](Vector2 centre, Vector2 size, float depth) {
            Coat(shapes::Box({size, depth}), place * Frame({centre, 0}), {"Paint", style.trim});
        };
        // The frame reaches a little into the opening, and so covers the wall's raw edges.
        const float depth = 2 * kHalfWall + 0.08f, edge = kFrame / 2 - kTolerance;
        for (const float side : {-1.0f, 1.0f}) bar({(half + edge) * side, height / 2}, {kFrame, height}, depth);
        const Vector2 beam{2 * (half + kFrame), kFrame};
        // Slightly deeper than the posts, so that their faces do not coincide and flicker where
        // they overlap.
        bar({0, height + edge}, beam, depth + 0.02f);
        if (opening.kind != Opening::Kind::Window) return;
        bar({0, -edge}, beam, depth + 0.06f);
        bar({0, height / 2}, {0.04f, height}, 0.05f);
        Coat(shapes::Panel(opening.size), place * Frame(kUp * height / 2.0f), {"Glass"});
        // AddWallSolids leaves the whole opening free, so a window has to be blocked here.
        room.contents.solids.push_back(place * BoxAt(kUp * height / 2.0f, {opening.size, kHalfWall}));
    }

    Room& room;
    const Style& style;
    const Library& library;
};

}  // namespace

void AddShells(Plan& plan, const Library& library) {
    std::vector<Opening> openings;
    for (const Room& room : plan.rooms) openings.insert(openings.end(), room.openings.begin(), room.openings.end());
    for (Room& room : plan.rooms) {
        std::vector<Rect> ceilingWells;
        // A ceiling meets the floor above, or stops short of it by the floor's slab.
        for (const Room& above : plan.rooms) {
            // The gap is 0 where the bounds touch and kSlab where there is room for the slab. Only
            // heights are compared: wells that are not over this room lie outside its ceiling and
            // cut nothing.
            const float gap = above.bounds.min.y - room.bounds.max.y;
            if (gap < -kTolerance || gap > kSlab + kTolerance) continue;
            ceilingWells.insert(ceilingWells.end(), above.wells.begin(), above.wells.end());
        }
        Builder(room, library).AddShell(openings, ceilingWells);
    }
}

void AddStairs(Room& room, Vector3 size, const Matrix& place, const Coating& coating, const Library& library) {
    // A climb of 3 gives 16.7, so 17 steps of about 0.176 each.
    const int steps = std::max(1, RoundToInt(size.y / kRiser));
    const float rise = size.y / steps, run = size.z / steps;
    for (int i = 1; i <= steps; ++i) {
        // Each step is a box from the floor up to its tread, so no gaps show from the side.
        const Vector3 step{size.x, rise * i, run}, centre{0, step.y / 2, run * (i - 0.5f)};
        Builder(room, library).Coat(shapes::Box(step), place * Builder::Frame(centre), coating);
        // Keeps walkers out from under the ramp.
        if (i > 2) room.contents.solids.push_back(place * BoxAt(centre - kUp * rise, step - kUp * rise * 2.0f));
    }
    const Vector3 slope{0, size.y, size.z};
    const Quaternion tilt = LookRotation(slope);
    // Lowered by half a slab at right angles to the slope, so that the ramp's upper face runs from
    // the foot of the stairs to their top. Walkers follow this ramp, not the separate steps.
    const Vector3 centre = slope / 2.0f - tilt * kUp * kSlab / 2.0f;
    room.grounds.push_back(place * ComposeMatrix(centre, tilt, {size.x, kSlab, glm::length(slope)}));
}

void AddDeck(Room& room, Vector3 size, const Matrix& place, const Coating& coating, const Library& library) {
    // The deck's origin is the middle of its underside, so it is walked on at height `size.y`.
    const Vector3 centre = kUp * size.y / 2.0f;
    Builder(room, library).Coat(shapes::Box(size), place * Builder::Frame(centre), coating);
    room.grounds.push_back(place * BoxAt(centre, size));
}

}  // namespace nf::bake
