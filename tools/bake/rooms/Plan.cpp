/*
 * Turns the text of a plan into a Plan, choosing by a line's word what to do with it. The shared
 * styles go through the same Reader before the plan does, because a room looks its style up at
 * once and fails if it is not there yet. The order of lines within a plan counts as well: a storey
 * sets the level and navigation area of the rooms after it. A room's child lines then furnish it,
 * mostly from anchors on its walls, before it joins the plan.
 */
#include "bake/rooms/Plan.h"

#include "bake/Bake.h"
#include "bake/rooms/Architecture.h"
#include "engine/core/Random.h"

namespace nf::bake {
namespace {

constexpr const char* kStylesFile = "styles.txt";
constexpr Vector2 kWindowSize{2, 1.2f};

Matrix Placement(Vector3 position, float yaw) {
    return ComposeMatrix(position, AngleAxis(yaw, kUp), Vector3(1));
}

Marker MarkerAt(const Matrix& placement, Vector3 size = {}) {
    // Reads the yaw back from where the placement's forward axis points: turned by 90 it is (1, 0,
    // 0), and atan2(1, 0) is 90. Results run from -180 to 180, so 270 comes out as -90. The
    // rounding below drops the noise that the sines leave.
    const float yaw = std::atan2(placement[2].x, placement[2].z) * kRadToDeg;
    return {placement[3], std::round(yaw * 1000) / 1000, size};
}

/// What a line's `at` and `turn` count from: the points on walls that it names, facing into the room, or else the
/// room's south-west corner.
std::vector<Matrix> AnchorsOf(const Line& line, const Room& room) {
    const auto [min, max] = room.bounds;
    std::vector<Matrix> anchors;
    const auto add = [&](const char* wall, Vector3 start, Vector3 along, float yaw) {
        if (!line.Find(wall)) return;
        for (const float distance : line.Need(wall).Numbers()) {
            if (distance < 0 || distance > glm::dot(max - min, along))
                Fail("{}={} is outside the room", wall, distance);
            // Moves the anchor from the wall's centre line to its inner face. In a room from x = 2
            // to x = 8, a distance of 1.5 along the south wall gives x = 3.5, and a z that is 0.1
            // more than the room's lowest.
            anchors.push_back(Placement(start + along * distance, yaw) * Placement(kForward * kHalfWall, 0));
        }
    };
    add("south", min, kRight, 0);
    add("west", min, kForward, 90);
    add("north", {min.x, min.y, max.z}, kRight, 180);
    add("east", {max.x, min.y, min.z}, kForward, 270);
    if (anchors.empty()) anchors.push_back(Placement(min, 0));
    return anchors;
}

Matrix PlaceOf(const Line& line, const Room& room) {
    const std::vector<Matrix> anchors = AnchorsOf(line, room);
    if (anchors.size() > 1) Fail("a {} is in one place only", line.word);
    // The anchor comes first, so `at` is measured in its frame, with z leading away from the wall;
    // `turn` then spins the thing where it stands and does not swing the offset.
    return anchors[0] * Placement(line.Get("at", Vector3()), line.Get("turn", 0.0f));
}

class Reader {
public:
    explicit Reader(Library& library) : library(library) {}

    void ReadFile(Job& job, const std::string& file) {
        for (const Line& line : Line::Parse(job.Read(file), file)) line.Interpret([&] { ReadLine(line); });
    }

    Plan plan;

private:
    void ReadLine(const Line& line) {
        if (line.word == "style") {
            styles[line.At(0).text] = ReadStyle(line);
        } else if (line.word == "air") {
            plan.fogColor = line.At(0).Colour();
            plan.fog = line.At(1).Pair();
            plan.ambient = line.Get("ambient", plan.ambient);
        } else if (line.word == "storey") {
            level = line.At(0).Number();
            area = RoundToInt(line.Get("area", 0.0f));
            plan.storeys.emplace_back(level, area);
        } else if (line.word == "room") {
            ReadRoom(line);
        } else {
            Fail("{} cannot stand here", line.word);
        }
    }

