// What a person would walk round is solid as far as it is drawn from the ground up to the figure's height, so that the
// figure never stands inside it; a machine's entry keeps the icon of what it takes wherever the player stands; and a
// pack has one name in each language.
#include <array>
#include <deque>

#include "framework/core/price_areas/price_areas.h"
#include "framework/world/characters/characters.h"
#include "game/shell/production/deposit_behaviours.h"
#include "game/ui/game/world_widgets.h"
#include "platform/physics/physics.h"
#include "platform/render/model.h"
#include "platform/render/model_renderer.h"
#include "platform/scene/content.h"
#include "platform/text/localization.h"
#include "support/game_test.h"

namespace Norvane::Testing {
namespace {

class WhatIsDrawnTest : public GameTest {};

/// How far what is drawn may stand out of its solid, and the figure's body into what is drawn.
constexpr float kLeeway = 0.05f;
/// A tree's crown hangs over the ground beyond its trunk: below this, only the trunk and the stump are drawn, however
/// the crown sways as it is struck.
constexpr float kTrunkHeight = 0.7f;
/// Drawn lower than this, it is walked over, as a solid is (kStepHeight).
constexpr float kFloor = kStepHeight + 0.01f;
/// Whoever can stand this near what is drawn walks up to it; and what is drawn this near where his body can be stands
/// in his way, while what is drawn farther off, such as a boulder's back beyond the shore, does not.
constexpr float kNear = 0.8f, kInTheWay = 0.4f;
/// The places where the player can stand are found on a grid of this pitch, this far round the middle of the city.
constexpr float kCell = 0.1f, kSpan = 45;

/// A kind of thing that a person walks round, known by the models that draw it: the start of their names.
struct Kind {
    std::string_view name;
    std::array<std::string_view, 6> models;
    /// Only its trunk counts, under a crown that a figure beside it may be drawn behind.
    bool trunk = false;
};

constexpr Kind kKinds[] = {
    {"stall", {"props/stand", "characters/shopkeeper"}},
    {"bench", {"props/bench_tools", "props/bench_player"}},
    {"machine", {"machines/"}},
    {"van", {"props/van"}},
    {"standing customer", {"characters/customer_"}},
    {"tree",
     {"spots/tree", "spots/autumn_tree", "spots/palm", "spots/snowy_pine", "props/palm", "props/round_tree"},
     true},
    {"boulder", {"props/boulder"}},
    {"rock", {"spots/rock", "spots/snowy_rock"}},
    {"fence", {"props/fence", "props/stone_wall", "props/picket_fence"}},
    {"signpost", {"props/signpost", "props/upcoming_sign", "props/mailbox"}},
    {"lamp post", {"props/lamp"}},
    {"barrel", {"props/barrel", "props/pot", "props/crate"}},
    {"yard thing", {"props/haystack", "props/cart", "props/snowman", "props/woodpile", "props/scarecrow"}},
};

const Kind* KindOf(std::string_view model) {
    for (const Kind& kind : kKinds) {
        for (std::string_view start : kind.models) {
            if (!start.empty() && model.starts_with(start)) return &kind;
        }
    }
    return nullptr;
}

/// One of them as it stands in the city: what it draws between the floor and the figure's height, seen from above.
struct Thing {
    const Kind* kind;
    std::string name;
    /// The parts of its triangles in those heights, on the ground.
    std::vector<std::vector<Vec2>> faces;
    Vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
};

/// The part of a triangle between two heights.
std::vector<Vec3> Between(std::vector<Vec3> polygon, float low, float high) {
    const auto keep = [&](float level, float side) {
        std::vector<Vec3> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Vec3& a = polygon[i];
            const Vec3& b = polygon[(i + 1) % polygon.size()];
            const float da = side * (a.y - level), db = side * (b.y - level);
            if (da >= 0) kept.push_back(a);
            if ((da >= 0) != (db >= 0)) kept.push_back(a + (b - a) * (da / (da - db)));
        }
        polygon = std::move(kept);
    };
    keep(low, 1);
    if (!polygon.empty()) keep(high, -1);
    return polygon;
}

/// Adds what a model draws between the floor and `height`, each piece placed in the world by `place`, or left out
/// where that gives nothing.
void AddDrawn(Thing& thing, const Model& model, float height,
              const std::function<std::optional<Mat4>(std::size_t piece)>& place) {
    for (std::size_t piece = 0; piece < model.Pieces().size(); ++piece) {
        const std::optional<Mat4> at = place(piece);
        if (!at) continue;
        for (const Mesh& mesh : model.MeshesOf(piece)) {
            for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                std::vector<Vec3> corners;
                for (std::size_t k = 0; k < 3; ++k) {
                    corners.emplace_back(*at * Vec4(mesh.vertices[mesh.indices[i + k]].position, 1));
                }
                const std::vector<Vec3> part = Between(std::move(corners), kFloor, height);
                if (part.empty()) continue;
                std::vector<Vec2>& face = thing.faces.emplace_back();
                for (const Vec3& point : part) {
                    face.push_back(OnGround(point));
                    thing.low = glm::min(thing.low, face.back()), thing.high = glm::max(thing.high, face.back());
                }
            }
        }
    }
}

