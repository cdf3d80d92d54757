// Turns each floor plan into the template "Plans/Name", with its model, colliders, light grid and navigation mesh.
#pragma once

namespace nf::bake {

class Bake;

void BakePlans(Bake& bake);

}  // namespace nf::bake
