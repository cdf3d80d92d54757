// Closed rooms and the openings between them. With it, a camera draws only the rooms that it can see into.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/Frustum.h"
#include "engine/scene/Component.h"

namespace nf {

/// Only drawing asks it: OnBecameVisible() takes no notice of walls.
class RoomMap : public Component {
public:
    /// What one camera sees of the rooms.
    class Sight {
    public:
        Sight(const RoomMap& map, Vector3 eye, const Matrix& worldToClip);

        /// False only for a box whose middle is in a room, and that no chain of openings shows.
        bool MaySee(const Bounds& box) const;
        /// The part of the screen, from -1 to 1, outside which nothing of a box that it may see can show: where the
        /// rooms that hold the box are seen through their openings, or the whole screen for a box whose middle is
        /// outdoors.
        Rect Window(const Bounds& box) const;

    private:
        /// Looks into a space through a part of the screen, and on through its openings.
        void Enter(size_t space, Rect window);
        Frustum Through(Rect window) const;
        Rect Outline(const Bounds& box) const;

        const RoomMap& map;
        const Vector3 origin;
        const Matrix worldToClip;
        /// For each space, the part of the screen, from -1 to 1, that it may show in.
        std::vector<std::optional<Rect>> windows;
    };

    void Describe(Fields& fields) override;

private:
    /// Its least and its greatest corner, from the object's position.
    using Box = std::array<Vector3, 2>;

    struct Link {
        size_t opening, space;
    };

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    std::vector<Box> rooms, openings;

    /// By space. The spaces are the rooms and then the outside, which an opening of only one room leads to.
    std::vector<std::vector<Link>> links;
};

}  // namespace nf
