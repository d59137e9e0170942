/*
 * Builds triangle surfaces from a few shared steps. Turn sweeps one edge of a profile about Y,
 * Fill covers a flat outline, and Quad and Triangle turn the results into faces; the larger shapes
 * call these or join finished shapes through Append. Degenerate faces are allowed on purpose,
 * because Surface::Triangle drops them, so zero bevels, cone tips and poles need no code of their
 * own. Winding is not kept consistent, and the normals say which side is out. Functions share no
 * state and return a new Surface by value.
 */
#include "platform/render/shapes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <numbers>
#include <numeric>

#include "platform/core/random.h"

namespace Norvane::Engine {
namespace {

using Point = Surface::Point;
using Shapes::Outline;

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
// Edges that bend by less than about 50 degrees are shaded as one curve.
constexpr float kSmoothCosine = 0.64f;

// Twice the signed area of the triangle from the origin to a and b: positive where b lies
// anticlockwise from a.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The unit normal on the right hand of travel. On an anticlockwise outline that is outward: the
// bottom edge from (0, 0) to (1, 0) gives (0, -1). On a profile of (radius, height) that goes up,
// it points away from the axis.
Vec2 RightOf(Vec2 from, Vec2 to) {
    return Normalized(Vec2(to.y - from.y, from.x - to.x));
}

// The sum does not depend on the order of its two normals, so two edges that blend at a shared
// corner arrive at the same normal there and no crease shows. A bend of 45 degrees has a cosine of
// 0.71 and is smoothed; one of 60 degrees has 0.5 and stays sharp.
Vec2 Blended(Vec2 normal, Vec2 neighbour) {
    return glm::dot(normal, neighbour) > kSmoothCosine ? Normalized(normal + neighbour) : normal;
}

/// The offset that moves both edges of a corner out by one.
Vec2 Mitre(Vec2 before, Vec2 after) {
    // Takes unit normals. For a right angle, (1, 0) and (0, 1) give (1, 1) / 1, which is one unit
    // out from both edges. The floor of 0.3 stops the point of a very sharp corner from running
    // off to infinity, as the divisor nears zero when an edge doubles back.
    return (before + after) / std::max(1 + glm::dot(before, after), 0.3f);
}

Mat4 Translation(Vec3 offset) {
    return glm::translate(Mat4(1), offset);
}

Surface Placed(const Surface& surface, const Mat4& placement) {
    Surface placed;
    placed.Append(surface, placement);
    return placed;
}

// The sum is twice the signed area of the outline, and just its sign matters here. Fill and the
// outward normals of RightOf both depend on this direction.
void MakeAnticlockwise(Outline& outline) {
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) area += Cross(outline[i], outline[(i + 1) % outline.size()]);
    if (area < 0) std::ranges::reverse(outline);
}

/// Fills an anticlockwise outline at that Z by cutting off one convex, empty corner after another.
void Fill(Surface& surface, Outline outline, float z, float facing) {
    const auto point = [&](Vec2 at) { return Point{{at, z}, {0, 0, facing}, true}; };
    for (std::size_t i = 0, refused = 0; outline.size() >= 3;) {
        // The outline shrinks inside the loop, so the index is wrapped afresh each time. After a
        // cut, the corner that moved into place i is passed over by the increment, which spreads
        // the cuts round the outline instead of making one long fan.
        const std::size_t count = outline.size();
        i %= count;
        const Vec2 a = outline[(i + count - 1) % count], b = outline[i], c = outline[(i + 1) % count];
        const auto inside = [&](Vec2 p) {
            // The triangle's own corners are left out by value, so a repeated point does not block
            // a cut. A point exactly on an edge counts as inside.
            return p != a && p != b && p != c && Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 &&
                   Cross(a - c, p - c) >= 0;
        };
        // An outline that crosses itself may have no such corner left.
        if (refused >= count || (Cross(b - a, c - b) >= 0 && std::ranges::none_of(outline, inside))) {
            // A corner on a straight line may be cut too; Triangle then drops the flat face and
            // the outline simply loses that point.
            surface.Triangle(point(a), point(b), point(c));
            outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(i));
            refused = 0;
        } else {
            // Counts the corners refused in a row. Once a whole round has been refused the next
            // corner is cut regardless, so the loop ends for every outline.
            ++refused;
        }
        ++i;
    }
}

