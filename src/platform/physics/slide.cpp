#include "platform/physics/slide.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/runtime.h"

namespace Norvane::Engine {

namespace {

/// How near a solid a circle counts as touching it, and how far into one a spot may lie and still be clear of it.
constexpr float kSkin = 0.02f;

/// Puts solids in an order of their own. Pushing out of several in turn can end in a different place for each order,
/// and the order in which colliders are found follows when they were enabled, and what was loaded before.
bool Before(const Shape& a, const Shape& b) {
    const auto key = [](const Shape& shape) {
        return std::array{shape.center.x, shape.center.z, shape.center.y,
                          shape.half.x,   shape.half.z,   shape.half.y,
                          shape.axis.x,   shape.axis.y,   shape.isBox ? 1.0f : 0.0f};
    };
    const auto one = key(a), other = key(b);
    // A total order, so that not even a NaN upsets the sort.
    return std::lexicographical_compare_three_way(one.begin(), one.end(), other.begin(), other.end(),
                                                  [](float x, float y) { return std::strong_order(x, y); }) < 0;
}

/// How far a circle at `start` moves when it tries to move that far, the solids pushing it out on the way.
Vec2 PushedAlong(Vec2 start, float radius, Vec2 move, const std::vector<Shape>& near) {
    // Strides shorter than the radius cannot carry it through a thin wall.
    const int strides = std::clamp(SaturatingCast(2 * glm::length(move) / radius), 0, 1000) + 1;
    Vec2 pushed(0);
    for (int stride = 1; stride <= strides; ++stride) {
        const Vec2 at = start + move * (static_cast<float>(stride) / strides);
        for (int round = 0; round < 4; ++round) {
            for (const Shape& solid : near) pushed += solid.PushOut(at + pushed, radius);
        }
    }
    return move + pushed;
}

/// Whether a circle there touches the box by one of its upright edges, not by a flat side.
bool TouchesAnEdge(const Shape& box, Vec2 at) {
    if (!box.isBox) return false;
    const Vec2 apart = at - OnGround(box.center), across{-box.axis.y, box.axis.x};
    return std::abs(glm::dot(apart, box.axis)) > box.half.x && std::abs(glm::dot(apart, across)) > box.half.z;
}

/// A round solid that stands on an end of the longer sides of a box.
struct EndPost {
    /// Along those sides, out past that end.
    Vec2 outward;
    /// How far beyond the end it reaches.
    float reach;
};

/// Where a round solid at least as thick as a long, thin box stands on the end of its longer sides, as a rail's end
/// post does. None where it stands anywhere else, or where the box is a short filler beside a round solid.
std::optional<EndPost> EndPostOf(const Shape& box, const Shape& post) {
    if (!box.isBox || post.isBox) return std::nullopt;
    const Vec2 across{-box.axis.y, box.axis.x}, apart = OnGround(post.center) - OnGround(box.center);
    const bool longAcross = box.half.z >= box.half.x;
    const Vec2 along = longAcross ? across : box.axis, out = longAcross ? box.axis : across;
    const float half = std::max(box.half.x, box.half.z), depth = std::min(box.half.x, box.half.z);
    if (half < 2 * (depth + post.half.x) || post.half.x < depth - kSkin) return std::nullopt;
    const float at = glm::dot(apart, along), past = std::abs(at) - half;
    if (std::abs(past) > post.half.x || std::abs(glm::dot(apart, out)) > depth + kSkin) return std::nullopt;
    return EndPost{.outward = along * std::copysign(1.0f, at), .reach = past + post.half.x};
}

/// Where that round solid is the post on an end of a box among `near`, and a circle there stands alongside the box,
/// short of the post's middle: the way out of the box's side, which the circle meets there as one with the post.
std::optional<Vec2> SideAtAnEndPost(const Shape& round, Vec2 at, const std::vector<Shape>& near) {
    for (const Shape& box : near) {
        const std::optional<EndPost> post = EndPostOf(box, round);
        if (!post) continue;
        const Vec2 apart = at - OnGround(round.center);
        if (glm::dot(apart, post->outward) >= -kSkin) continue;
        const Vec2 off = apart - glm::dot(apart, post->outward) * post->outward;
        if (glm::length(off) > 1e-4f) return off / glm::length(off);
    }
    return std::nullopt;
}

/// Fills `contacts` with the solids that a circle there touches or nears.
void ContactsOf(Vec2 at, float reach, const std::vector<Shape>& near, std::vector<Contact>& contacts) {
    contacts.clear();
    for (const Shape& solid : near) {
        const Vec2 push = solid.PushOut(at, reach);
        if (push == Vec2(0)) continue;
        const bool edge = TouchesAnEdge(solid, at);
        const std::optional<Vec2> side = solid.isBox ? std::nullopt : SideAtAnEndPost(solid, at, near);
        contacts.push_back({.normal = side.value_or(Normalized(push)),
                            .distance = reach - glm::length(push),
                            .side = solid.isBox && !edge,
                            .edge = edge});
    }
}

/// What is left of a move once the solids that a circle touches have taken away what heads into them: nothing in a
/// corner that it is pressed into. A body pushed along one side into the edge of another that stands out beyond it
/// would otherwise stay pressed against both. An edge that stands out a little beyond a side that it heads into is a
/// step, not a corner: it takes nothing away, the side goes on taking its share until the body is round, and the
/// body slips round the edge as round a post.
Vec2 AlongTheContacts(Vec2 at, float radius, Vec2 move, SlideScratch& scratch) {
    // Of the body's girth, how far an edge may stand out beyond the side and still be a step.
    constexpr float kStep = 0.75f;
    const std::vector<Shape>& near = scratch.near;
    std::vector<Contact>&touched = scratch.touched, &sides = scratch.sides;
    std::vector<Vec2>& normals = scratch.normals;
    ContactsOf(at, radius + kSkin, near, touched);
    normals.clear();
    sides.clear();
    if (std::ranges::any_of(touched, &Contact::edge)) ContactsOf(at, 2 * radius, near, sides);
    for (const Contact& contact : touched) {
        const auto side = std::ranges::find_if(sides, [&](const Contact& side) {
            const float standsOut = side.distance - contact.distance * glm::dot(side.normal, contact.normal);
            return side.side && glm::dot(move, side.normal) < 0 && glm::dot(side.normal, contact.normal) > 0 &&
                   standsOut > -kSkin && standsOut < kStep * radius;
        });
        if (!contact.edge || side == sides.end()) {
            normals.push_back(contact.normal);
        } else if (std::ranges::find(normals, side->normal) == normals.end()) {
            normals.push_back(side->normal);
        }
    }
    Vec2 left = move;
    for (std::size_t round = 0; round <= normals.size() && round < 4; ++round) {
        const Vec2* deepest = nullptr;
        float most = -1e-6f;
        for (const Vec2& normal : normals) {
            if (const float into = glm::dot(left, normal); into < most) most = into, deepest = &normal;
        }
        if (!deepest) return glm::dot(left, move) > 0 ? left : Vec2(0);
        left -= most * *deepest;
    }
    return Vec2(0);
}

/// Whether that round solid is the post on an end of a box that stands among `near`, from where a body there that
/// heads `along` its rim would go round it on the inside, back alongside the box, though `move` leans back along the
/// box so little that it would slip round the end: it goes round the outside instead.
bool RoundTheInside(const Shape& round, Vec2 at, Vec2 move, Vec2 along, const std::vector<Shape>& near) {
    return std::ranges::any_of(near, [&](const Shape& box) {
        const std::optional<EndPost> post = EndPostOf(box, round);
        return post && glm::dot(at - OnGround(round.center), post->outward) < -kSkin &&
               glm::dot(along, post->outward) < 0 &&
               -glm::dot(move, post->outward) <= 0.5f * kSlipSpeed * glm::length(move);
    });
}

/// The way along the rim of a box that a circle whose middle lies `apart` from the box's, touching it where `push`
/// pushes it out, slips round an end of the side that faces across the box's axis where `facesAcross`, or else along
/// it: the end that the move leans toward, or else the other if it leans only a little, of those near enough with
/// nothing standing beyond them. None where neither is, or where the move does not head into that side.
std::optional<Vec2> SlipRoundSide(const Shape& box, Vec2 apart, bool facesAcross, float radius, Vec2 move, Vec2 push,
                                  const std::vector<Shape>& near) {
    const Vec2 across{-box.axis.y, box.axis.x}, along = facesAcross ? box.axis : across;
    const Vec2 out =
        (facesAcross ? across : box.axis) * (glm::dot(apart, facesAcross ? across : box.axis) < 0 ? -1.0f : 1.0f);
    const float half = facesAcross ? box.half.x : box.half.z, depth = facesAcross ? box.half.z : box.half.x;
    if (glm::dot(move, out) >= 0) return std::nullopt;
    const float standsAt = glm::dot(apart, along), lean = glm::dot(move, along);
    const float first = FirstSlipWay(lean, standsAt, glm::length(move));
    for (const float way : {first, -first}) {
        // Against the lean only where it leans so little that it would slide along the side at under half the slip,
        // or where it is already round the end, at the corner.
        const float toEnd = half - way * standsAt;
        if (toEnd > SlipReach(2 * half, radius, way == first) ||
            (way * lean < 0 && toEnd > 0 && std::abs(lean) > 0.5f * kSlipSpeed * glm::length(move)))
            continue;
        // Where it would be halfway round the end, and round the post that stands on it.
        const float post = PostOnTheEnd(box, along, way, near);
        const Vec2 beyond = OnGround(box.center) + along * (way * (half + post + radius)) + out * depth;
        const bool blocked = std::ranges::any_of(near, [&](const Shape& solid) {
            return &solid != &box && solid.PushOut(beyond, radius - kSkin) != Vec2(0);
        });
        if (blocked) continue;
        const Vec2 normal = Normalized(push), rim{-normal.y, normal.x};
        return glm::dot(rim, along) * way > 0 ? rim : -rim;
    }
    return std::nullopt;
}

/// The way along the rim of a box that a circle there, pushed by `move` into it, slips round an end of the side that it
/// stands before, or at a corner of either side that meets there, the one that the move heads into the most first. None
/// where it touches the box where another solid meets it.
std::optional<Vec2> SlipRound(const Shape& box, Vec2 at, float radius, Vec2 move, const std::vector<Shape>& near) {
    if (!box.isBox) return std::nullopt;
    // Held off the side by the post that stands out from it on an end, it is at the side still, short of the far rim of
    // the post.
    float reach = radius + kSkin;
    for (const Shape& solid : near) {
        const std::optional<EndPost> post = EndPostOf(box, solid);
        if (post && glm::dot(at - OnGround(solid.center), post->outward) < solid.half.x &&
            solid.PushOut(at, radius + kSkin) != Vec2(0))
            reach = std::max(reach, radius + kSkin + solid.half.x - std::min(box.half.x, box.half.z));
    }
    const Vec2 push = box.PushOut(at, reach);
    if (push == Vec2(0) || glm::dot(move, push) >= 0) return std::nullopt;
    // Where another solid covers the spot that it touches, the two are one, and it is their joint that it meets.
    const Vec2 touches = at - Normalized(push) * (reach - glm::length(push));
    if (std::ranges::any_of(near, [&](const Shape& solid) {
            return &solid != &box && !EndPostOf(box, solid) && solid.PushOut(touches, kSkin) != Vec2(0);
        }))
        return std::nullopt;
    const Vec2 across{-box.axis.y, box.axis.x}, apart = at - OnGround(box.center);
    // How far beyond each pair of sides it stands: beyond those across the axis, and those along it.
    const Vec2 beyond = glm::abs(Vec2(glm::dot(apart, box.axis), glm::dot(apart, across))) - OnGround(box.half);
    const bool acrossFirst = std::abs(glm::dot(move, across)) >= std::abs(glm::dot(move, box.axis));
    for (const bool facesAcross : {acrossFirst, !acrossFirst}) {
        if ((facesAcross ? beyond.y : beyond.x) <= 0) continue;
        if (auto way = SlipRoundSide(box, apart, facesAcross, radius, move, push, near)) return way;
    }
    return std::nullopt;
}

/// Fills `found` with the solids that stand in the way of a body with that solid collider, within `reach` of its
/// middle at `start`, in an order of their own. The solids below `body` move with it.
void SolidsNear(const Transform& body, const Shape& shape, Vec2 start, float reach, std::vector<Shape>& found) {
    found.clear();
    // With the slack of the test below.
    const float slack = 1e-3f + 1e-5f * std::max({std::abs(start.x), std::abs(start.y), reach});
    GetModule<PhysicsWorld>().ForEachSolidNear(
        start - reach - slack, start + reach + slack, [&](const Collider& collider, const Shape& solid) {
            const Vec2 gap = glm::abs(OnGround(solid.center) - start) - solid.Reach();
            if (std::max(gap.x, gap.y) > reach) return;
            if (solid.Top() <= shape.Bottom() + kStepHeight || solid.Bottom() >= shape.Top()) return;
            if (!collider.GetTransform().IsUnder(body)) found.push_back(solid);
        });
    std::ranges::sort(found, Before);
}

/// Slid along a side that it heads into nearly head-on, too slowly to be called moving, a body slips round an end of
/// it instead, where one is near. What stands beyond an end is looked for as far off as the farthest end that it may
/// slip round.
Vec2 SlippedRound(const Transform& body, const Shape& shape, Vec2 move, Vec2 moved, SlideScratch& scratch) {
    const float distance = glm::length(move), radius = std::max({shape.half.x, shape.half.z, 0.01f});
    if (glm::length(moved) >= kSlipSpeed * distance) return moved;
    const Vec2 start = OnGround(shape.center);
    std::vector<Shape>& near = scratch.around;
    SolidsNear(body, shape, start, distance + (2 * kSlipNarrow + 3) * radius, near);
    for (const Shape& solid : near) {
        const std::optional<Vec2> way = SlipRound(solid, start, radius, move, near);
        if (!way) continue;
        const Vec2 slipped = PushedAlong(start, radius, *way * (kSlipSpeed * distance), near);
        if (glm::length(slipped) > glm::length(moved)) moved = slipped;
    }
    return moved;
}

/// Where the round solids that a circle at `start` touches, once it has moved `moved` of `move`, let it go: the nearest
/// that it heads into turns the whole move along its rim, if that gets it further.
Vec2 TurnedByRoundSolids(Vec2 start, float radius, Vec2 move, Vec2 moved, const std::vector<Shape>& near) {
    constexpr float kTouching = 1e-3f;
    std::optional<Vec2> normal;
    const Shape* met = nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    for (const Shape& solid : near) {
        if (solid.isBox) continue;
        const Vec2 away = start + moved - OnGround(solid.center);
        const float apart = glm::length(away), gap = apart - solid.half.x - radius;
        if (apart <= 0 || gap > kTouching || gap >= nearest || glm::dot(move, away) >= 0) continue;
        nearest = gap;
        normal = away / apart;
        met = &solid;
    }
    if (!normal) return moved;
    const float distance = glm::length(move);
    Vec2 along = move - glm::dot(move, *normal) * *normal;
    // Straight at its middle, it goes round by the left.
    if (glm::length(along) < distance * 1e-3f) along = {-normal->y, normal->x};
    if (RoundTheInside(*met, start + moved, move, along, near)) along = -along;
    const Vec2 turned = PushedAlong(start, radius, Normalized(along) * distance, near);
    return glm::length(turned) > glm::length(moved) ? turned : moved;
}

}  // namespace

float PostOnTheEnd(const Shape& box, Vec2 along, float way, const std::vector<Shape>& near) {
    float most = 0;
    for (const Shape& solid : near) {
        const std::optional<EndPost> post = EndPostOf(box, solid);
        if (post && glm::dot(post->outward, along) * way > 0.99f) most = std::max(most, post->reach);
    }
    return most;
}

Vec2 Slide(const Transform& body, const Shape& shape, Vec2 move) {
    const float radius = std::max({shape.half.x, shape.half.z, 0.01f}), distance = glm::length(move);
    const Vec2 start = OnGround(shape.center);
    SlideScratch& scratch = GetModule<PhysicsWorld>().Scratch();
    std::vector<Shape>& near = scratch.near;
    SolidsNear(body, shape, start, distance + 3 * radius, near);

    Vec2 moved = PushedAlong(start, radius, move, near);
    if (distance <= 0) return moved;
    // Pressed against the sides that it touches, it goes the way that they leave it, if it gets further that way:
    // pushed straight into a side and the edge of a step beside it, it would only shake where it stands.
    std::optional<Vec2> faster;
    if (const Vec2 along = AlongTheContacts(start, radius, move, scratch); along != Vec2(0) && along != move) {
        const Vec2 way = Normalized(along);
        if (const float share = SlideShare(glm::length(along) / distance); share > 0) faster = way * (distance * share);
        if (const Vec2 slid = PushedAlong(start, radius, along, near); glm::dot(slid, way) > glm::dot(moved, way))
            moved = slid;
    }
    const Vec2 slid = moved;
    moved = TurnedByRoundSolids(start, radius, move, SlippedRound(body, shape, move, moved, scratch), near);
    // Where it only slid along them, slipping round no end and turned by no round solid, it slides as fast as
    // `SlideShare` has it.
    if (!faster || moved != slid) return moved;
    const Vec2 way = Normalized(*faster), sped = PushedAlong(start, radius, *faster, near);
    return glm::dot(sped, way) > glm::dot(moved, way) ? sped : moved;
}

}  // namespace Norvane::Engine