float DistanceToSegment(Vec2 point, Vec2 a, Vec2 b) {
    const Vec2 along = b - a;
    const float length = glm::dot(along, along);
    const float t = length > 0 ? std::clamp(glm::dot(point - a, along) / length, 0.0f, 1.0f) : 0.0f;
    return glm::length(point - (a + along * t));
}

/// From a point to a convex polygon on the ground, which may have no area; 0 inside it.
float DistanceToFace(const std::vector<Vec2>& face, Vec2 point) {
    float nearest = std::numeric_limits<float>::max(), area = 0;
    bool left = false, right = false;
    for (std::size_t i = 0; i < face.size(); ++i) {
        const Vec2& a = face[i];
        const Vec2& b = face[(i + 1) % face.size()];
        const float turn = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        left |= turn > 0, right |= turn < 0;
        area += a.x * b.y - b.x * a.y;
        nearest = std::min(nearest, DistanceToSegment(point, a, b));
    }
    return std::abs(area) > 1e-6f && !(left && right) ? 0.0f : nearest;
}

/// From a point on the ground to a solid seen from above; 0 inside it.
float DistanceToSolid(const Shape& solid, Vec2 point) {
    const Vec2 away = point - OnGround(solid.center);
    if (!solid.isBox) return std::max(glm::length(away) - solid.half.x, 0.0f);
    const Vec2 out{std::abs(glm::dot(away, solid.axis)) - solid.half.x,
                   std::abs(glm::dot(away, Vec2(-solid.axis.y, solid.axis.x))) - solid.half.z};
    return glm::length(glm::max(out, Vec2(0)));
}

/// The solids that stand in a walker's way, and the places on the grid where one of that girth can stand and that
/// can be walked to from where he is.
class Reachable {
public:
    Reachable(float radius, Vec2 from) : _radius(radius), _bins(kBins * kBins), _reached(kCells * kCells, false) {
        for (const Shape& solid : StaticSolids()) {
            if (solid.Top() <= 0.1f + kStepHeight) continue;
            _solids.push_back(solid);
            const Vec2 reach = solid.Reach() + Vec2(radius), middle = OnGround(solid.center);
            for (int x = Bin(middle.x - reach.x); x <= Bin(middle.x + reach.x); ++x) {
                for (int z = Bin(middle.y - reach.y); z <= Bin(middle.y + reach.y); ++z) {
                    _bins[BinIndex(x, z)].push_back(_solids.size() - 1);
                }
            }
        }
        Fill(from);
    }

    const std::vector<Shape>& Solids() const { return _solids; }
    float Radius() const { return _radius; }
    int Count() const { return static_cast<int>(std::ranges::count(_reached, true)); }