// A point of a profile as (radius, height), with its normal in that same plane.
struct ProfilePoint {
    Vec2 at, normal;
};

// Makes one quad per side. `side % sides` gives the last column the very angle of the first, so
// the seam closes exactly. The added half step turns flat sides towards the axes: with 4 sides the
// corners stand at 45, 135, 225 and 315 degrees.
void Turn(Surface& surface, ProfilePoint from, ProfilePoint to, int sides, bool onEnd = false) {
    const auto point = [&](const ProfilePoint& p, int side) {
        const float angle = kTurn * (static_cast<float>(side % sides) + 0.5f) / static_cast<float>(sides);
        const Vec3 out{std::sin(angle), 0, std::cos(angle)};
        return Point{out * p.at.x + kUp * p.at.y, out * p.normal.x + kUp * p.normal.y, onEnd};
    };
    for (int side = 0; side < sides; ++side) {
        surface.Quad(point(from, side), point(from, side + 1), point(to, side + 1), point(to, side));
    }
}

// A disc is a band whose inner edge has radius zero. Half of each quad collapses there and is
// dropped, which leaves one triangle per side.
void CloseEnd(Surface& surface, Vec2 rim, float facing, int sides) {
    Turn(surface, {rim, {0, facing}}, {{0, rim.y}, {0, facing}}, sides, true);
}

/// Turns the arc of a circle round `centre` between two angles, given in turns from the horizontal.
Surface TurnedArc(Vec2 centre, float radius, float from, float to, int steps, int sides) {
    // On a circle the normal is the direction from its centre, so neighbouring steps agree on it
    // and the arc is shaded round. From -0.25 to 0.25 runs from the lowest point through the
    // outermost to the highest.
    const auto point = [&](int step) {
        const float angle = kTurn * Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps));
        const Vec2 normal{std::cos(angle), std::sin(angle)};
        return ProfilePoint{centre + normal * radius, normal};
    };
    Surface surface;
    for (int step = 0; step < steps; ++step) Turn(surface, point(step), point(step + 1), sides);
    return surface;
}

// Takes an outline's X and Y to X and Z, and its depth to the height.
const Mat4 kLaidFlat{1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1};

}  // namespace

void Surface::Triangle(const Point& a, const Point& b, const Point& c) {
    // The cross product is twice the area, so this compares four times the squared area. Legs of
    // 0.001 at a right angle give 1e-12 and pass; legs of 0.0005 give about 6e-14 and are dropped.
    // The test sees sizes before any placement, and Append does not repeat it.
    if (SquaredLength(glm::cross(b.position - a.position, c.position - a.position)) > 1e-13f) {
        triangles.push_back({a, b, c});
    }
}

