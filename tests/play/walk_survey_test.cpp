// Wherever the player can stand in a city, with everything in it built, the way on foot to every pad and every step
// on the way to one leads somewhere: the first leg is one that a body walks, the way ends where the way from the
// spawn ends, and the foot arrow points where the player can walk nearly straight, never across water or a wall.
// The ground that a body can stand on is found from the walking grid's cells and the solids as they stand: cells that
// touch only at a corner are one ground where a body passes between the solids there.
#include "framework/core/price_areas/price_areas.h"
#include "framework/core/zones/zones.h"
#include "framework/world/characters/characters.h"
#include "game/progression/guidance/city_picture.h"
#include "game/progression/guidance/next_goal_pointer.h"
#include "platform/paths/paths.h"
#include "support/played_city_test.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

/// Looks the city up as the way to a goal does.
struct Picture : Injectable {
    void InjectDependencies(Injector& inject) override { picture.InjectDependencies(inject); }
    CityPicture picture;
};

float LengthOf(const Path& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.points.size(); ++i)
        length += glm::length(OnGround(path.points[i] - path.points[i - 1]));
    return length;
}

/// The cells of the ground that a body can walk to from `start`, by their middles.
struct Ground {
    Ground(WalkGrid& grid, Vec3 start) : grid(grid), height(start.y) {
        auto fields = FieldList::Of(grid);
        cell = Require(fields.Find<float>("cell"));
        cells = glm::ivec2(glm::ceil(Require(fields.Find<Vec2>("size")) / cell));
        origin = OnGround(grid.GetTransform().Position()) - Vec2(cells) * cell * 0.5f;
        walkable.resize(static_cast<std::size_t>(cells.x) * static_cast<std::size_t>(cells.y));
        reached.resize(walkable.size());
        for (int y = 0; y < cells.y; ++y) {
            for (int x = 0; x < cells.x; ++x) walkable[Index({x, y})] = grid.IsWalkable(At({x, y}));
        }
        Flood(glm::ivec2(glm::floor((OnGround(start) - origin) / cell)));
    }

    std::size_t Index(glm::ivec2 at) const {
        return (static_cast<std::size_t>(at.y) * static_cast<std::size_t>(cells.x)) + static_cast<std::size_t>(at.x);
    }
    bool Walkable(glm::ivec2 at) const {
        return at.x >= 0 && at.y >= 0 && at.x < cells.x && at.y < cells.y && walkable[Index(at)];
    }
    Vec3 At(glm::ivec2 at) const {
        const Vec2 middle = origin + (Vec2(at) + 0.5f) * cell;
        return {middle.x, height, middle.y};
    }
    /// Walkable, and joined to none of the cells beside it but only to one across a corner.
    bool IsPinched(glm::ivec2 at) const {
        return Walkable(at) && !Walkable(at + glm::ivec2(1, 0)) && !Walkable(at - glm::ivec2(1, 0)) &&
               !Walkable(at + glm::ivec2(0, 1)) && !Walkable(at - glm::ivec2(0, 1));
    }

    void Flood(glm::ivec2 start) {
        std::vector<glm::ivec2> open{start};
        reached[Index(start)] = true;
        while (!open.empty()) {
            const glm::ivec2 at = open.back();
            open.pop_back();
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    const glm::ivec2 next = at + glm::ivec2(dx, dy);
                    if (!Walkable(next) || reached[Index(next)]) continue;
                    if (dx != 0 && dy != 0 && !grid.IsOpenLine(At(at), At(next))) continue;
                    reached[Index(next)] = true;
                    open.push_back(next);
                }
            }
        }
    }

    /// Whether the ground holds the point: its cell is walkable and reached.
    bool Holds(Vec3 point) const {
        const glm::ivec2 at(glm::floor((OnGround(point) - origin) / cell));
        return Walkable(at) && reached[Index(at)];
    }
    /// Whether the walkable cell nearest the point, which a way from it starts in, is of the ground; none near at all
    /// counts as not.
    bool StartsOnIt(Vec3 point) const {
        const Vec2 on = OnGround(point);
        const glm::ivec2 middle(glm::floor((on - origin) / cell));
        constexpr int kNear = 4;
        float best = std::numeric_limits<float>::infinity();
        bool isOfIt = false;
        for (int dy = -kNear; dy <= kNear; ++dy) {
            for (int dx = -kNear; dx <= kNear; ++dx) {
                const glm::ivec2 at = middle + glm::ivec2(dx, dy);
                const float apart = glm::length(OnGround(At(at)) - on);
                if (!Walkable(at) || apart >= best) continue;
                best = apart;
                isOfIt = reached[Index(at)];
            }
        }
        return isOfIt;
    }

    WalkGrid& grid;
    float height = 0, cell = 0;
    glm::ivec2 cells{0};
    Vec2 origin{0};
    std::vector<bool> walkable, reached;
};