    Style ReadStyle(const Line& line) const {
        Style style;
        style.height = line.Get("height", style.height);
        style.cell = std::max(line.Get("cell", style.cell), 0.1f);
        style.trim = line.Get("trim", style.trim);
        for (const Line& child : line.children) {
            child.Interpret([&] {
                const Coating coating{child.At(0).text, child.At(1).Colour()};
                library.MaterialNamed(coating.material);
                if (child.word == "floor") {
                    style.floor = coating;
                } else if (child.word == "ceiling") {
                    style.ceiling = coating;
                } else if (child.word == "wall") {
                    // Bands keep the order of their lines, from the floor up. One without `to` has
                    // no upper end and covers the rest of the wall.
                    style.bands.push_back({coating, child.Get("to", INFINITY), child.Get("out", 0.0f)});
                } else {
                    Fail("{} cannot stand here", child.word);
                }
            });
        }
        return style;
    }

    void ReadRoom(const Line& line) {
        const auto style = styles.find(line.Need("style").text);
        if (style == styles.end()) Fail("there is no style {}", line.Need("style").text);
        const Vector2 from = line.At(1).Pair(), to = line.At(2).Pair();
        const float top = level + line.Get("height", style->second.height);
        Room room{line.At(0).text, style->second, {{from.x, level, from.y}, {to.x, top, to.y}}, area};
        // Corners in the wrong order are caught here too: from x = 4 to x = 1 the size is -3. The
        // first corner has to be the south-western one.
        if (glm::any(glm::lessThan(room.bounds.Size(), Vector3(0.5f)))) Fail("the room has no space inside");
        for (const Room& other : plan.rooms) {
            // The overlap along each axis, negative where the rooms lie apart. It takes more than
            // the tolerance on all three to fail: neighbours that share a wall's centre line, or a
            // floor at 3 above a ceiling at 3, have 0 on one axis and pass.
            const Vector3 shared =
                glm::min(room.bounds.max, other.bounds.max) - glm::max(room.bounds.min, other.bounds.min);
            if (glm::all(glm::greaterThan(shared, Vector3(0.01f)))) Fail("the room overlaps {}", other.name);
        }
        AddMarker(room.name, {Flat(room.bounds.Center()) + kUp * level, 0, room.bounds.Size()});
        for (const Line& child : line.children) Furnish(room, child);
        plan.rooms.push_back(std::move(room));
    }

    void Furnish(Room& room, const Line& line) {
        using Read = void (Reader::*)(Room&, const Line&);
        static const std::map<std::string, Read> kReaders{
            {"arch", &Reader::ReadOpening}, {"door", &Reader::ReadOpening},    {"window", &Reader::ReadOpening},
            {"spot", &Reader::ReadSpot},    {"object", &Reader::ReadObject},   {"stairs", &Reader::ReadGround},
            {"deck", &Reader::ReadGround},  {"scatter", &Reader::ReadScatter}, {"well", &Reader::ReadWell},
        };
        if (const auto read = kReaders.find(line.word); read != kReaders.end()) {
            return line.Interpret([&] { (this->*read->second)(room, line); });
        }
        const std::vector<Matrix> anchors = Within(line.Where(), [&] { return AnchorsOf(line, room); });
        Assembly made;
        // The model is built once and copied to each anchor, which is why a line like this may
        // name several places, while those that go through PlaceOf may not.
        library.Add(made, line, "");
        for (const Matrix& anchor : anchors) room.contents.Append(made.Flattened(), anchor);
    }