// Corners go round the edge in order, as the quad is split from a to c.
void Surface::Quad(const Point& a, const Point& b, const Point& c, const Point& d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void Surface::Append(const Surface& other, const Mat4& placement) {
    // The inverse transpose keeps normals at right angles to a surface that is scaled unevenly,
    // and keeps them outward when it is mirrored. A placement that flattens an axis to zero has no
    // inverse, so it must not be used here.
    const glm::mat3 forNormals = glm::transpose(glm::inverse(glm::mat3(placement)));
    // Works on a copy of each triangle, so `other` stays as it was. It must be a different surface
    // from this one, since pushing may move the storage being walked.
    for (auto triangle : other.triangles) {
        for (Point& point : triangle) {
            point.position = placement * Vec4(point.position, 1);
            point.normal = Normalized(forNormals * point.normal);
        }
        triangles.push_back(triangle);
    }
}

// Each face keeps its own normal right up to the bevel, which makes one flat cut look like a rounded edge.
Surface Shapes::Box(Vec3 size, float bevel, Vec2 taper) {
    const Vec3 half = size / 2.0f;
    // Leaves at least a tenth of the half size on each axis, so the faces never shrink to nothing
    // or turn inside out.
    bevel = std::min({bevel, half.x * 0.9f, half.y * 0.9f, half.z * 0.9f});
    const auto point = [&](Vec3 corner, int face) {
        // `corner` holds a sign per axis. The point is pulled in by the bevel on all three, then
        // pushed back out along its own face, so a box corner becomes three points. With size 2
        // and bevel 0.1, corner (1, 1, 1) on the X face is (1, 0.9, 0.9) before it is lifted by 1
        // to stand on the origin.
        Point p{corner * (half - bevel), Vec3(0)};
        p.position[face] = corner[face] * half[face];
        p.normal[face] = corner[face];
        p.position.y += half.y;
        const Vec2 narrowing = Lerp(Vec2(1), taper, p.position.y / size.y);
        p.position *= Vec3(narrowing.x, 1, narrowing.y);
        // Leans the side normals up to match the taper. With size 2 and a taper of 0.5 a wall
        // moves in by 0.5 over a height of 2, so its normal rises by 0.25 for each 1 outward.
        // `face / 2` takes X to the first taper and Z to the second.
        if (face != 1) p.normal = Normalized(p.normal + kUp * ((1 - taper[face / 2]) * half[face] / size.y));
        p.onEnd = face == 1;
        return p;
    };
    Surface surface;
    // Each axis adds its two faces and the four bevel strips it shares with the next axis, so
    // three rounds give 6 faces and 12 strips.
    for (int u = 0; u < 3; ++u) {
        const int v = (u + 1) % 3, w = (u + 2) % 3;
        const auto at = [&](float a, float b, float c, int face) {
            Vec3 corner;
            corner[u] = a, corner[v] = b, corner[w] = c;
            return point(corner, face);
        };
        for (const float a : {-1.0f, 1.0f}) {
            surface.Quad(at(a, -1, -1, u), at(a, 1, -1, u), at(a, 1, 1, u), at(a, -1, 1, u));
            for (const float b : {-1.0f, 1.0f}) {
                surface.Quad(at(a, b, -1, u), at(a, b, 1, u), at(a, b, 1, v), at(a, b, -1, v));
                // The eight corner triangles touch all three axes, so they are added in the first
                // round alone.
                if (u != 0) continue;
                for (const float c : {-1.0f, 1.0f}) surface.Triangle(at(a, b, c, u), at(a, b, c, v), at(a, b, c, w));
            }
        }
    }
    return surface;
}

Surface Shapes::Lathe(const Outline& profile, int sides) {
    const auto normal = [&](std::size_t segment) { return RightOf(profile[segment], profile[segment + 1]); };
    Surface surface;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vec2 own = normal(i);
        // Each end of a segment is blended with the neighbour on that side; the first and last
        // ends have none and keep their own normal.
        Turn(surface, {profile[i], i > 0 ? Blended(own, normal(i - 1)) : own},
             {profile[i + 1], i + 2 < profile.size() ? Blended(own, normal(i + 1)) : own}, sides);
    }
    // A profile that ends where it began is a closed ring and has no ends to close. Where an end
    // already lies on the axis, the disc has no area and vanishes.
    if (profile.front() != profile.back()) {
        CloseEnd(surface, profile.front(), -1, sides);
        CloseEnd(surface, profile.back(), 1, sides);
    }
    return surface;
}

