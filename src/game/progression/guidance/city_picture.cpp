#include "game/progression/guidance/city_picture.h"

#include "framework/core/currencies/currencies.h"
#include "framework/core/zones/zones.h"
#include "framework/world/characters/characters.h"
#include "framework/world/deposits/deposits.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "framework/world/sensors/sensors.h"
#include "game/progression/economy/currencies.h"
#include "game/progression/guidance/next_goal.h"
#include "game/shell/characters/characters.h"
#include "game/shell/farming/farming_spots.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/production/selling.h"
#include "game/shell/production/zones.h"
#include "platform/paths/paths.h"
#include "platform/physics/physics.h"
#include "platform/physics/shape.h"

#include <array>
#include <numbers>

namespace Norvane::Kestro {

namespace {

constexpr std::string_view kPlayerToolPrefix = "PLAYER_";

Transform& SpotRoot(const Zandor::IFarmingSpotController& spot) {
    // Not the look, which shrinks to nothing when the spot is worked out and grows back.
    Transform& look = spot.Visual()->GetTransform();
    auto* root = look.GetObject().GetComponentInParents<FarmingSpotGroupBehaviour>();
    return root ? root->GetTransform() : look;
}

bool IsStanding(const Zandor::IFarmingSpotController& spot) {
    return spot.State() == Zandor::eFarmingSpotState::ACTIVE && spot.Visual() &&
           spot.Visual()->GetTransform().GetObject().IsActiveInHierarchy();
}

template <class T>
bool Update(T& kept, T now) {
    if (kept == now) return false;
    kept = std::move(now);
    return true;
}

}  // namespace

void CityChanges::InjectDependencies(Injector& inject) {
    inject(_spotsSystem, _zonesSystem);
}

void CityChanges::Look() {
    const double now = GetClock().Time();
    if (!_count.Due(now)) return;
    const bool isFirst = !_count.IsAsked();
    _count.After(now, kLookEvery);
    const Census before = std::exchange(_last, Count());
    if (!isFirst && _last != before) changed(before, _last);
}

CityChanges::Census CityChanges::Count() const {
    Census census;
    for (const auto& zone : _zonesSystem->Zones())
        census.builtZones += zone->Model() && zone->Model()->Status() == Zandor::eZoneStatus::BUILT;
    for (const auto& spot : _spotsSystem->Spots()) census.spots += spot->Visual() != nullptr;
    return census;
}

void CityPicture::InjectDependencies(Injector& inject) {
    inject(_spotsSystem, _zonesSystem, _depositsSystem, _charactersSystem, _currenciesSystem, _toolsSystem,
           _toolQueries, _toolPurchases);
    _changes.InjectDependencies(inject);
    _listening = _changes.changed.Connect([this](const CityChanges::Census&, const CityChanges::Census&) {
        _hasChanged = true;
        // What was built rises: it is looked at once more a moment later.
        _again.After(GetClock().Time(), kLookAgainSeconds);
    });
}

void CityPicture::Take(const std::vector<std::string>& benches) {
    _city = {};
    _standRings.clear();
    _benchRing = nullptr;
    _spots.clear();
    _piles.clear();
    _places.clear();
    for (const auto& spot : _spotsSystem->Spots()) {
        if (!spot->Visual()) continue;
        const auto& model = spot->Model();
        Transform& root = SpotRoot(*spot);
        _city.spots.push_back({model.Id(), model.StaticModel().ProductId(), model.StaticModel().ToolType(),
                               root.Position(), IsStanding(*spot), model.StaticModel().FinalProductId()});
        _spots.push_back(spot);
        _places[model.Id()] = &root;
        const std::string& tool = model.StaticModel().ToolType();
        if (std::ranges::find(_city.tools, tool, &RouteCity::Tool::type) == _city.tools.end())
            _city.tools.push_back({tool, fmt::format("{}{}", kPlayerToolPrefix, tool)});
    }
    TakeLines();
    TakeStands(benches);
    Refresh();
    _isTaken = true;
    _hasChanged = false;
}

bool CityPicture::NeedsTaking() {
    _changes.Look();
    if (!_isTaken || std::exchange(_hasChanged, false)) return true;
    if (!_again.IsAsked() || !_again.Due(GetClock().Time())) return false;
    _again.Forget();
    return true;
}

void CityPicture::TakeForNewGoal(const std::vector<std::string>& benches) {
    Take(benches);
    _again.After(GetClock().Time(), kLookAgainSeconds);
}

void CityPicture::TakeLines() {
    for (const auto& zone : _zonesSystem->Zones()) {
        if (zone->Model()->Status() != Zandor::eZoneStatus::BUILT) continue;
        const IZoneConversor* machine = ConversorOf(*zone);
        if (!machine) {
            // A store, whose deposit bears the zone's name.
            if (const auto store = _depositsSystem->Find(zone->Model()->Id()); store && store->VisualDataProvider())
                _city.stores.push_back(PileOf(*store, store->AllowedProducts()));
            continue;
        }
        for (const std::string& exitId : machine->GetExitDeposits()) {
            const auto exit = _depositsSystem->Find(exitId);
            if (!exit || !exit->VisualDataProvider()) continue;
            RouteCity::Line line{PileOf(*exit, exit->AllowedProducts()), {}};
            for (const std::string& entryId : machine->GetEntryDepositsForExitDeposit(exitId)) {
                const auto entry = _depositsSystem->Find(entryId);
                if (entry && entry->VisualDataProvider())
                    line.entries.push_back(PileOf(*entry, entry->AllowedProducts()));
            }
            _city.lines.push_back(std::move(line));
        }
    }
    // Coins wait on the pallets that take nothing else.
    for (const auto& [id, deposit] : _depositsSystem->Deposits()) {
        const auto& takes = deposit->AllowedProducts();
        if (!deposit->AllowAllProducts() && takes.size() == 1 && takes.front() == kMoneyProduct &&
            deposit->VisualDataProvider())
            _city.stores.push_back(PileOf(*deposit, takes));
    }
}

void CityPicture::TakeStands(const std::vector<std::string>& benches) {
    for (const auto* stand : GetScenes().FindComponents<RecyclingSensorEventsEmitter>(Inactive::Include)) {
        Transform& ring = stand->GetTransform();
        const std::string id = ring.GetObject().Path();
        _city.stands.push_back({id, ring.Position(), ring.GetObject().IsActiveInHierarchy()});
        _standRings.emplace_back(&ring);
        _places[id] = &ring;
    }
    for (const std::string& name : benches) {
        const SceneObject* object = GetScenes().FindObject(name);
        const auto* ring =
            object ? object->GetComponentInChildren<Zandor::SensorBehaviour>(Inactive::Include) : nullptr;
        if (!ring) continue;
        const std::string id = ring->GetObject().Path();
        _city.bench = RouteCity::Place{id, ring->GetTransform().Position(), ring->GetObject().IsActiveInHierarchy()};
        _benchRing = &ring->GetTransform();
        _places[id] = &ring->GetTransform();
        break;
    }
}

RouteCity::Pile CityPicture::PileOf(const Zandor::IDepositController& deposit, std::vector<std::string> takes) {
    Transform& place = deposit.VisualDataProvider()->GetDepositTransform();
    _places[deposit.Id()] = &place;
    if (const auto held = _depositsSystem->Find(deposit.Id())) _piles[deposit.Id()] = held;
    return {deposit.Id(), place.Position(), std::move(takes), {}};
}

bool CityPicture::Refresh(RouteCity::Player holdings) {
    bool changed = false;
    for (std::size_t i = 0; i < _spots.size(); ++i) {
        const auto spot = _spots[i].lock();
        changed |= Update(_city.spots[i].isActive, spot && IsStanding(*spot));
    }
    for (RouteCity::Line& line : _city.lines) {
        changed |= RefreshPile(line.exit);
        for (RouteCity::Pile& entry : line.entries) changed |= RefreshPile(entry);
    }
    for (RouteCity::Pile& store : _city.stores) changed |= RefreshPile(store);
    const auto isOpen = [](const Ref<Transform>& ring) { return ring && ring->GetObject().IsActiveInHierarchy(); };
    for (std::size_t i = 0; i < _city.stands.size(); ++i)
        changed |= Update(_city.stands[i].isOpen, isOpen(_standRings[i]));
    if (_city.bench) changed |= Update(_city.bench->isOpen, isOpen(_benchRing));
    changed |= Update(_city.player.stack, std::move(holdings.stack));
    changed |= Update(_city.player.isStackFull, holdings.isStackFull);
    changed |= Update(_city.player.coins, holdings.coins);
    changed |= RefreshTools();
    _city.player.at = PlayerAt();
    return changed;
}

bool CityPicture::RefreshPile(RouteCity::Pile& pile) {
    const auto found = _piles.find(pile.id);
    auto deposit = found == _piles.end() ? nullptr : found->second.lock();
    // A deposit made anew under the same id, as when its zone is rebuilt, is the same pile.
    if (!deposit && (deposit = _depositsSystem->Find(pile.id))) _piles[pile.id] = deposit;
    bool changed = Update(pile.isFull, deposit && deposit->IsFull());
    for (const std::string& product : pile.takes) {
        const int amount = deposit ? deposit->GetAmount(product) : 0;
        const auto held = pile.holds.find(product);
        if ((held == pile.holds.end() ? 0 : held->second) == amount) continue;
        pile.holds[product] = amount;
        changed = true;
    }
    return changed;
}

bool CityPicture::RefreshTools() {
    // The player's stats are found once for each player, as finding them is dear.
    const auto player = _charactersSystem->Find(CharacterConstants::kIdPlayer);
    if (player != _statsOf.lock() || !_stats) {
        _statsOf = player;
        _stats = player ? AsKestroCharacter(*player).Stats() : nullptr;
    }
    const Ref<ICharacterStats>& stats = _stats;
    bool changed = false;
    for (RouteCity::Tool& tool : _city.tools) {
        const bool isOwned = stats && stats->HasPurchasedTool(tool.type);
        changed |= Update(tool.isOwned, isOwned);
        // The way leads to the bench only for a tool that the player lacks: what an owned one costs, which changes with
        // every coin, is neither asked nor a reason to reckon the way again.
        const bool isKnown = !isOwned && _toolsSystem->Find(tool.id) != nullptr;
        changed |= Update(tool.isOnSale, isKnown && _toolQueries->AllRequirementFulfilled(tool.id));
        changed |= Update(tool.canPay, isKnown && _toolPurchases->CanPurchaseLevelUp(tool.id));
    }
    return changed;
}

RouteCity::Player CityPicture::Holdings() const {
    return PlayerHoldings(*_charactersSystem, *_depositsSystem, *_currenciesSystem);
}

Vec3 CityPicture::PlayerAt() const {
    const auto player = _charactersSystem->Find(CharacterConstants::kIdPlayer);
    return player ? player->GetPosition(Zandor::ICharacterPositions::CENTER) : Vec3(0);
}

namespace {

/// Of the way from `corners.front()`, the point at `t` along the leg that ends at `corners[leg]`, or, where the
/// player could not walk straight there for a post or the end of a rail that the way goes round, the furthest point
/// before it that can be; at least the first corner, which the way reaches in a straight line. A player who holds
/// the stick toward it walks round what is in the way rather than into it.
Vec2 InClearLine(WalkGrid& grid, const std::vector<Vec2>& corners, std::size_t leg, float t, float height) {
    const auto lifted = [&](Vec2 point) { return Vec3(point.x, height, point.y); };
    const Vec3 from = lifted(corners.front());
    constexpr float kStepBack = 0.25f;
    for (; leg > 1; --leg, t = 1) {
        const Vec2& start = corners[leg - 1];
        const Vec2 way = corners[leg] - start;
        const float step = kStepBack / std::max(glm::length(way), kStepBack);
        for (; t > 0; t -= step) {
            if (grid.IsOpenLine(from, lifted(start + t * way))) return start + t * way;
        }
    }
    return leg == 1 && t < 1 ? corners.front() + t * (corners[1] - corners.front()) : corners[1];
}

float LengthOf(const std::vector<Vec2>& corners) {
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

/// How far the way strays from the straight line between its ends, at the corner furthest from it.
float StepsAside(const std::vector<Vec2>& corners) {
    if (corners.size() < 3) return 0;
    const Vec2& start = corners.front();
    const Vec2 line = corners.back() - start;
    const float squared = glm::dot(line, line);
    float furthest = 0;
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        const float along = squared > 0 ? std::clamp(glm::dot(corners[i] - start, line) / squared, 0.0f, 1.0f) : 0;
        furthest = std::max(furthest, glm::distance(corners[i], start + along * line));
    }
    return furthest;
}

/// The way round that was taken before, from `from` on to `to`: from the furthest of its corners that can be walked to
/// straight from here, where the rest of it can still be walked; none where it cannot, or it led elsewhere. Where no
/// corner is in a straight line, as when a step aside has the line to the first one graze a post, the way goes on from
/// where it was reckoned last, a step back, which the player has just walked from.
std::optional<std::vector<Vec2>> WayStillOpen(WalkGrid& grid, const std::vector<Vec2>& kept, Vec2 from, Vec2 to,
                                              float height) {
    // A place that walks, as a customer does, takes the way along; one that is somewhere else is another step.
    constexpr float kSameStep = 3;
    if (kept.size() < 3 || glm::distance(kept.back(), to) > kSameStep) return std::nullopt;
    const auto lifted = [&](Vec2 point) { return Vec3(point.x, height, point.y); };
    // As a leg of a way found afresh: over walkable ground, and past the solids as they stand.
    const auto walks = [&](Vec2 start, Vec2 end) {
        return grid.IsWalkableLine(lifted(start), lifted(end)) && grid.IsOpenLine(lifted(start), lifted(end));
    };
    std::vector<Vec2> way(kept.begin(), kept.end() - 1);
    way.push_back(to);
    constexpr float kStepBack = 0.5f;
    const std::size_t first = glm::distance(from, kept.front()) <= kStepBack ? 0 : 1;
    for (std::size_t corner = way.size() - 1; corner-- > first;) {
        if (!walks(from, way[corner])) continue;
        // The grid may have been scanned anew since, as when a bridge is built or a gate closes.
        for (std::size_t i = corner + 1; i < way.size(); ++i) {
            if (!walks(way[i - 1], way[i])) return std::nullopt;
        }
        std::vector<Vec2> left{from};
        left.insert(left.end(), way.begin() + static_cast<std::ptrdiff_t>(corner), way.end());
        return left;
    }
    return std::nullopt;
}

/// Where the way round from `corners.front()` first leaves a circle a couple of steps round the player: toward the next
/// corner while it is further off, and round it as the player comes up to it, without a jump as each corner is passed;
/// and along the last leg where every corner is inside it, as at the near end of a bridge, rather than straight at the
/// step. `to` where the whole way lies inside.
Vec3 AheadOnTheWay(WalkGrid& grid, const std::vector<Vec2>& corners, Vec3 to) {
    constexpr float kAhead = 2;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        if (glm::distance(corners.front(), corners[i]) < kAhead) continue;
        const Vec2 start = corners[i - 1] - corners.front(), leg = corners[i] - corners[i - 1];
        const float a = glm::dot(leg, leg), b = 2 * glm::dot(start, leg), c = glm::dot(start, start) - kAhead * kAhead;
        const float t = a > 0 ? (-b + std::sqrt(std::max(b * b - 4 * a * c, 0.0f))) / (2 * a) : 0;
        const Vec2 ahead = InClearLine(grid, corners, i, std::clamp(t, 0.0f, 1.0f), to.y);
        // Where nothing on the way is in a clear line from the player but what stands at their feet, the way itself
        // still leads on: toward where it leaves the circle, rather than to no point at all.
        // But where that lies past a solid, as for feet squeezed into a slot behind a post, toward the first corner
        // of the way beyond the feet that the body walks to straight: the way out is back as it came in.
        constexpr float kLeast = 1.5f, kAtTheFeet = 1;
        const auto lifted = [&](Vec2 point) { return Vec3(point.x, to.y, point.y); };
        if (glm::distance(corners.front(), ahead) < kLeast) {
            const Vec2 onTheWay = corners[i - 1] + std::clamp(t, 0.0f, 1.0f) * leg;
            if (grid.IsOpenPastShort(lifted(corners.front()), lifted(onTheWay), kSlidRound)) return lifted(onTheWay);
            for (std::size_t j = 1; j < i; ++j) {
                if (glm::distance(corners.front(), corners[j]) > kAtTheFeet) return lifted(corners[j]);
            }
            return lifted(onTheWay);
        }
        return lifted(ahead);
    }
    return to;
}

/// The way from feet in a pocket of the walking grid cut off from the rest, as at the end of a strip between a bank and
/// a bale, too narrow for the grid's cells but not for the body, or pressed against a solid where the grid takes them
/// from the ground nearest them, which may be such a pocket: from there the step lies out of reach, and `partial`
/// would point at the water. From the nearest ground about the feet, outside the pocket, that reaches the step, where
/// there is such: the body came in from there, and walks out the same way. Where the ground nearest the step lies
/// further off than a pocket reaches, the feet stand on ground that reaches it no better.
Path FromTheGroundAbout(WalkGrid& grid, Vec3 from, Vec3 to, Path partial) {
    constexpr float kStep = 0.5f, kFurthest = 3, kSamePocket = 1;
    constexpr int kWays = 16, kMostTries = 4;
    if (!partial.isPartial || partial.points.empty()) return partial;
    const Vec2 nearest = OnGround(partial.points.back());
    if (glm::distance(OnGround(from), nearest) > kFurthest) return partial;
    int tries = 0;
    for (float reach = kStep; reach <= kFurthest; reach += kStep) {
        for (int way = 0; way < kWays; ++way) {
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(way) / kWays;
            const Vec3 ground = from + reach * Vec3(std::cos(angle), 0, std::sin(angle));
            if (glm::distance(OnGround(ground), nearest) < kSamePocket || !grid.IsWalkable(ground)) continue;
            Path path = grid.FindOpenPath(ground, to);
            if (!path.HasError() && !path.isPartial) {
                path.points.insert(path.points.begin(), from);
                return path;
            }
            if (++tries == kMostTries) return partial;
        }
    }
    return partial;
}

}  // namespace