/// Where a body stands that the cells' middles do not see: on a lattice finer than the cells, every point that a body
/// walks to from `start` past the solids as they stand, whose cell is not of the ground, as in a strip between two
/// solids narrower than the cells see ground in but not than the body, or pressed against a bank or a rail.
std::vector<Vec3> OffTheCells(const Ground& ground, Vec3 start) {
    WalkGrid& grid = ground.grid;
    const float step = ground.cell / 4;
    const glm::ivec2 points = ground.cells * 4;
    const auto at = [&](glm::ivec2 point) {
        const Vec2 on = ground.origin + (Vec2(point) + 0.5f) * step;
        return Vec3(on.x, ground.height, on.y);
    };
    const auto index = [&](glm::ivec2 point) {
        return (static_cast<std::size_t>(point.y) * static_cast<std::size_t>(points.x)) +
               static_cast<std::size_t>(point.x);
    };
    std::vector<bool> reached(static_cast<std::size_t>(points.x) * static_cast<std::size_t>(points.y));
    const glm::ivec2 first =
        glm::clamp(glm::ivec2(glm::floor((OnGround(start) - ground.origin) / step)), glm::ivec2(0), points - 1);
    std::vector<glm::ivec2> open{first};
    reached[index(first)] = true;
    std::vector<Vec3> off;
    while (!open.empty()) {
        const glm::ivec2 point = open.back();
        open.pop_back();
        // Where the way starts on the ground, a few points stand for the rest; every one in a pocket of its own.
        constexpr int kEvery = 8;
        if (!ground.Holds(at(point)) &&
            (!ground.StartsOnIt(at(point)) || (point.x % kEvery == 0 && point.y % kEvery == 0)))
            off.push_back(at(point));
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const glm::ivec2 next = point + glm::ivec2(dx, dy);
                if (glm::any(glm::lessThan(next, glm::ivec2(0))) || glm::any(glm::greaterThanEqual(next, points)) ||
                    reached[index(next)] || !grid.IsOpenLine(at(point), at(next)))
                    continue;
                reached[index(next)] = true;
                open.push_back(next);
            }
        }
    }
    return off;
}

class WalkSurveyTest : public PlayedCityTest {
protected:
    /// Every pad and every step that the way to one can lead to: spots, piles, machines' exits and entries, stands
    /// and the bench.
    static std::vector<std::pair<std::string, Vec3>> Places() {
        std::vector<std::pair<std::string, Vec3>> places;
        for (const auto& area : Resolve<Zandor::IPriceAreaSystem>().Find([](auto& area) { return area.Visual(); }))
            places.emplace_back(area->ID(), area->Visual()->GetSceneObject().GetTransform().Position());
        Picture look;
        GetScenes().Active().GetContainer().Inject(look);
        auto* pointer = GetScenes().FindComponent<NextGoalPointer>();
        look.picture.Take(Require(FieldList::Of(*pointer).Find<std::vector<std::string>>("toolBenches")));
        const RouteCity& city = look.picture.City();
        for (const auto& spot : city.spots) places.emplace_back(spot.id, spot.at);
        for (const auto& line : city.lines) {
            places.emplace_back(line.exit.id, line.exit.at);
            for (const auto& entry : line.entries) places.emplace_back(entry.id, entry.at);
        }
        for (const auto& store : city.stores) places.emplace_back(store.id, store.at);
        for (const auto& stand : city.stands) places.emplace_back(stand.id, stand.at);
        if (city.bench) places.emplace_back(city.bench->id, city.bench->at);
        return places;
    }

    /// Builds everything in the city, and scans the grid anew.
    void BuildEverything() {
        for (const auto& zone : Resolve<Zandor::IZonesSystem>().GetAllZones())
            zone->SetFastStatus(Zandor::eZoneStatus::BUILT);
        player->Wait(1);
        WalkGrid::ScanAll();
    }