    /// Each reached place in a rectangle.
    void ForEachIn(Vec2 low, Vec2 high, const std::function<void(Vec2)>& visit) const {
        for (int x = std::max(Cell(low.x), 0); x <= std::min(Cell(high.x), kCells - 1); ++x) {
            for (int z = std::max(Cell(low.y), 0); z <= std::min(Cell(high.y), kCells - 1); ++z) {
                if (_reached[Index(x, z)]) visit(At(x, z));
            }
        }
    }

private:
    static constexpr int kCells = static_cast<int>(2 * kSpan / kCell) + 1, kBins = static_cast<int>(2 * kSpan) + 1;
    static int Cell(float at) { return static_cast<int>(std::lround((at + kSpan) / kCell)); }
    static int Bin(float at) { return std::clamp(static_cast<int>(std::floor(at + kSpan)), 0, kBins - 1); }
    static std::size_t Index(int x, int z) {
        return (static_cast<std::size_t>(x) * kCells) + static_cast<std::size_t>(z);
    }
    static std::size_t BinIndex(int x, int z) {
        return (static_cast<std::size_t>(x) * kBins) + static_cast<std::size_t>(z);
    }
    static Vec2 At(int x, int z) {
        return {(static_cast<float>(x) * kCell) - kSpan, (static_cast<float>(z) * kCell) - kSpan};
    }

    bool IsFree(Vec2 at) const {
        const auto& near = _bins[BinIndex(Bin(at.x), Bin(at.y))];
        return std::ranges::none_of(near, [&](std::size_t i) { return _solids[i].PushOut(at, _radius) != Vec2(0); });
    }

    /// Out from the free place nearest the start.
    void Fill(Vec2 from) {
        std::deque<std::pair<int, int>> open;
        for (int ring = 0; ring < 10 && open.empty(); ++ring) {
            for (int dx = -ring; dx <= ring; ++dx) {
                for (int dz = -ring; dz <= ring; ++dz) {
                    const int x = Cell(from.x) + dx, z = Cell(from.y) + dz;
                    if (open.empty() && IsFree(At(x, z))) open.emplace_back(x, z), _reached[Index(x, z)] = true;
                }
            }
        }
        while (!open.empty()) {
            const auto [x, z] = open.front();
            open.pop_front();
            for (const auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, nz = z + dz;
                if (nx < 0 || nz < 0 || nx >= kCells || nz >= kCells || _reached[Index(nx, nz)]) continue;
                if (!IsFree(At(nx, nz))) continue;
                _reached[Index(nx, nz)] = true;
                open.emplace_back(nx, nz);
            }
        }
    }

    float _radius;
    std::vector<Shape> _solids;
    std::vector<std::vector<std::size_t>> _bins;
    std::vector<bool> _reached;
};

Mat4 Placement(Vec3 at, Vec3 degrees = Vec3(0), Vec3 scale = Vec3(1)) {
    return glm::scale(glm::translate(Mat4(1), at) * glm::mat4_cast(FromEuler(degrees)), scale);
}

Vec3 ReadVector(const Json& json) {
    if (json.IsNumber()) return Vec3(static_cast<float>(json.AsNumber()));
    const auto& items = json.Items();
    return {static_cast<float>(items.at(0).AsNumber()), static_cast<float>(items.at(1).AsNumber()),
            static_cast<float>(items.at(2).AsNumber())};
}

/// Where an entry of a model file puts its copies, as the model files place them (docs/models.md); empty for one
/// scattered, ringed or mirrored, or placed by the parameters of its model.
std::vector<Mat4> CopiesOf(const Json& entry) {
    if (entry.Find("scatter") || entry.Find("ring") || entry.Find("mirror") || entry.Find("if") || entry.Find("unless"))
        return {};
    try {
        const Json& rotation = entry["rotation"];
        const Vec3 degrees = rotation.IsArray()    ? ReadVector(rotation)
                             : rotation.IsNumber() ? kUp * static_cast<float>(rotation.AsNumber())
                                                   : Vec3(0);
        const Vec3 scale = entry.Find("scale") ? ReadVector(entry["scale"]) : Vec3(1);
        Vec3 at = entry.Find("at") ? ReadVector(entry["at"]) : Vec3(0);
        if (entry.Find("y")) at.y += static_cast<float>(entry["y"].AsNumber());
        std::vector<Mat4> copies{Placement(at) * Placement(Vec3(0), degrees, scale)};
        const auto multiply = [&](const std::vector<Mat4>& places) {
            std::vector<Mat4> more;
            for (const Mat4& place : places) {
                for (const Mat4& copy : copies) more.push_back(place * copy);
            }
            copies = std::move(more);
        };
        if (const Json* places = entry.Find("places")) {
            std::vector<Mat4> each;
            for (const Json& place : places->Items()) {
                std::array<float, 5> v{0, 0, 0, 0, 1};
                for (std::size_t i = 0; i < place.Items().size() && i < v.size(); ++i) {
                    v.at(i) = static_cast<float>(place.Items()[i].AsNumber());
                }
                each.push_back(Placement({v[0], v[1], v[2]}, kUp * v[3], Vec3(v[4])));
            }
            multiply(each);
        }
        if (const Json* repeat = entry.Find("repeat")) {
            const auto& pairs = repeat->Items();
            for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
                std::vector<Mat4> row;
                for (std::int64_t n = 0; n < pairs[i].AsInteger(); ++n) {
                    row.push_back(Placement(ReadVector(pairs[i + 1]) * static_cast<float>(n)));
                }
                multiply(row);
            }
        }
        return copies;
    } catch (const std::exception&) {
        return {};
    }
}