Vec3 NextOnFoot(Vec3 from, Vec3 to, std::vector<Vec2>* kept) {
    std::vector<Vec2> none;
    std::vector<Vec2>& taken = kept ? *kept : none;
    const auto straight = [&] {
        taken.clear();
        return to;
    };
    WalkGrid* grid = WalkGrid::Nearest(from);
    if (!grid) return straight();
    // Beside the step every way leads to it, but for one across water or a wall.
    constexpr float kBeside = 3;
    if (glm::distance(OnGround(from), OnGround(to)) < kBeside && grid->IsOpenLine(from, to)) return straight();
    const Path path = FromTheGroundAbout(*grid, from, to, grid->FindOpenPath(from, to));
    if (path.HasError()) return straight();
    // A step that cannot be walked to is led to as near as the ground goes, never straight across the water.
    if (path.isPartial) to = Vec3(path.points.back().x, to.y, path.points.back().z);
    if (path.points.size() <= 2) return straight();
    std::vector<Vec2> corners;
    for (const Vec3& point : path.points) corners.push_back(OnGround(point));
    // A way round that is hardly longer than the straight line is left to the player, who slides past what is in it;
    // so is the way on once it is, though a way round was taken before: that is no longer one of two ways round. But
    // not past a bank, or anything else that runs on further than a body slides along, as from the bank of a brook
    // with its bridge a few steps aside: walked into, that stops the player.
    // Nor past what the way round steps far aside for, as the middle of a stall's front: walked into squarely, that
    // stops the player as a bank does, though it is short.
    // Whether the player slides past what is in the way is asked only of a way round that is hardly longer, and once.
    constexpr float kRoundabout = 2;
    const auto isHardlyLonger = [](const std::vector<Vec2>& way) {
        return LengthOf(way) - glm::distance(way.front(), way.back()) <= kRoundabout;
    };
    std::optional<bool> slidesPast;
    const auto slides = [&](const std::vector<Vec2>& way) {
        if (StepsAside(way) > kSlidAside) return false;
        if (!slidesPast) slidesPast = grid->IsOpenPastShort(from, to, kSlidRound);
        return *slidesPast;
    };
    if (isHardlyLonger(corners) && slides(corners)) return straight();
    // Of two ways round nearly as long, the one taken stays the way: a step to one side would change which is the
    // shorter, and the arrow would swing from one end of a wall to the other.
    if (auto before = WayStillOpen(*grid, taken, corners.front(), corners.back(), to.y);
        before && LengthOf(corners) > LengthOf(*before) - kClearlyShorter)
        corners = std::move(*before);
    taken = corners;
    if (isHardlyLonger(corners) && slides(corners)) return to;
    return AheadOnTheWay(*grid, corners, to);
}