Surface Shapes::Cylinder(float bottomRadius, float topRadius, float height, float bevel, int sides) {
    // Foot and head each take at most 45% of the height, so they cannot pass one another. The
    // height must be above zero, as it is divided by below.
    bevel = std::min(bevel, height * 0.45f);
    const Vec2 wall = RightOf({bottomRadius, 0}, {topRadius, height});
    // Half the radius is a second limit, which lets a radius of zero make a cone: its bevel
    // becomes zero and the strips there collapse.
    const float low = std::min(bevel, bottomRadius / 2), high = std::min(bevel, topRadius / 2);
    // The foot lies on the sloping wall at the height of the bevel. With radius 1, height 2 and
    // bevel 0.1 it is (1, 0.1), and the bottom rim is (0.9, 0).
    const ProfilePoint foot{{Lerp(bottomRadius, topRadius, low / height), low}, wall};
    const ProfilePoint head{{Lerp(topRadius, bottomRadius, high / height), height - high}, wall};
    const ProfilePoint bottom{{foot.at.x - low, 0}, {0, -1}}, top{{head.at.x - high, height}, {0, 1}};
    Surface surface;
    CloseEnd(surface, bottom.at, -1, sides);
    Turn(surface, bottom, foot, sides);
    Turn(surface, foot, head, sides);
    Turn(surface, head, top, sides);
    CloseEnd(surface, top.at, 1, sides);
    return surface;
}

Surface Shapes::Sphere(Vec3 radii, int sides) {
    // About three steps up for five sides round, so 10 sides get 6 steps. The unit sphere is
    // stretched afterwards, and Append corrects the normals for that.
    return Placed(TurnedArc({0, 0}, 1, -0.25f, 0.25f, std::max(2, (sides * 3 + 2) / 5), sides),
                  glm::scale(Mat4(1), radii));
}

Surface Shapes::Dome(Vec3 radii, int sides) {
    Surface surface = TurnedArc({0, 0}, 1, 0, 0.25f, std::max(2, sides / 3), sides);
    CloseEnd(surface, {1, 0}, -1, sides);
    return Placed(surface, glm::scale(Mat4(1), radii));
}

Surface Shapes::Torus(float radius, float thickness, int sides) {
    // Turns a whole circle that stands `radius` away from the axis. `thickness` is the radius of
    // the tube, so the ring is twice that high.
    return TurnedArc({radius, 0}, thickness, 0, 1, sides < 10 ? 4 : 6, sides);
}

Surface Shapes::Rock(Vec3 size, int seed) {
    constexpr int kSides = 7;
    const Outline profile{{0, 0}, {0.40f, 0}, {0.52f, 0.36f}, {0.38f, 0.80f}, {0, 1}};
    // The generator is local, so a seed gives the same rock each time. Adding, removing or
    // reordering the draws below changes the rocks of all seeds.
    Random random(static_cast<std::uint64_t>(seed) * 977 + 5);
    std::vector<std::array<Point, kSides>> rings(profile.size());
    for (std::size_t ring = 0; ring < rings.size(); ++ring) {
        for (int side = 0; side < kSides; ++side) {
            // Half a side of offset per ring staggers the corners. Neighbours differ by 1 and
            // shift by at most 0.2 each, so they stay at least 0.6 apart and in order.
            const float step = static_cast<float>(side) + 0.5f * static_cast<float>(ring) + random.Range(-0.2f, 0.2f);
            const float radius = profile[ring].x * random.Range(0.82f, 1.12f);
            // The rings of radius zero keep their exact height, so their points meet in one tip.
            // The ranges also keep the rings in order: the third reaches at most 0.414 and the
            // fourth starts at 0.68.
            const float height = profile[ring].y * (radius > 0 ? random.Range(0.85f, 1.15f) : 1);
            const Vec3 at{std::sin(kTurn * step / kSides) * radius, height, std::cos(kTurn * step / kSides) * radius};
            rings[ring][side] = {at * size, Normalized((at - kUp * 0.4f) / size)};
        }
    }
    Surface surface;
    for (std::size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        for (int side = 0; side < kSides; ++side) {
            const int next = (side + 1) % kSides;
            surface.Quad(rings[ring][next], rings[ring + 1][next], rings[ring + 1][side], rings[ring][side]);
        }
    }
    return surface;
}

