// The surfaces that models are made of. Unless said otherwise, each stands on its origin.
#pragma once

#include <array>
#include <vector>

#include "platform/core/math.h"

namespace Norvane::Engine {

/// Triangles in any winding: their normals tell the outside.
struct Surface {
    struct Point {
        Vec3 position, normal;
        /// On the flat end of a turned or extruded shape, which may have a colour of its own.
        bool onEnd = false;
    };

    void Triangle(const Point& a, const Point& b, const Point& c);
    void Quad(const Point& a, const Point& b, const Point& c, const Point& d);
    void Append(const Surface& other, const Mat4& placement);

    std::vector<std::array<Point, 3>> triangles;
};

namespace Shapes {

using Outline = std::vector<Vec2>;

/// `taper` scales the top's X and Z.
Surface Box(Vec3 size, float bevel, Vec2 taper = Vec2(1));
/// Turns a profile of (radius, height), from the bottom up, about Y. Open ends are closed.
Surface Lathe(const Outline& profile, int sides);
Surface Cylinder(float bottomRadius, float topRadius, float height, float bevel, int sides);
/// Centred.
Surface Sphere(Vec3 radii, int sides);
Surface Dome(Vec3 radii, int sides);
/// Centred, lying flat.
Surface Torus(float radius, float thickness, int sides);
/// A faceted lump that fills about this size.
Surface Rock(Vec3 size, int seed);
/// An outline in X and Y that does not cross itself, reaching half the depth to either side in Z.
Surface Extrusion(Outline outline, float depth, float bevel);
/// An outline in X and Z, raised; without a height, only its top.
Surface Slab(const Outline& outline, float height, float bevel);
/// A flat band with round ends along points in X and Z.
Surface Ribbon(const Outline& points, float width);
/// Straight bars from point to point.
Surface Rod(const std::vector<Vec3>& points, float radius, int sides);
/// Two slopes of overlapping rows under a ridge that runs along Z.
Surface Roof(Vec3 size, int rows, float thickness);

/// Cuts every corner off, that many times over.
Outline Rounded(Outline outline, int times, bool closed);

}  // namespace Shapes

}  // namespace Norvane::Engine