Vec3 CityPicture::NextOnFoot(Vec3 from, Vec3 to) {
    // Walked again once the player or the place has moved at all, for a corner ahead turns the way quickly; and once
    // the grid has been scanned anew, for what was built or taken down changes the way round.
    constexpr float kMoved = 0.02f;
    WalkGrid* grid = WalkGrid::Nearest(from);
    const std::optional<std::uint64_t> scan = grid ? std::optional(grid->ScanStamp()) : std::nullopt;
    if (_walk.isReckoned && scan == _walk.scan && scan != 0u &&
        glm::distance(OnGround(from), OnGround(_walk.from)) < kMoved &&
        glm::distance(OnGround(to), OnGround(_walk.to)) < kMoved)
        return _walk.next == _walk.to ? to : _walk.next;
    _walk.from = from;
    _walk.to = to;
    _walk.next = Kestro::NextOnFoot(from, to, &_walk.corners);
    _walk.scan = scan;
    _walk.isReckoned = true;
    // Round the step, or to the end of a way toward it that stops short where the ground does, is not round; and what
    // a body slides round is not worth asking of only while the way goes round.
    const Vec2 next = OnGround(_walk.next);
    constexpr float kSameSpot = 0.01f;
    const bool isRound = !_walk.corners.empty() && glm::distance(next, OnGround(to)) > kSameSpot &&
                         glm::distance(next, _walk.corners.back()) > kSameSpot;
    _walk.isRoundALongClump =
        isRound && grid && (StepsAside(_walk.corners) > kSlidAside || !grid->IsOpenPastShort(from, to, kSlidRound));
    if (grid) _walk.next = PastTheRings(*grid, from, to, _walk.next);
    return _walk.next;
}