    void ReadOpening(Room& room, const Line& line) {
        using enum Opening::Kind;
        const Opening::Kind kind = line.word == "arch" ? Arch : line.word == "door" ? Door : Window;
        const Vector2 usual = kind == Window ? kWindowSize : kDoorSize;
        const Vector2 size{line.Get("width", usual.x), line.Get("height", usual.y)};
        const float sill = line.Get("sill", kind == Window ? 1.0f : 0.0f);
        // PlaceOf gives a point on the wall's inner face; stepping back by half a wall returns to
        // the centre line, where an opening's foot belongs. A window without a `sill` has its foot
        // 1 above the floor.
        const Matrix place = PlaceOf(line, room) * Placement({0, sill, -kHalfWall}, 0);
        // Needed because AnchorsOf falls back to the room's corner when no wall is named, which
        // does for a spot or an object but not for a hole in a wall.
        if (!line.Find("north") && !line.Find("south") && !line.Find("east") && !line.Find("west")) {
            Fail("an opening needs a wall");
        }
        room.openings.push_back({kind, place[3], glm::quat_cast(place), size});
        if (!line.values.empty()) AddMarker(line.At(0).text, MarkerAt(place, {size, 2 * kHalfWall}));
    }

    /// Two corners, counted from the room's south-west corner, as the room's own are.
    void ReadWell(Room& room, const Line& line) {
        const Vector2 corner{room.bounds.min.x, room.bounds.min.z};
        const Vector2 from = corner + line.At(0).Pair(), to = corner + line.At(1).Pair();
        // Unlike a room's, these corners may come in either order.
        const Rect well{glm::min(from, to), glm::max(from, to)};
        if (glm::any(glm::lessThan(well.max - well.min, Vector2(0.3f)))) Fail("the well is too narrow to go down");
        room.wells.push_back(well);
    }

    void ReadSpot(Room& room, const Line& line) { AddMarker(line.At(0).text, MarkerAt(PlaceOf(line, room))); }

    void ReadObject(Room& room, const Line& line) {
        plan.objects.push_back({line.At(0).text, line.At(1).text, MarkerAt(PlaceOf(line, room))});
    }

    void ReadGround(Room& room, const Line& line) {
        const Coating coating{line.Get("mat", room.style.floor.material), line.Get("tint", room.style.floor.tint)};
        const auto add = line.word == "stairs" ? AddStairs : AddDeck;
        add(room, line.At(0).Triple(), PlaceOf(line, room), coating, library);
    }

    void ReadScatter(Room& room, const Line& line) {
        constexpr float kMargin = 0.6f;
        const Assembly model = library.Model(line.At(0).text).Flattened();
        // Nothing but the input goes into the seed, so baking it again repeats the layout. A room
        // "ab" with 2 surfaces so far, a model name of 4 letters and a count of 10 give (97 + 98 +
        // 2) * 977 + 4 * 131 + 10 = 193003.
        Random random(std::accumulate(room.name.begin(), room.name.end(), room.contents.surfaces.size()) * 977 +
                      line.At(0).text.size() * 131 + line.At(1).Number());
        const Vector3 min = room.bounds.min + kMargin, max = room.bounds.max - kMargin;
        for (int i = 0; i < line.At(1).Number(); ++i) {
            const Vector3 spot{random.Range(min.x, max.x), room.bounds.min.y, random.Range(min.z, max.z)};
            // A spot over a well is given up and not drawn again, so fewer than the number asked
            // for may stand.
            if (std::ranges::any_of(room.wells, [&](const Rect& well) { return well.Contains({spot.x, spot.z}); })) {
                continue;
            }
            room.contents.Append(model, Placement(spot, random.Range(0.0f, 360.0f)));
        }
    }

    void AddMarker(const std::string& name, const Marker& marker) {
        // Rooms, named openings and spots share this one set of names.
        if (!plan.markers.try_emplace(name, marker).second) Fail("the name {} is taken", name);
    }

    Library& library;
    std::map<std::string, Style> styles;
    // Both hold from one `storey` line to the next; rooms before the first get 0 for each.
    float level = 0;
    int area = 0;
};

}  // namespace

Plan Plan::Read(const std::string& name, Job& job, Library& library) {
    Reader reader(library);
    reader.ReadFile(job, kStylesFile);
    reader.ReadFile(job, "plans/" + name + ".plan");
    if (reader.plan.rooms.empty()) Fail("the plan has no rooms");
    return std::move(reader.plan);
}

}  // namespace nf::bake