Surface Shapes::Extrusion(Outline outline, float depth, float bevel) {
    MakeAnticlockwise(outline);
    bevel = std::min(bevel, depth * 0.45f);
    const std::size_t count = outline.size();
    const auto normal = [&](std::size_t edge) { return RightOf(outline[edge % count], outline[(edge + 1) % count]); };
    Outline face;
    // The end face is the outline moved in by the bevel. Corner (1, 1) of a square with bevel 0.1
    // becomes (0.9, 0.9). Adding `count` before taking one keeps the unsigned index from wrapping
    // at the first corner.
    for (std::size_t i = 0; i < count; ++i)
        face.push_back(outline[i] - Mitre(normal(i + count - 1), normal(i)) * bevel);

    Surface surface;
    const float wall = depth / 2 - bevel;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t next = (i + 1) % count;
        const Vec3 first{Blended(normal(i), normal(i + count - 1)), 0}, second{Blended(normal(i), normal(next)), 0};
        const auto from = [&](float side) { return Point{{outline[i], side * wall}, first}; };
        const auto to = [&](float side) { return Point{{outline[next], side * wall}, second}; };
        surface.Quad(from(-1), to(-1), to(1), from(1));
        // The bevel runs from the wall's edge to the inset rim, and its normals from the wall's to
        // the end's, so it shades as a rounded edge.
        for (const float side : {-1.0f, 1.0f}) {
            const auto rim = [&](std::size_t at) { return Point{{face[at], side * depth / 2}, kForward * side}; };
            surface.Quad(from(side), to(side), rim(next), rim(i));
        }
    }
    for (const float side : {-1.0f, 1.0f}) Fill(surface, face, side * depth / 2, side);
    return surface;
}

Surface Shapes::Slab(const Outline& outline, float height, float bevel) {
    // An extrusion is centred on its depth, so it is laid flat first and then raised by half the
    // height.
    if (height > 0) return Placed(Extrusion(outline, height, bevel), Translation(kUp * (height / 2)) * kLaidFlat);
    Outline top = outline;
    MakeAnticlockwise(top);
    Surface surface;
    // Facing 1 is +Z here, which laying flat turns into up.
    Fill(surface, top, 0, 1);
    return Placed(surface, kLaidFlat);
}

Surface Shapes::Ribbon(const Outline& points, float width) {
    const auto point = [](Vec2 at) { return Point{{at.x, 0, at.y}, kUp}; };
    const auto across = [&](std::size_t i) {
        // These are the segments that arrive at point i and leave it. At either end both are the
        // same one, and the mitre is then its plain normal. At least two points are needed.
        const std::size_t before = i > 0 ? i - 1 : 0, after = std::min(i, points.size() - 2);
        return Mitre(RightOf(points[before], points[before + 1]), RightOf(points[after], points[after + 1])) * width /
               2.0f;
    };
    Surface surface;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        surface.Quad(point(points[i] - across(i)), point(points[i] + across(i)), point(points[i + 1] + across(i + 1)),
                     point(points[i + 1] - across(i + 1)));
    }
    constexpr int kEndSteps = 8;
    for (const std::size_t end : {std::size_t{0}, points.size() - 1}) {
        // `out` is `side` turned a quarter, which points along the band at its last point and is
        // flipped to point back at its first.
        const Vec2 side = across(end), out = Vec2(-side.y, side.x) * (end == 0 ? -1.0f : 1.0f);
        const auto rim = [&](int step) {
            const float angle = kTurn / 2 * static_cast<float>(step) / kEndSteps;
            return point(points[end] + side * std::cos(angle) + out * std::sin(angle));
        };
        // A fan over half a circle, from one edge of the band through `out` to the other.
        for (int step = 1; step < kEndSteps; ++step) surface.Triangle(rim(0), rim(step), rim(step + 1));
    }
    return surface;
}