Vec3 CityPicture::PastTheRings(WalkGrid& grid, Vec3 from, Vec3 to, Vec3 next) const {
    // A stand's ring sells all that is carried to one who walks over it: the way to a step elsewhere passes beside it,
    // clear of a body on its edge, toward where the line from the feet touches it.
    constexpr float kBodyClear = 0.6f;
    const Vec2 feet = OnGround(from), ahead = OnGround(next);
    for (std::size_t i = 0; i < _standRings.size(); ++i) {
        const Transform* ring = _standRings[i].Get();
        const auto* trigger = ring ? ring->GetObject().GetComponent<SphereCollider>() : nullptr;
        if (!trigger || !_city.stands[i].isOpen) continue;
        const Vec2 middle = OnGround(ring->Position());
        const float reach = trigger->Radius() * ring->Scale().x + kBodyClear;
        const Vec2 way = ahead - feet;
        const float along = std::clamp(glm::dot(middle - feet, way) / std::max(glm::dot(way, way), 1e-6f), 0.0f, 1.0f);
        const float apart = glm::distance(feet, middle);
        if (glm::distance(feet + along * way, middle) >= reach || apart <= reach ||
            glm::distance(OnGround(to), middle) <= reach)
            continue;
        // The two points where a line from the feet touches the ring's edge, first the one on the side the way passes.
        const Vec2 out = (feet - middle) / apart, passes = feet + along * way - middle;
        const float turn = std::acos(reach / apart);
        std::array<Vec2, 2> edges{};
        for (std::size_t j = 0; j < edges.size(); ++j) {
            const float angle = j == 0 ? turn : -turn;
            edges[j] = Vec2(out.x * std::cos(angle) - out.y * std::sin(angle),
                            out.x * std::sin(angle) + out.y * std::cos(angle));
        }
        if (glm::dot(edges[1], passes) > glm::dot(edges[0], passes)) std::swap(edges[0], edges[1]);
        // Along the line that touches it, a couple of steps out at least: from the edge of that reach, the point where
        // it touches lies at the feet, where the foot arrow would have nothing to point at.
        constexpr float kAhead = 2;
        for (const Vec2& edge : edges) {
            Vec2 heading = middle + reach * edge - feet;
            if (glm::length(heading) < 1e-3f)
                heading = Vec2(-edge.y, edge.x) * (glm::dot(Vec2(-edge.y, edge.x), way) < 0 ? -1.0f : 1.0f);
            const Vec2 point = feet + glm::normalize(heading) * std::max(glm::length(heading), kAhead);
            const Vec3 beside(point.x, next.y, point.y);
            if (grid.IsOpenLine(from, beside)) return beside;
        }
    }
    return next;
}

Transform* CityPicture::PlaceOf(std::string_view id) const {
    const auto found = _places.find(id);
    return found == _places.end() ? nullptr : found->second.Get();
}

}  // namespace Norvane::Kestro