/// The height up to which a thing of that kind counts.
float HeightOf(const Kind& kind, float figure) {
    return kind.trunk ? kTrunkHeight : figure;
}

/// What the scenery of one model draws of those kinds, as its file includes them, directly or in groups.
void AddIncluded(std::vector<Thing>& things, const ModelRenderer& scenery, const Json& entries, const Mat4& parent,
                 float figure) {
    for (const Json& entry : entries.Items()) {
        const Json* include = entry.Find("include");
        const Json* group = entry.Find("group");
        const Kind* kind = include && include->IsString() ? KindOf(include->AsString()) : nullptr;
        if (!kind && !group) continue;
        for (const Mat4& copy : CopiesOf(entry)) {
            if (group) {
                AddIncluded(things, scenery, *group, parent * copy, figure);
                continue;
            }
            const auto model = GetModule<Models>().Load(include->AsString(), entry["with"]);
            const Mat4 at = parent * copy;
            Thing& thing = things.emplace_back(Thing{kind, {}, {}});
            AddDrawn(thing, *model, HeightOf(*kind, figure), [&](std::size_t piece) -> std::optional<Mat4> {
                const Model::Piece& it = model->Pieces()[piece];
                if (it.hidden) return std::nullopt;
                return at * glm::translate(Mat4(1), it.pivot);
            });
            const Vec3 middle = at * Vec4(0, 0, 0, 1);
            thing.name =
                fmt::format("{} at {:.1f}, {:.1f} in {}", include->AsString(), middle.x, middle.z, scenery.ModelName());
        }
    }
}

/// Whatever of those kinds stands in the scenes: drawn by a renderer of its own, or included in the scenery's model.
std::vector<Thing> ThingsThatStand(float figure) {
    std::vector<Thing> things;
    for (const auto* renderer : GetScenes().FindComponents<ModelRenderer>()) {
        if (!renderer->IsEnabled() || !renderer->GetModel()) continue;
        const std::string& name = renderer->ModelName();
        const Kind* kind = KindOf(name);
        if (!kind) {
            const std::string file = fmt::format("models/{}.jsonc", name.substr(0, name.find('?')));
            if (!GetContent().Exists(file)) continue;
            const Json& model = GetContent().ReadJson(file);
            if (const Json* shapes = model.Find("shapes"); shapes && !model.Find("scale")) {
                AddIncluded(things, *renderer, *shapes, renderer->GetTransform().WorldMatrix(), figure);
            }
            continue;
        }
        Thing& thing = things.emplace_back(Thing{kind, fmt::format("{} ({})", renderer->GetObject().Path(), name), {}});
        AddDrawn(thing, *renderer->GetModel(), HeightOf(*kind, figure), [&](std::size_t piece) -> std::optional<Mat4> {
            const Transform* at = renderer->Pieces().at(piece).Get();
            if (!at || !at->GetObject().IsActiveInHierarchy()) return std::nullopt;
            return at->WorldMatrix();
        });
    }
    std::erase_if(things, [](const Thing& thing) { return thing.faces.empty(); });
    return things;
}

