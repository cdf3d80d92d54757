// The solids that models are put together from. They have normals but no texture coordinates, Panel() apart.
#pragma once

#include "bake/models/Mesh.h"

namespace nf::bake::shapes {

/// Centred on the origin, with its edges cut back by `bevel`.
Mesh Box(Vector3 size, float bevel = 0);
/// A profile of (radius, y), from bottom to top, turned about the y axis. Open where an end's radius is not 0.
Mesh Lathe(const std::vector<Vector2>& profile, int sides);
/// Centred on the origin, along y, and closed.
Mesh Cylinder(float bottomRadius, float topRadius, float length, int sides);
Mesh Sphere(float radius, int sides);
/// An outline of (x, y), which need not be convex, made `depth` thick about z = 0.
Mesh Extrusion(std::vector<Vector2> outline, float depth, float bevel = 0);
/// A closed rod along a path.
Mesh Tube(const std::vector<Vector3>& path, float radius, int sides);
/// A rectangle about the origin that faces +z and carries a whole picture.
Mesh Panel(Vector2 size);

}  // namespace nf::bake::shapes