    /// What went wrong from where, to where; and how many cells the ground holds that touch the rest only at a corner,
    /// with the first of them.
    struct Findings {
        std::vector<std::string> faults;
        int standing = 0, offTheCells = 0, pinched = 0;
        std::optional<Vec3> firstPinched;
    };
    static Findings Survey() {
        const Vec3 spawn = Resolve<Zandor::ICharactersSystem>()
                               .Find("MAIN_CHARACTER")
                               ->GetPosition(Zandor::ICharacterPositions::CENTER);
        WalkGrid& grid = Require(WalkGrid::Nearest(spawn));
        const Ground ground(grid, spawn);
        Findings found;
        std::vector<Vec3> standing;
        constexpr int kEvery = 4;
        for (int y = 0; y < ground.cells.y; ++y) {
            for (int x = 0; x < ground.cells.x; ++x) {
                if (!ground.reached[ground.Index({x, y})]) continue;
                const bool pinched = ground.IsPinched({x, y});
                if (pinched && !found.firstPinched) found.firstPinched = ground.At({x, y});
                found.pinched += pinched;
                if (pinched || (x % kEvery == 0 && y % kEvery == 0)) standing.push_back(ground.At({x, y}));
            }
        }
        found.standing = static_cast<int>(standing.size());
        const std::vector<Vec3> off = OffTheCells(ground, spawn);
        found.offTheCells = static_cast<int>(off.size());
        const auto fault = [&](Vec3 from, const std::string& to, const std::string& what) {
            found.faults.push_back(fmt::format("from ({:.2f}, {:.2f}) to {}: {}", from.x, from.z, to, what));
        };
        // The foot arrow may lead straight at a post or the corner of a machine, which a player slides past, or where
        // the way round is hardly longer; but never across water or a wall, or into a rail.
        const auto pointsWhereItWalks = [&](Vec3 from, const std::string& id, Vec3 next) {
            if (grid.IsOpenPastShort(from, next, kSlidRound)) return;
            const Path arrow = grid.FindOpenPath(from, next);
            const Vec3 arrowEnd = grid.FindOpenPath(spawn, next).points.back();
            constexpr float kSlidesPast = 2.5f;
            if (glm::length(OnGround(arrow.points.back() - arrowEnd)) > 0.05f ||
                LengthOf(arrow) > glm::length(OnGround(arrow.points.back() - from)) + kSlidesPast)
                fault(from, id,
                      fmt::format("the foot arrow points at ({:.2f}, {:.2f}), {:.1f} m off and {:.1f} m away on "
                                  "foot, where the way from the spawn ends at ({:.2f}, {:.2f})",
                                  next.x, next.z, glm::length(OnGround(next - from)), LengthOf(arrow), arrowEnd.x,
                                  arrowEnd.z));
        };
        for (const auto& [id, place] : Places()) {
            const Vec3 to(place.x, spawn.y, place.z);
            const Vec3 end = grid.FindOpenPath(spawn, to).points.back();
            for (const Vec3& from : standing) {
                const Path way = grid.FindOpenPath(from, to);
                if (glm::length(OnGround(way.points.back() - end)) > 0.05f) {
                    fault(from, id,
                          fmt::format("the way ends at ({:.2f}, {:.2f}), and from the spawn at ({:.2f}, {:.2f})",
                                      way.points.back().x, way.points.back().z, end.x, end.z));
                    continue;
                }
                if (!grid.IsOpenLine(from, way.points[1]))
                    fault(from, id,
                          fmt::format("no body walks its first leg, to ({:.2f}, {:.2f})", way.points[1].x,
                                      way.points[1].z));
                pointsWhereItWalks(from, id, NextOnFoot(from, to));
            }
            // Where the cells do not see the body, as in a pocket of its own, the way from there starts from the
            // ground about it.
            for (const Vec3& from : off) pointsWhereItWalks(from, id, NextOnFoot(from, to));
        }
        return found;
    }
};

TEST_F(WalkSurveyTest, FromAnywhereOnTheGroundTheWayOnFootLeadsToEveryPadAndStep) {
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(fmt::format("city {}", level));
        if (level > 0) {
            StartDetached(Resolve<CitiesUseCases>().GoToCity(level));
            ASSERT_TRUE(player->WaitUntil([&] { return Resolve<ICitiesSystem>().CurrentCityLevel() == level; }, 60));
            ASSERT_TRUE(player->GetReady(60));
        }
        BuildEverything();
        const Findings found = Survey();
        fmt::print(
            "city {}: {} standing points and {} off the cells, {} cells joined only across a corner{}, {} faults\n",
            level, found.standing, found.offTheCells, found.pinched,
            found.firstPinched ? fmt::format(" (at {:.2f}, {:.2f})", found.firstPinched->x, found.firstPinched->z) : "",
            found.faults.size());
        for (std::size_t i = 0; i < std::min<std::size_t>(found.faults.size(), 8); ++i)
            ADD_FAILURE() << found.faults[i];
        EXPECT_TRUE(found.faults.empty()) << found.faults.size() << " faults";
        // On the island, between a crystal and the slanting shore, the grid's cells touch only at a corner.
        if (level == 3) {
            ASSERT_TRUE(found.firstPinched);
            EXPECT_LT(found.firstPinched->z, -17.5f) << found.firstPinched->x << ", " << found.firstPinched->z;
        }
    }
}

}  // namespace
}  // namespace Norvane::Testing