/// How a thing meets the player: how deep the figure can stand in it, and how far it is drawn out of the solids.
struct Meeting {
    bool walkedUpTo = false;
    float deepest = 0, beyond = 0;
    Vec2 standsAt{0}, drawnAt{0};
};

Meeting Meet(const Thing& thing, const Reachable& places) {
    Meeting meeting;
    const float radius = places.Radius();
    const Vec2 margin{radius + kNear};
    std::vector<Vec2> near;
    places.ForEachIn(thing.low - margin, thing.high + margin, [&](Vec2 at) {
        float nearest = std::numeric_limits<float>::max();
        for (const auto& face : thing.faces) {
            if (nearest <= 0) break;
            nearest = std::min(nearest, DistanceToFace(face, at));
        }
        if (nearest > radius + kNear) return;
        meeting.walkedUpTo = true;
        near.push_back(at);
        if (radius - nearest > meeting.deepest) meeting.deepest = radius - nearest, meeting.standsAt = at;
    });
    const auto inTheWay = [&](Vec2 point) {
        return std::ranges::any_of(near, [&](Vec2 at) { return glm::length(at - point) <= radius + kInTheWay; });
    };
    for (const auto& face : thing.faces) {
        for (const Vec2& point : face) {
            float out = std::numeric_limits<float>::max();
            for (const Shape& solid : places.Solids()) out = std::min(out, DistanceToSolid(solid, point));
            if (out > meeting.beyond && inTheWay(point)) meeting.beyond = out, meeting.drawnAt = point;
        }
    }
    return meeting;
}

constexpr std::string_view kCities[] = {"meadow", "farmland", "coast", "highlands"};

class WhatIsSolidTest : public GameTest, public testing::WithParamInterface<int> {
protected:
    /// Pays every price area of the city, over and over until none is left, so that all of it stands.
    void BuildEverything() {
        auto& areas = Resolve<Zandor::IPriceAreaSystem>();
        const auto open = [&] {
            return areas.Find([](Zandor::IPriceAreaController& area) {
                return area.Model()->CurrentStatus() == Zandor::EPriceAreaStatus::UNCOMPLETED;
            });
        };
        for (int pass = 0; pass < 40 && !open().empty(); ++pass) {
            for (const auto& area : open()) {
                for (const std::string& product : area->Model()->GetProductsToFulfill()) area->Add(product, 1e7);
            }
            Run(4);
        }
        EXPECT_TRUE(open().empty());
        Run(10);
    }
};

TEST_P(WhatIsSolidTest, WhatAPersonWalksRoundIsSolidAsFarAsItIsDrawnUpToTheFigure) {
    const int city = GetParam();
    Boot();
    ASSERT_NO_FATAL_FAILURE(AwaitCity(0));
    if (city > 0) {
        StartDetached(Resolve<Kestro::CitiesUseCases>().GoToCity(city));
        ASSERT_NO_FATAL_FAILURE(AwaitCity(city));
    }
    BuildEverything();
    const SceneObject& player = Require(GetScenes().FindObjectWithTag("Player"));
    const float figure = GetModule<Models>().Load("characters/player")->GetBounds().max.y;
    const float radius = Require(player.GetComponent<SphereCollider>()).Radius();
    const Reachable places(radius, OnGround(player.GetTransform().Position()));
    ASSERT_GT(places.Count(), 10000) << "the player has nowhere to walk";

    std::map<std::string_view, int> met;
    for (const Thing& thing : ThingsThatStand(figure)) {
        const Meeting meeting = Meet(thing, places);
        if (!meeting.walkedUpTo) continue;
        ++met[thing.kind->name];
        const std::string what =
            fmt::format("in the {}, the {} {}, drawn from {:.2f}, {:.2f} to {:.2f}, {:.2f}", kCities[city],
                        thing.kind->name, thing.name, thing.low.x, thing.low.y, thing.high.x, thing.high.y);
        EXPECT_LE(meeting.deepest, kLeeway) << what << ": the figure stands " << fmt::format("{:.3f}", meeting.deepest)
                                            << " into what is drawn, its feet at "
                                            << fmt::format("{:.2f}, {:.2f}", meeting.standsAt.x, meeting.standsAt.y);
        EXPECT_LE(meeting.beyond, kLeeway)
            << what << ": drawn " << fmt::format("{:.3f}", meeting.beyond) << " out of every solid at "
            << fmt::format("{:.2f}, {:.2f}", meeting.drawnAt.x, meeting.drawnAt.y);
    }
    // Every city has its stall, its benches, its machines and its owner, and trees to work.
    for (const std::string_view kind : {"stall", "bench", "machine", "standing customer"}) {
        EXPECT_GT(met[kind], 0) << "no " << kind << " is walked up to in the " << kCities[city];
    }
    EXPECT_GT(met["tree"], 0) << kCities[city];
    // Every city but the coast has rocks to work.
    EXPECT_TRUE(city == 2 || met["rock"] > 0) << "no rock is walked up to in the " << kCities[city];
    std::string counts;
    for (const auto& [kind, count] : met) counts += fmt::format(" {} {},", kind, count);
    RecordProperty("met", counts);
}

