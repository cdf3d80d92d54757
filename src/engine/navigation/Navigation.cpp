#include "engine/navigation/Navigation.h"

#include "engine/navigation/NavWorld.h"

namespace nf {
namespace {

/// How far off the mesh a path's ends may be: someone against a wall, on a table or in mid-leap still has a path.
constexpr float kEndReach = 2.5f;

}  // namespace

NavPath Navigation::FindPath(Vector3 from, Vector3 to, NavFilter filter) {
    const auto start = NavWorld::Get().Nearest(from, kEndReach, filter);
    if (!start || !IsFinite(to)) return {};
    const auto end = start->mesh->Nearest(to, kEndReach, filter.areaMask);
    return end ? start->mesh->FindPath(start->spot, *end, filter.areaMask) : NavPath();
}

std::optional<NavSample> Navigation::Sample(Vector3 position, float maxDistance, NavFilter filter) {
    const auto found = NavWorld::Get().Nearest(position, maxDistance, filter);
    return found ? std::optional(found->spot.sample) : std::nullopt;
}

}  // namespace nf