Surface Shapes::Rod(const std::vector<Vec3>& points, float radius, int sides) {
    Surface surface;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const float length = glm::distance(points[i], points[i + 1]);
        // Repeated points have no direction to normalise and no length for the cylinder.
        if (length <= 0) continue;
        const Vec3 along = (points[i + 1] - points[i]) / length;
        // The helper axis must not be nearly parallel to the bar, or the cross product would
        // shrink towards zero.
        const Vec3 side = Normalized(glm::cross(along, std::abs(along.z) < 0.9f ? kForward : kRight));
        // The bar's direction becomes Y, the axis that Cylinder stands on, with its foot at the
        // first point.
        const Mat4 placement{Vec4(side, 0), Vec4(along, 0), Vec4(glm::cross(side, along), 0), Vec4(points[i], 1)};
        surface.Append(Cylinder(radius, radius, length, 0, sides), placement);
        // A ball at each inner point fills the gap that opens where two bars meet at an angle.
        if (i > 0) surface.Append(Sphere(Vec3(radius), sides), placement);
    }
    return surface;
}

Surface Shapes::Roof(Vec3 size, int rows, float thickness) {
    const Vec2 eave{size.x / 2, 0}, ridge{0, size.y};
    const float rowLength = glm::distance(eave, ridge) / static_cast<float>(rows);
    // `lift` tilts a board a little less than the slope, which raises its lower edge over the row
    // below. A single row has nothing to overlap and lies flat on the slope. At least one row is
    // needed.
    const float pitch = std::atan2(size.y, eave.x), lift = rows > 1 ? std::atan2(thickness * 0.7f, rowLength) : 0;
    Surface slope;
    for (int row = 0; row < rows; ++row) {
        const Vec2 middle = Lerp(eave, ridge, (static_cast<float>(row) + 0.5f) / static_cast<float>(rows));
        // The extra 12% of length makes the rows overlap. Odd rows are slightly shorter along Z,
        // so neighbouring ends do not lie in the same plane.
        Surface board =
            Box({rowLength * 1.12f, thickness, size.z - 0.02f * static_cast<float>(row % 2)}, thickness / 3);
        for (auto& triangle : board.triangles) {
            // The end flag marks every second row here, so that those rows can take the other
            // colour.
            for (Point& point : triangle) point.onEnd = row % 2 == 1;
        }
        slope.Append(board, glm::rotate(Translation({middle, 0}), lift - pitch, kForward));
    }
    Surface surface = slope;
    surface.Append(slope, glm::scale(Mat4(1), {-1, 1, 1}));
    surface.Append(Box({thickness * 2.4f, thickness * 1.7f, size.z + thickness}, thickness * 0.55f),
                   Translation(kUp * (size.y - thickness * 0.2f)));
    return surface;
}

Outline Shapes::Rounded(Outline outline, int times, bool closed) {
    for (; times > 0; --times) {
        Outline cut;
        if (!closed) cut.push_back(outline.front());
        // An open outline has one edge fewer than points, while a closed one also cuts the edge
        // from last to first.
        for (std::size_t i = 0; i + (closed ? 0 : 1) < outline.size(); ++i) {
            // The edge from (0, 0) to (4, 0) leaves (1, 0) and (3, 0). A closed square thus goes
            // from 4 points to 8, then 16; an open line also keeps its two ends.
            for (const float t : {0.25f, 0.75f}) cut.push_back(Lerp(outline[i], outline[(i + 1) % outline.size()], t));
        }
        if (!closed) cut.push_back(outline.back());
        outline = std::move(cut);
    }
    return outline;
}

}  // namespace Norvane::Engine