INSTANTIATE_TEST_SUITE_P(Cities, WhatIsSolidTest, testing::Values(0, 1, 2, 3),
                         [](const testing::TestParamInfo<int>& info) { return std::string(kCities[info.param]); });

/// The entry of a machine that stands, once the pads that build one are paid; null while none does.
Kestro::DepositInputWidget* AMachinesEntry() {
    for (auto* widget : GetScenes().FindComponents<Kestro::DepositInputWidget>()) {
        const Transform* pallet = widget->GetTransform().Parent();
        if (pallet && pallet->GetObject().GetComponent<Kestro::KestroDepositBehaviour>()) return widget;
    }
    return nullptr;
}

TEST_F(WhatIsDrawnTest, AMachinesEntryShowsWhatItTakesWhereverThePlayerStands) {
    Boot();
    AwaitCity(0);
    auto& areas = Resolve<Zandor::IPriceAreaSystem>();
    Kestro::DepositInputWidget* entry = nullptr;
    for (int round = 0; round < 40 && !(entry = AMachinesEntry()); ++round) {
        for (const auto& area : areas.Find([](Zandor::IPriceAreaController& area) {
                 return area.Model()->CurrentStatus() == Zandor::EPriceAreaStatus::UNCOMPLETED;
             })) {
            for (const std::string& product : area->Model()->GetProductsToFulfill()) area->Add(product, 1e7);
        }
        Run(3);
    }
    ASSERT_NE(entry, nullptr) << "no machine was built";
    const Transform& pallet = *entry->GetTransform().Parent();
    const auto& deposit = pallet.GetObject().GetComponent<Kestro::KestroDepositBehaviour>()->Deposit();
    ASSERT_TRUE(deposit);
    const std::string product = deposit->AllowedProducts().at(0);
    auto& player = *Resolve<Zandor::ICharactersSystem>().GetCharactersByType("PLAYER").at(0);
    // Near it, and then far off, with some in it and then full.
    for (const int amount : {3, deposit->MaxAmount() - deposit->GetTotalAmount() - 3}) {
        ASSERT_TRUE(deposit->AddAmounts({{product, amount}}));
        for (const float away : {1.5f, 12.0f}) {
            player.Navigator()->PlaceAt(pallet.Position() + Vec3(away, 0, -away), Quat(1, 0, 0, 0));
            Run(2);
            const Transform* icons = entry->GetTransform().Find("Capacity/Products");
            ASSERT_NE(icons, nullptr);
            EXPECT_TRUE(icons->GetObject().IsActiveInHierarchy())
                << "the entry " << pallet.GetObject().Path() << " holding " << deposit->GetTotalAmount() << " of "
                << product << ", the player " << away << " off";
        }
    }
}

TEST_F(WhatIsDrawnTest, APackHasOneNameInEachLanguage) {
    for (const char* language : {"en", "es"}) {
        ASSERT_TRUE(GetLocalization().SwitchLanguage(language));
        EXPECT_EQ(Localize("PREMIUM_NOADS_NAME", "SHOP"), Localize("PRODUCT_NO_ADS", "SDK")) << language;
        EXPECT_EQ(Localize("MANAGER_PACK_NAME", "SHOP"), Localize("PRODUCT_MANAGERS", "SDK")) << language;
    }
}

}  // namespace
}  // namespace Norvane::Testing
