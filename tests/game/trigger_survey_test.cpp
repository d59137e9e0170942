// Every trigger that a player works, in every city, answers a player who comes to a stop anywhere over what is drawn
// of it: the boards of a pallet or a hut, the square of a pad, the ring before a bench, a stand, a customer or a VIP,
// and the ground against a tree or a rock. Over it is judged as a player sees it: at a grid over its middle, and all
// round its edge where a corner of the drawn shoes, seen from the camera as it settles, is just over its outline, the
// figure facing its middle or walking along its edge. The player walks there with the stick and lets go, as a thumb
// does, and the trigger must answer within its stay interval and a second.
#include <numbers>

#include "framework/core/price_areas/price_area_behaviour.h"
#include "framework/core/vips/vips.h"
#include "framework/core/zones/zones.h"
#include "framework/world/farming_spots/farming_spots.h"
#include "framework/world/sensors/sensors.h"
#include "game/progression/alerts/alert_views.h"
#include "game/progression/economy/main_customer.h"
#include "game/progression/orders/order_customer.h"
#include "game/progression/orders/orders.h"
#include "game/shell/cities/travel.h"
#include "game/shell/farming/farming_spots.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/production/deposit_behaviours.h"
#include "game/shell/production/deposits.h"
#include "game/shell/production/selling.h"
#include "game/shell/production/zones.h"
#include "game/ui/game/sensor_adapters.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/input/input_actions.h"
#include "platform/physics/physics.h"
#include "platform/render/model_renderer.h"
#include "support/guided_city_test.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;
using Zandor::ISensorDetectable;
using Zandor::SensorBehaviour;

/// What is drawn of a trigger on the ground: a rectangle in the space of `place`, or a circle of `radius` around it.
struct Drawn {
    /// Tests false once it is gone: a pad paid in full may be taken down, a customer who has left is.
    Ref<const Transform> place;
    Vec2 half{0};
    float radius = 0;
    /// Of a tree or a rock: the points all round it, where the player stands against it.
    bool around = false;
    /// Where the arrow over it stands, when that is off what is drawn.
    std::optional<Vec3> arrow;
    /// How high its outline is drawn over the ground: the boards of a pallet stand higher than a mark.
    float height = 0.06f;

    /// Where it stood when `Freeze` was called, for one that may go meanwhile.
    std::optional<std::pair<Vec3, Quat>> frozen;

    Drawn Freeze() const {
        Drawn still = *this;
        still.frozen = {place->Position(), place->Rotation()};
        return still;
    }
    Vec3 Middle() const { return frozen ? frozen->first : place->Position(); }
    /// A point of the world in its own space, in metres.
    Vec2 Local(Vec3 world) const {
        const Vec3 at = glm::inverse(frozen ? frozen->second : place->Rotation()) * (world - Middle());
        return {at.x, at.z};
    }
    Vec3 World(Vec2 at) const { return Middle() + (frozen ? frozen->second : place->Rotation()) * Vec3(at.x, 0, at.y); }
    /// The radius of the corners of a rectangle.
    float corner = 0;

    /// Whether a point in its own space, in metres, is within what is drawn.
    bool Holds(Vec2 at) const {
        if (radius > 0) return glm::length(at) <= radius;
        const Vec2 beyond = glm::max(glm::abs(at) - (half - Vec2(corner)), 0.0f);
        return glm::length(beyond) <= corner;
    }
    /// Where the outline ends going out from the middle towards `way`, in its own space.
    Vec2 Edge(Vec2 way) const {
        Vec2 edge(0);
        while (Holds(edge + way * 0.01f)) edge += way * 0.01f;
        return edge;
    }

    /// Points over it, in the world: its middle, and eight more most of the way to its edge.
    std::vector<Vec3> Grid() const {
        std::vector<Vec3> points;
        if (around) {
            for (int i = 0; i < 8; ++i) {
                const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
                points.push_back(place->Position() + Vec3(std::cos(angle), 0, std::sin(angle)) * radius);
            }
            return points;
        }
        for (const float x : {-0.75f, 0.0f, 0.75f}) {
            for (const float z : {-0.75f, 0.0f, 0.75f}) {
                Vec2 at(x, z);
                if (radius > 0)
                    at = (x == 0 || z == 0 ? at : at * (std::numbers::sqrt2_v<float> / 2)) * radius;
                else
                    at *= half;
                points.push_back(place->TransformPoint(Vec3(at.x, 0, at.y) / place->Scale()));
            }
        }
        if (arrow) points.push_back(*arrow);
        return points;
    }
};

/// A trigger to survey: where it is drawn, how often it notices, and what it does.
struct Trigger {
    std::string name;
    /// What kind of thing it is, so that a survey can tell that it met every kind.
    std::string kind = "other";
    Drawn drawn;
    float interval = 0;
    /// Finds it afresh before each try, for one that comes and goes.
    std::function<bool(Trigger&)> locate;
    /// Makes ready for one more try, far from it.
    std::function<void()> prepare;
    /// Leaves the player nothing that it takes, for walks that only learn where the figure stops.
    std::function<void()> disarm;
    /// Whether its sensor counts the player inside, which a failure tells.
    std::function<bool()> inside;
    /// Takes note of what it has done as the player comes to a stop.
    std::function<void()> settle;
    /// Whether what it does has begun, since `settle` where there is one.
    std::function<bool()> answered;
    /// Of a machine's exit or a hut that the player takes from: how many units the player has of what it gives.
    std::function<int()> given;
    /// Its sensor, where it has one: taken down meanwhile, as a tutorial's once it is done, it is done with.
    std::optional<Ref<const SensorBehaviour>> sensor;
};

/// What content wrote into one of a component's fields.
template <class T>
const T& Authored(Component& component, std::string_view field) {
    return Require(FieldList::Of(component).Find<T>(field));
}

std::string NameOf(const Transform& at) {
    std::string name(at.GetObject().Name());
    for (const Transform* up = at.Parent(); up; up = up->Parent())
        name.insert(0, fmt::format("{}/", up->GetObject().Name()));
    return name;
}

/// The ring drawn at a trigger: a props/ring under the trigger's parent, where the trigger stands.
const Transform* RingAt(const Transform& sensor) {
    const Transform* root = sensor.Parent() ? sensor.Parent() : &sensor;
    for (auto* look : root->GetObject().GetComponentsInChildren<ModelRenderer>(Inactive::Include)) {
        const Transform& at = look->GetTransform();
        const bool ring = look->ModelName() == "props/ring" || look->ModelName().starts_with("props/ring?");
        if (ring && glm::length(OnGround(at.Position() - sensor.Position())) < 0.6f) return &at;
    }
    return nullptr;
}

/// How far out a ring is drawn: to the edge of its fill (props/ring_fill, a disc of 1.14) where it has one, which
/// reaches beyond its dashes, else to the outer edge of the dashes (props/ring, 0.06 either side of 1).
float RingRadius(const Transform& ring) {
    const Transform* fill = ring.Find("Fill");
    const auto* look = fill ? fill->GetObject().GetComponent<ModelRenderer>() : nullptr;
    return ring.Scale().x * (look && look->ModelName() == "props/ring_fill" ? 1.14f : 1.06f);
}

class TriggerSurvey : public GuidedCityTest {
protected:
    void PrepareContent() override { GetPreferences().SetInt("CUSTOMER_INITIAL_MSG_0", 1); }

    void AwaitCity(int level) {
        const auto isThere = [level] {
            return Resolve<ICitiesSystem>().CurrentCityLevel() == level &&
                   !GetScenes().Find(CitiesUseCases::kTravelSceneName) && GetScenes().Find("Kestro - Game");
        };
        ASSERT_TRUE(RunUntil(isThere, 40));
        Run(15);
        CloseMenus();
    }

    /// Every pad of the city paid, one after the other as each appears, so that its machines, stands, huts and
    /// benches stand.
    void BuildEverything() {
        for (int round = 0; round < 80; ++round) {
            bool paid = false;
            for (auto* behaviour : GetScenes().FindComponents<Zandor::PriceAreaBehaviour>()) {
                const auto area = behaviour->PriceArea();
                if (!area || area->Model()->CurrentStatus() != Zandor::EPriceAreaStatus::UNCOMPLETED) continue;
                for (const std::string& product : area->Model()->GetProductsToFulfill()) area->Add(product, 1e6);
                paid = true;
            }
            Run(2);
            CloseMenus();
            if (!paid) break;
        }
        Run(4);
        CloseMenus();
    }

    static const Transform& PlayerObject() { return Require(GetScenes().FindObjectWithTag("Player")).GetTransform(); }
    static Vec3 PlayerAt() { return PlayerObject().Position(); }
    static IKestroDepositController& Carried() {
        return Require(FindKestroDeposit(Resolve<Zandor::IDepositsSystem>(), Player().Deposit()->Id()));
    }

    /// Runs frames until the condition holds, false when `seconds` pass first. A busy machine draws frames of
    /// uneven length, several fixed steps apart.
    bool Until(const std::function<bool()>& condition, double seconds) {
        for (double left = seconds; !condition(); ++_frame) {
            if (left <= 0) return false;
            const double frame = kFrames[_frame % std::size(kFrames)];
            runtime->Frame(frame);
            left -= frame;
        }
        return true;
    }
    static constexpr double kFrames[] = {1.0 / 60, 1.0 / 24, 1.0 / 8, 1.0 / 40, 1.0 / 15, 1.0 / 60, 1.0 / 30, 1.0 / 10};
    std::size_t _frame = 0;

    /// Stands the figure away from every trigger, then at `from` facing `to`, so that it enters whatever it stands in
    /// afresh. The way it faces, on the ground.
    Vec2 StandAt(Vec3 from, Vec3 to) {
        Player().Navigator()->PlaceAt(Vec3(0, -60, 0), Quat(1, 0, 0, 0));
        Frames(3);
        const Vec2 way = Normalized(OnGround(to - from));
        Player().Navigator()->PlaceAt(from, LookRotation(Vec3(way.x, 0, way.y)));
        Frames(2);
        return way;
    }
    /// Lets go of the stick and runs frames until the figure has stood still for a tenth of a second (a frame may pass
    /// without a step), or 1.5 s have passed. Where it stands then.
    Vec3 LetGoAndSettle() {
        GetModule<InputActions>().SetStick(Vec2(0));
        Vec3 last = PlayerAt();
        int still = 0;
        Until(
            [&] {
                still = glm::length(std::exchange(last, PlayerAt()) - last) < 1e-5f ? still + 1 : 0;
                return still >= 6;
            },
            1.5);
        return PlayerAt();
    }

    /// Walks in from `from` with the stick, after standing away from every trigger, and lets go once `release` from
    /// `to`. Where the figure comes to a stop.
    Vec3 WalkAndLetGo(Vec3 to, Vec3 from, float release) {
        const Vec2 way = StandAt(from, to);
        Until(
            [&] {
                const bool near = glm::dot(OnGround(to - PlayerAt()), way) <= release;
                GetModule<InputActions>().SetStick(near ? Vec2(0) : way);
                return near;
            },
            4);
        return LetGoAndSettle();
    }
    /// How far from `to` to let go, walking in from `from`, to come to a stop there, as a thumb learns. Nothing when
    /// something stops the figure short.
    std::optional<float> LetGoFor(Vec3 to, Vec3 from) {
        const Vec2 way = Normalized(OnGround(to - from));
        float release = 0.35f;
        for (int tries = 0; tries < 4; ++tries) {
            const Vec3 stood = WalkAndLetGo(to, from, release);
            if (glm::length(OnGround(stood - to)) < 0.12f) return release;
            const float past = glm::dot(OnGround(stood - to), way);
            if (past < -0.6f || glm::length(OnGround(stood - to) - past * way) > 0.12f) return std::nullopt;
            release += past;
        }
        return std::nullopt;
    }

    static Transform& PieceOfTheFigure(std::string_view name) {
        auto* look = PlayerObject().Find("Look");
        return Require(look->GetObject().RequireComponent<ModelRenderer>().Piece(name));
    }
    /// Whether the figure swings a tool at a tree or a rock near by, which makes it hop and step out.
    static bool AtWork() {
        const auto& look = Require(PlayerObject().Find("Look")).GetObject().RequireComponent<Animator>();
        return std::ranges::any_of(Resolve<IFarmingToolsSystem>().Tools(), [&](const auto& tool) {
            return look.GetBool(fmt::format("Farming_{}", tool->Model().StaticModel().ToolType()));
        });
    }
    /// Whether a corner of the shoes (characters/body), seen from where the camera settles behind the player, is drawn
    /// over the outline.
    bool ShoesOver(const Drawn& drawn) const {
        for (const std::string_view side : {"LegR", "LegL"}) {
            const Transform& leg = PieceOfTheFigure(side);
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 shoe = leg.TransformPoint(
                    Vec3(corner & 1 ? 0.125f : -0.125f, corner & 2 ? -0.29f : -0.46f, corner & 4 ? 0.235f : -0.135f));
                if (drawn.Holds(Seen(drawn, shoe))) return true;
            }
        }
        return false;
    }
    /// Where a point of the figure is drawn on the plane of the outline, in its own space, seen from where the camera
    /// settles.
    Vec2 Seen(const Drawn& drawn, Vec3 point) const {
        const Vec3 eye = PlayerAt() + _eyeFromPlayer;
        const float level = drawn.Middle().y + drawn.height;
        return drawn.Local(eye + (point - eye) * ((level - eye.y) / (point.y - eye.y)));
    }
    /// Whether the figure is drawn over the outline up to its neck: from the camera's side, with the shoes short of it.
    bool NeckOver(const Drawn& drawn) const { return drawn.Holds(Seen(drawn, PieceOfTheFigure("Head").Position())); }
    /// Whether a shoulder of the figure is drawn over the outline: from the camera's side, a figure that faces along
    /// the edge has its near shoulder drawn further over it than its head.
    bool ShoulderOver(const Drawn& drawn) const {
        return std::ranges::any_of(std::array{"ArmR", "ArmL"}, [&](std::string_view arm) {
            return drawn.Holds(Seen(drawn, PieceOfTheFigure(arm).Position()));
        });
    }
    /// Whether the left or right side of the figure's body (the shirt of characters/body, 0.31 across and 0.82 of that
    /// deep) is drawn over the outline, as it is over a side edge with the shoes just beside it.
    bool SideOver(const Drawn& drawn) const {
        const Transform& body = PieceOfTheFigure("Body");
        for (const float height : {0.14f, 0.32f}) {
            Vec3 left(std::numeric_limits<float>::max()), right(std::numeric_limits<float>::lowest());
            for (int step = 0; step < 32; ++step) {
                const float angle = static_cast<float>(step) * std::numbers::pi_v<float> / 16;
                const Vec3 side =
                    body.TransformPoint(Vec3(0.31f * std::cos(angle), height, 0.31f * 0.82f * std::sin(angle)));
                if (side.x < left.x) left = side;
                if (side.x > right.x) right = side;
            }
            if (drawn.Holds(Seen(drawn, left)) || drawn.Holds(Seen(drawn, right))) return true;
        }
        return false;
    }
    /// A place to stop at, and the way the figure faces there, which is the way it walks in.
    struct Stop {
        Vec3 at;
        Vec2 facing;
    };
    /// All round the outline, where the player stands as far out as a corner of the shoes is still drawn over it, and a
    /// little further in, for a stop to come short of it: facing its middle, facing along the outline either way, as a
    /// player stops who walks along its edge, and half way between, as one who comes at it aslant. Aslant, the corner
    /// of a shoe reaches furthest.
    std::vector<Stop> OnTheEdge(const Drawn& what) {
        EmptyHanded();  // so that nothing is paid or delivered on the way
        const Drawn drawn = what.Freeze();
        std::vector<Stop> stops;
        for (int i = 0; i < 8; ++i) {
            const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
            const Vec2 way(std::cos(angle), std::sin(angle));
            const Vec2 edge = drawn.Edge(way);
            const auto worldWay = [&](Vec2 local) {
                return Normalized(OnGround(drawn.World(edge + local) - drawn.World(edge)));
            };
            const Vec2 along(-way.y, way.x);
            for (const Vec2& facing :
                 {worldWay(-way), worldWay(along), worldWay(-along), worldWay(along - way), worldWay(-along - way)}) {
                const auto standAt = [&](float out) {
                    Player().Navigator()->PlaceAt(drawn.World(edge + way * out),
                                                  LookRotation(Vec3(facing.x, 0, facing.y)));
                    Frames(2);
                    return ShoesOver(drawn);
                };
                float over = 0, beyond = 1.2f;
                if (!standAt(over) || standAt(beyond)) continue;
                for (int step = 0; step < 9; ++step) {
                    const float half = (over + beyond) / 2;
                    (standAt(half) ? over : beyond) = half;
                }
                stops.push_back({drawn.World(edge + way * (over - 0.04f)), facing});
            }
        }
        return stops;
    }

    /// Spends or gives money until the player has that much.
    void SetMoney(double amount) {
        const double held = Amount("money");
        if (held > amount) Resolve<Zandor::CurrenciesUseCases>().SpendCurrency("money", held - amount, "test", "test");
        if (held < amount) Give("money", amount - held);
        FinishCalls();
    }

    static std::string Held() {
        std::string held;
        for (const auto& [product, amount] : Carried().Amounts()) held += fmt::format(" {} {}", product, amount);
        return held;
    }
    static void EmptyHanded() {
        const auto held = Carried().Amounts();
        for (const auto& [product, amount] : held) Carried().SubstractAmount(product, amount);
    }
    /// Every tool bought, so that every tree and rock can be worked.
    static void BuyEveryTool() {
        for (const auto& tool : Resolve<IFarmingToolsSystem>().Tools()) {
            if (tool->Model().Level() <= 0) tool->LevelUp();
        }
    }

    /// Comes to a stop at each point of the grid, and says which of them the trigger does not answer in time. How many
    /// it came to a stop at.
    int Survey(const Trigger& trigger, std::string_view city) {
        int reached = 0;
        Trigger& surveyed = const_cast<Trigger&>(trigger);
        std::vector<Stop> edge;
        const auto stands = [&] {
            if (trigger.locate && !trigger.locate(surveyed)) return false;
            if (trigger.sensor && !*trigger.sensor) return false;
            return trigger.drawn.place && trigger.drawn.place->GetObject().IsActiveInHierarchy();  // or paid in full
        };
        for (std::size_t i = 0;; ++i) {
            if (!stands()) break;
            const std::vector<Vec3> grid = trigger.drawn.Grid();
            if (i == grid.size() && !trigger.drawn.around) {
                if (trigger.disarm) trigger.disarm();
                edge = OnTheEdge(trigger.drawn);
                CloseMenus();          // that it opened meanwhile
                if (!stands()) break;  // a customer who waited too long goes, and the next may come
            }
            if (i >= grid.size() + edge.size()) break;
            const bool onTheEdge = i >= grid.size();
            const Vec3 point = onTheEdge ? edge[i - grid.size()].at : grid[i];
            const Vec3 middle = trigger.drawn.place->Position();
            const Drawn still = trigger.drawn.Freeze();
            Vec2 out = OnGround(point - middle);
            out = glm::length(out) > 0.05f ? Normalized(out) : Vec2(0, -1);
            // On the edge, walking in as it faces there; from the outside, through the point; else from the camera's
            // side, or from either hand.
            std::vector<Vec2> ways{out, Vec2(0, -1), Vec2(-1, 0), Vec2(1, 0)};
            if (onTheEdge) ways.insert(ways.begin(), -edge[i - grid.size()].facing);
            std::optional<float> release;
            Vec3 from(0);
            if (trigger.disarm) trigger.disarm();
            for (const Vec2& way : ways) {
                from = point + Vec3(way.x, 0, way.y) * 1.8f;
                if ((release = LetGoFor(point, from))) break;
            }
            if (!release) continue;  // a solid stands there
            // Once more, with what the trigger needs, and what it does seen from the moment the figure stops.
            EmptyHanded();
            trigger.prepare();
            const Vec3 stood = WalkAndLetGo(point, from, *release);
            // Come to a stop beyond it, the shoes are not drawn on it. A customer may have had all on the way in, and
            // gone. At work on a rock beside it, the figure hops and steps out with each swing: where it stands is
            // judged at rest.
            if (onTheEdge && (!ShoesOver(still) || AtWork())) continue;
            if (trigger.settle) trigger.settle();
            ++reached;
            EXPECT_TRUE(Until(trigger.answered, trigger.interval + 1))
                << city << ": " << trigger.name << " does not answer a player stopped "
                << (onTheEdge ? "with the shoes on its edge" : "over it") << " at " << stood.x << ", " << stood.z
                << " (" << glm::dot(OnGround(stood - middle), Vec2(1, 0)) << ", "
                << glm::dot(OnGround(stood - middle), Vec2(0, 1)) << " from its middle), walking in towards "
                << glm::degrees(std::atan2(point.z - from.z, point.x - from.x)) << "°"
                << (!trigger.inside    ? ""
                    : trigger.inside() ? ", counted inside"
                                       : ", not counted inside");
        }
        if (reached > 0) _surveyed.insert(trigger.kind);
        EXPECT_TRUE(reached > 0 || !trigger.drawn.place || !trigger.drawn.place->GetObject().IsActiveInHierarchy())
            << city << ": " << trigger.name << " cannot be reached at all";
        return reached;
    }

    /// What is drawn of a pad, a pallet, a hut or a ring.
    static std::optional<Drawn> DrawnOf(const SensorBehaviour& sensor) {
        const Transform& at = sensor.GetTransform();
        const Transform* parent = at.Parent();
        if (parent && parent->GetObject().GetComponent<Zandor::PriceAreaBehaviour>()) {
            Drawn mark{parent, Vec2(1.175f) * at.LocalScale().x};  // props/mark, with round corners
            mark.corner = 0.3f * at.LocalScale().x;
            return mark;
        }
        if (const Transform* boards = parent ? parent->Find("Boards") : nullptr) {
            Drawn pallet{boards, {0.85f, 0.65f}};  // props/pallet
            pallet.corner = 0.02f;
            pallet.height = 0.16f;
            return pallet;
        }
        if (const Transform* hut = parent ? parent->Find("Rise") : nullptr;
            hut && sensor.GetObject().GetComponent<SensorListenerToKestroGenericDeposit>())
            return Drawn{parent, {1.3f, 1.09f}};  // the floor of props/storage
        if (const Transform* ring = RingAt(at)) return Drawn{ring, Vec2(0), RingRadius(*ring)};
        return std::nullopt;
    }

    std::vector<Trigger> SensorTriggers(bool pads) {
        std::vector<Trigger> triggers;
        for (auto* sensor : GetScenes().FindComponents<SensorBehaviour>()) {
            const auto& tags = sensor->GetValidTags();
            if (std::ranges::count(tags, "PLAYER") == 0 || sensor->GetTransform().IsUnder(PlayerObject())) continue;
            SceneObject& object = sensor->GetObject();
            // Those that only show something near by.
            if (object.GetComponent<SensorToDepositProductsVisibilityAdapter>() ||
                object.GetComponent<SensorToAlertVisibilityAdapter>())
                continue;
            if (pads != (object.GetComponent<Zandor::SensorToZonePriceAreaAdapter>() != nullptr)) continue;
            // The order's customer is surveyed on her ring while her order runs, and not as she comes and goes.
            if (object.GetComponentInParents<OrderCustomerBehaviour>()) continue;
            const std::optional<Drawn> drawn = DrawnOf(*sensor);
            if (!drawn) continue;
            Trigger trigger{NameOf(sensor->GetTransform()), "other", *drawn, sensor->GetStayTimeInterval()};
            trigger.sensor = Ref<const SensorBehaviour>(sensor);
            if (!Describe(*sensor, trigger)) continue;
            triggers.push_back(std::move(trigger));
        }
        return triggers;
    }

    /// A pallet or a hut, which takes from the player or gives.
    bool DescribeDeposit(SensorListenerToKestroGenericDeposit& pallet, Trigger& trigger) {
        const auto* field = FieldList::Of(pallet).Find<Ref<KestroDepositBehaviour>>("_genericDepositBehaviour");
        const DepositPointer deposit = field && *field ? (*field)->Deposit() : nullptr;
        if (!deposit) return false;
        const std::string product = deposit->AllowedProducts().at(0);
        trigger.kind = pallet.GetTransform().Parent()->Find("Boards") ? "pallet" : "hut";
        if (deposit->AcceptsTagForAdd("PLAYER")) {
            trigger.prepare = [deposit, product] {
                deposit->SetMaxAmount(1000);
                deposit->SubstractAmount(product, deposit->GetAmount(product));
                Carried().ForceAddAmount(product, 20 - Carried().GetAmount(product));
            };
        } else if (deposit->AcceptsTagForSubstract("PLAYER")) {
            trigger.prepare = [deposit, product] {
                Carried().SubstractAmount(product, Carried().GetAmount(product));
                deposit->ForceAddAmount(product, 200 - deposit->GetAmount(product));
            };
            trigger.given = [product] { return Carried().GetAmount(product); };
        } else {
            return false;
        }
        trigger.settle = [this, product] { _held = Carried().GetAmount(product); };
        trigger.answered = [this, product] { return Carried().GetAmount(product) != _held; };
        return true;
    }

    /// A pad, which takes money or products from the player.
    bool DescribePad(SensorBehaviour& sensor, Trigger& trigger) {
        trigger.kind = "pad";
        const auto area =
            sensor.GetTransform().Parent()->GetObject().GetComponent<Zandor::PriceAreaBehaviour>()->PriceArea();
        if (!area) return false;
        // Each try begins from what had been paid into it when the survey came to it, with all but one of what
        // is left in hand: paid in full, it would go, and the points after the first would go unsurveyed.
        auto paid = std::make_shared<std::map<std::string, double>>();
        for (const auto& requirement : area->Model()->StaticModel()->Requirements())
            (*paid)[requirement.ProductID] = area->Model()->GetPaidAmount(requirement.ProductID);
        const auto restore = [area, paid] {
            for (const auto& [product, before] : *paid) {
                area->Model()->AddAmount(product, before - area->Model()->GetPaidAmount(product));
                area->Add(product, 0);  // shows it
            }
        };
        // Walks that learn where to let go pay nothing.
        trigger.disarm = [this, restore] {
            EmptyHanded();
            SetMoney(0);
            restore();
        };
        const auto arm = [this, area, restore] {
            restore();
            for (const std::string& product : area->Model()->GetProductsToFulfill()) {
                const double most = std::max(1.0, area->Model()->GetRemainigAmount(product) - 1);
                if (product == "MONEY") {
                    SetMoney(most);
                } else {
                    Carried().SubstractAmount(product, Carried().GetAmount(product));
                    Carried().ForceAddAmount(product, std::min(40, static_cast<int>(most)));
                }
            }
        };
        trigger.prepare = arm;
        // What it took on the way in is given back, so that it has as much to take from the moment of the stop.
        trigger.settle = [this, arm] {
            arm();
            _money = Amount("money");
            _held = Carried().GetTotalAmount();
        };
        // Paid in full, as one that asks for a single coin is, it is done with.
        trigger.answered = [this, area] {
            return Amount("money") < _money || Carried().GetTotalAmount() < _held ||
                   area->Model()->CurrentStatus() != Zandor::EPriceAreaStatus::UNCOMPLETED;
        };
        return true;
    }

    /// A VIP's ring, which offers what she brings.
    void DescribeVip(SensorBehaviour& sensor, Trigger& trigger) {
        trigger.kind = "VIP ring";
        const Transform* visual = sensor.GetTransform().Parent()->Find("Visual");
        // Its ring pops up with the visitor, who goes once answered: each point is tried with one waiting, called
        // back whenever she has gone, and the ring is measured once it has grown.
        trigger.locate = [this, sensor = Ref(&sensor)](Trigger& vip) {
            const auto shows = [&vip] { return vip.drawn.place && vip.drawn.place->GetObject().IsActiveInHierarchy(); };
            if (shows()) return true;
            CloseMenus();
            Resolve<Zandor::IVipsSystem>().Tick(201);
            if (!RunUntil(shows, 5)) return false;
            Run(1.5);
            const std::optional<Drawn> drawn = sensor ? DrawnOf(*sensor) : std::nullopt;
            if (drawn) vip.drawn = *drawn;
            return drawn.has_value();
        };
        // Its visitor has come, and waits in the ring, grown to its size.
        const Transform* content = visual->Find("Content");
        trigger.prepare = [this, content] {
            Run(1);
            CloseMenus();
            Resolve<Zandor::IVipsSystem>().Tick(201);
            if (RunUntil([content] { return content->GetObject().IsActiveInHierarchy(); }, 3)) Run(1.5);
        };
        trigger.answered = [] { return TopMenu() != MenuConstants::MAIN_MENU && !TopMenu().empty(); };
    }

    /// What the trigger does, and how to see it; false for one that does nothing here now.
    bool Describe(SensorBehaviour& sensor, Trigger& trigger) {
        SceneObject& object = sensor.GetObject();
        const auto stays = [sensor = Ref(&sensor)] {
            if (!sensor) return false;
            const auto inside = sensor->Sensor()->DetectablesInside();
            return std::ranges::any_of(inside,
                                       [](ISensorDetectable* one) { return Zandor::CharacterOf(*one) != nullptr; });
        };
        // Or it was taken down as the player came, as a tutorial's step is once it is reached.
        trigger.answered = [stays, sensor = Ref(&sensor)] { return !sensor || stays(); };
        trigger.inside = stays;
        trigger.prepare = [] {};
        if (auto* pallet = object.GetComponent<SensorListenerToKestroGenericDeposit>()) {
            if (!DescribeDeposit(*pallet, trigger)) return false;
        } else if (object.GetComponent<RecyclingSensorEventsEmitter>()) {
            trigger.kind = "selling ring";
            trigger.prepare = [] { Carried().ForceAddAmount("LOG", 20 - Carried().GetAmount("LOG")); };
            trigger.settle = [this] { _held = Carried().GetAmount("LOG"); };
            trigger.answered = [this] { return Carried().GetAmount("LOG") < _held; };
        } else if (object.GetComponent<SensorListenerToKestroMoneyDeposit>()) {
            trigger.kind = "pile of money";
            // Its pile is filled as each try begins.
            const auto* pile = sensor.GetTransform().Parent()->GetObject().GetComponent<KestroDepositBehaviour>();
            const DepositPointer deposit = pile ? pile->Deposit() : nullptr;
            if (!deposit) return false;
            // It hands over the whole pile at once, maybe on the way in: filled again once the figure stops, it must
            // hand it over again.
            trigger.settle = [this, deposit] {
                deposit->ForceAddAmount("MONEY", 20 - deposit->GetAmount("MONEY"));
                _money = Amount("money");
            };
            trigger.answered = [this] { return Amount("money") > _money; };
        } else if (object.GetComponent<Zandor::SensorToZonePriceAreaAdapter>()) {
            if (!DescribePad(sensor, trigger)) return false;
        } else if (object.GetComponent<KestroSensorToVipAreaAdapter>()) {
            DescribeVip(sensor, trigger);
        } else if (object.GetComponent<SensorToUpgradesMenuAdapter>()) {
            trigger.kind = "bench ring";
            // Not while a shot holds the player, as one of what a tutorial shows may.
            trigger.prepare = [this] {
                Run(1);
                CloseMenus();
                RunUntil([] { return !IsShotPlaying() && !IsInputLocked(); }, 30);
            };
            trigger.answered = [] { return TopMenu() != MenuConstants::MAIN_MENU && !TopMenu().empty(); };
        }
        return true;
    }

    /// Against each side of every tree and rock that the player has the tool for.
    void SurveySpots(std::string_view city) {
        const auto groups = GetScenes().FindComponents<FarmingSpotGroupBehaviour>();
        const auto hitsOn = [](const auto& spot) {
            return spot->Model().BreakPoints() * 1000 + spot->Model().Health();
        };
        // Of the other spots close by: one that came into the player's reach first is worked before it.
        const auto others = [&](const FarmingSpotGroupBehaviour* near) {
            float sum = 0;
            for (auto* group : groups) {
                const auto spot = group->GetFarmingSpotController();
                const float apart =
                    glm::length(OnGround(group->GetTransform().Position() - near->GetTransform().Position()));
                if (spot && group != near && apart < 4) sum += hitsOn(spot);
            }
            return sum;
        };
        int spots = 0, reached = 0;
        for (auto* group : groups) {
            const auto spot = group->GetFarmingSpotController();
            if (!spot || !group->GetObject().IsActiveInHierarchy()) continue;
            ++spots;
            const Transform& at = group->GetTransform();
            const auto hits = [&, spot] { return hitsOn(spot); };
            float before = 0, beforeOthers = 0;
            // Against its solid, and the swing of a tool, which lands a hit only some way into it.
            const float solid = Require(group->GetObject().GetComponent<SphereCollider>()).Radius();
            Trigger trigger{NameOf(at), "spot", Drawn{&at, Vec2(0), solid + 0.4f + 0.08f, true}, 0.2f + 2};
            // The swing begins as the stick is let go, and may land before the figure has come to a stop.
            trigger.prepare = [&, spot] {
                if (spot->State() != Zandor::eFarmingSpotState::ACTIVE) spot->Activate();
                RunUntil([spot] { return spot->State() == Zandor::eFarmingSpotState::ACTIVE; }, 5);
                before = hits();
                beforeOthers = others(group);
            };
            trigger.answered = [&] { return hits() != before || others(group) != beforeOthers; };
            // It fails one that stands and cannot be reached at all.
            reached += Survey(trigger, city) > 0 ? 1 : 0;
        }
        EXPECT_GT(spots, 0) << city << ": no tree, rock or crop is found";
        EXPECT_EQ(reached, spots) << city << ": of " << spots << " trees, rocks and crops, " << reached
                                  << " were reached";
    }

    /// Stood still straight south of every tree, on the camera's side and facing it, out to where the head is drawn
    /// over its stump (2.35 m from its middle), the player chops it. Trees with another spot in reach there are left
    /// to the survey: which of the two is worked is its own question.
    void StandInFrontOfTheTrees(std::string_view city) {
        const auto groups = GetScenes().FindComponents<FarmingSpotGroupBehaviour>();
        for (auto* group : groups) {
            const auto spot = group->GetFarmingSpotController();
            if (!spot || spot->Model().StaticModel().ToolType() != "AXE") continue;
            const Vec3 tree = group->GetTransform().Position();
            for (const float out : {1.8f, 2.1f, 2.3f}) {
                const Vec3 at = tree - Vec3(0, 0, out);
                const bool alone = std::ranges::none_of(groups, [&](const FarmingSpotGroupBehaviour* other) {
                    return other != group && other->GetFarmingSpotController() &&
                           glm::length(OnGround(other->GetTransform().Position() - at)) < 3.2f;
                });
                if (!alone) continue;
                if (spot->State() != Zandor::eFarmingSpotState::ACTIVE) spot->Activate();
                RunUntil([&] { return spot->State() == Zandor::eFarmingSpotState::ACTIVE; }, 5);
                const float before = spot->Model().BreakPoints() * 1000 + spot->Model().Health();
                StandAt(at, tree);
                if (glm::length(OnGround(PlayerAt() - at)) > 0.05f) continue;  // a solid stands there
                EXPECT_TRUE(Until([&] { return spot->Model().BreakPoints() * 1000 + spot->Model().Health() != before; },
                                  0.2 + 2))
                    << city << ": " << NameOf(group->GetTransform()) << " takes no hit from a player stood still "
                    << out << " m south of it, facing it";
                _surveyed.insert("tree");
            }
        }
    }

    /// Stood with the shoes on the front half of the edge of every machine's exit and every hut that gives, the player
    /// is handed unit after unit until the stack of 12 is full.
    void SurveyExits(std::string_view city) {
        int exits = 0;
        for (const Trigger& exit : SensorTriggers(false)) {
            if (!exit.given) continue;
            ++exits;
            int reached = 0;
            for (const auto& [point, facing] : OnTheEdge(exit.drawn)) {
                if (exit.drawn.Local(point).y > 0.1f) continue;  // its machine stands behind it
                const Vec3 from = point - Vec3(facing.x, 0, facing.y) * 1.8f;
                const std::optional<float> release = LetGoFor(point, from);
                if (!release) continue;  // a solid stands there
                EmptyHanded();
                Player().Deposit()->SetMaxCapacity(12);
                exit.prepare();
                const Vec3 stood = WalkAndLetGo(point, from, *release);
                if (!ShoesOver(exit.drawn)) continue;
                ++reached;
                // What lies about may be picked up on the way: the stack is full all the same.
                EXPECT_TRUE(Until([&] { return exit.given() > 0 && Carried().IsFull(); }, 10))
                    << city << ": " << exit.name << " handed " << exit.given()
                    << " to a player stopped with the shoes on its edge at " << exit.drawn.Local(stood).x << ", "
                    << exit.drawn.Local(stood).y << " from its middle"
                    << "; it holds " << Carried().GetTotalAmount() << " of " << Carried().MaxAmount()
                    << " in all:" << Held();
            }
            // Every point skipped, the exit would pass untried.
            EXPECT_GT(reached, 0) << city << ": " << exit.name
                                  << " is never stood on with the shoes on the front half of its edge";
            _surveyed.insert(exit.kind);
        }
        EXPECT_GT(exits, 0) << city << ": no machine's exit nor hut that gives is found";
        Player().Deposit()->SetMaxCapacity(100000);
    }

    static OrderCustomerBehaviour* Customer() { return GetScenes().FindComponent<OrderCustomerBehaviour>(); }
    /// An order that runs, its customer waiting on the ring with time enough left for a try; false in a city without
    /// orders. One whose time runs out meanwhile sends her off the ring while the player stands on it, which says
    /// nothing of her sensor.
    bool AwaitOrder() {
        const auto settings = Resolve<IOrdersRepository>().GetRotatingOrderSettingsStaticModel();
        if (!settings) return false;
        for (const std::string& requirement : settings->Requirements) SetStatistic(requirement);
        constexpr float kTimeForATry = 30;
        const auto runs = [] {
            const OrderPointer order = Resolve<IRotatingOrdersService>().CurrentCityOrder();
            return order && order->Model().HasStarted() && !order->Model().IsCompleted() &&
                   order->Model().TimeLeft() > kTimeForATry && Customer() && Customer()->Order() == order;
        };
        for (int wait = 0; wait < 20 && !runs(); ++wait) {
            Resolve<IRotatingOrdersService>().Tick(30);
            RunUntil(runs, 8);
        }
        return runs();
    }
    /// Each of its products in hand, and its customer's ring as it stands.
    void SurveyOrders(std::string_view city) {
        if (!AwaitOrder()) return;
        Trigger trigger{"the order's customer", "order's customer"};
        trigger.interval =
            Authored<float>(*Customer()->GetTransform().Find("Sensor")->GetObject().GetComponent<SensorBehaviour>(),
                            "_stayTimeInterval");
        trigger.locate = [this](Trigger& customer) {
            if (!AwaitOrder()) return false;
            customer.drawn = Drawn{RingAt(Require(Customer()->GetTransform().Find("Sensor"))), Vec2(0), 0};
            customer.drawn.radius = RingRadius(*customer.drawn.place);
            customer.drawn.arrow = Customer()->GetTransform().Position();
            return true;
        };
        trigger.inside = [] {
            const Transform* at = Customer() ? Customer()->GetTransform().Find("Sensor") : nullptr;
            const auto* sensor = at ? at->GetObject().GetComponent<SensorBehaviour>() : nullptr;
            if (!sensor) return false;
            return std::ranges::any_of(sensor->Sensor()->DetectablesInside(),
                                       [](ISensorDetectable* one) { return Zandor::CharacterOf(*one) != nullptr; });
        };
        // The next customer stands where the last one did.
        trigger.prepare = [this] {
            if (!AwaitOrder()) return;
            const OrderPointer order = Resolve<IRotatingOrdersService>().CurrentCityOrder();
            for (const auto& [product, amount] : order->Model().StaticModel().OrderProducts)
                Carried().ForceAddAmount(product, 12);
        };
        trigger.settle = [this] {
            _held = Carried().GetTotalAmount();
            _order = Resolve<IRotatingOrdersService>().CurrentCityOrder();
        };
        // Or it had all that it asked for on the way in.
        trigger.answered = [this] {
            return Carried().GetTotalAmount() < _held || !_order || _order->Model().IsCompleted();
        };
        Survey(trigger, city);
        SurveyAgainstTheCustomer(trigger, city);
    }

    /// Walks at `to` from `from`, the stick held until the figure is held still or comes within `near` of it, and lets
    /// go. Where the figure comes to a stop.
    Vec3 WalkIntoAndLetGo(Vec3 to, Vec3 from, float near) {
        const Vec2 way = StandAt(from, to);
        // Held: under 5 cm of headway in 0.3 s.
        std::vector<std::pair<double, Vec3>> track;
        double time = 0;
        Until(
            [&] {
                const Vec3 at = PlayerAt();
                track.emplace_back(time, at);
                while (track.size() > 1 && time - track[1].first >= 0.3) track.erase(track.begin());
                const bool held =
                    time - track.front().first >= 0.3 && glm::dot(OnGround(at - track.front().second), way) < 0.05f;
                const bool close = glm::length(OnGround(to - at)) <= near;
                GetModule<InputActions>().SetStick(held || close ? Vec2(0) : way);
                time += kFrames[_frame % std::size(kFrames)];
                return held || close;
            },
            4);
        return LetGoAndSettle();
    }

    /// Walked into from eight sides while an order runs, and let go of once the figure touches her, the customer takes
    /// what she asks for: behind her and beside her as well as under the arrow and on the ring.
    void SurveyAgainstTheCustomer(Trigger& trigger, std::string_view city) {
        for (int i = 0; i < 8; ++i) {
            if (!trigger.locate(trigger)) return;
            const Drawn ring = trigger.drawn.Freeze();  // she goes once she has all
            const Transform& customer = Customer()->GetTransform();
            const Vec3 middle = customer.Position();
            const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
            const Vec3 out(std::cos(angle), 0, std::sin(angle));
            EmptyHanded();
            trigger.prepare();
            // Touching her: her figure and the player's meet a little over 0.6 m apart.
            const Vec3 stood = WalkIntoAndLetGo(middle, middle + out * 2.4f, 0.65f);
            if (glm::length(OnGround(stood - middle)) > 0.9f) continue;  // a solid stands in the way on that side
            trigger.settle();
            const Vec2 local = ring.Local(stood);
            EXPECT_TRUE(Until(trigger.answered, trigger.interval + 1))
                << city << ": the order's customer takes nothing from a player stopped against her at " << stood.x
                << ", " << stood.z << " (" << glm::length(OnGround(stood - middle)) << " from her, " << local.x << ", "
                << local.y << " from her ring's middle), walking in towards "
                << glm::degrees(std::atan2(-out.z, -out.x)) << "°"
                << (trigger.inside() ? ", counted inside" : ", not counted inside");
        }
        // Nor does she reach a player plainly away from her, behind her or beside her.
        if (!trigger.locate(trigger)) return;
        const Transform& customer = Customer()->GetTransform();
        for (const Vec3& away : {Vec3(0, 0, -1.6f), Vec3(1.6f, 0, 0), Vec3(-1.6f, 0, 0)}) {
            Player().Navigator()->PlaceAt(customer.Position() + customer.Rotation() * away, customer.Rotation());
            Frames(4);
            EXPECT_FALSE(trigger.inside()) << city << ": the order's customer reaches a player " << away.x << ", "
                                           << away.z << " from her, in her own space";
        }
    }

    /// Stood still all round the outline of a pad, a pallet, a hut or a pile of money, facing its middle and along its
    /// edge either way, and on the camera's side aslant as well, and on a pad's left and right, at every point out to
    /// where the shoes or the body are drawn over it, the figure is counted inside; at a corner, facing its middle. A
    /// point drawn over only within 2 cm of its outermost, a pixel or two, is left to the walk. Aslant to the far edge,
    /// or to a side of any but a pad, and along the edges at a corner, the corner of a shoe comes further out than the
    /// sensor can reach and still stop short of one who walks at the corner and stops a hand's breadth off it. On a
    /// pad's camera side, the near shoulder of a figure that faces along the edge is drawn over it furthest out: there,
    /// it counts from 16 cm in, while one who faces the pad and stops a hand's breadth short of it must not.
    void StandRoundTheOutline(const Trigger& trigger, std::string_view city) {
        static const std::set<std::string, std::less<>> kKinds{"pad", "pallet", "hut", "pile of money"};
        if (!kKinds.contains(trigger.kind) || !trigger.inside) return;
        EmptyHanded();  // so that nothing is paid or delivered on the way
        const Drawn drawn = trigger.drawn.Freeze();
        for (int i = 0; i < 8; ++i) {
            const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
            const Vec2 way(std::cos(angle), std::sin(angle));
            const Vec2 edge = drawn.Edge(way);
            const Vec2 along(-way.y, way.x);
            const float towardsCamera = drawn.Middle().z - drawn.World(way).z;
            const bool cameraSide = towardsCamera > 0.1f, farSide = towardsCamera < -0.1f, corner = i % 2 == 1;
            // A pad's sensor reaches further out at its left and right than at its corners.
            const bool aslantAtTheSides = !farSide && trigger.kind == "pad";
            for (const Vec2& local : {-way, along, -along, along - way, -along - way}) {
                const bool aslant = glm::dot(local, way) != 0 && glm::dot(local, along) != 0;
                if ((corner && local != -way) || (aslant && !cameraSide && !aslantAtTheSides)) continue;
                const Vec2 facing = Normalized(OnGround(drawn.World(edge + local) - drawn.World(edge)));
                struct Look {
                    bool over, neck, shoulder, inside;
                    Vec2 at;
                };
                // A pad takes from its camera's side one whose shoulder is drawn over it, as well as the neck.
                const bool shoulders = trigger.kind == "pad" && cameraSide && !corner;
                std::vector<Look> looks;
                for (float out = -0.3f; out < 1.2f; out += 0.02f) {
                    Player().Navigator()->PlaceAt(drawn.World(edge + way * out),
                                                  LookRotation(Vec3(facing.x, 0, facing.y)));
                    Frames(2);
                    looks.push_back({ShoesOver(drawn) || SideOver(drawn), NeckOver(drawn),
                                     shoulders && ShoulderOver(drawn), trigger.inside(), drawn.Local(PlayerAt())});
                }
                // Points 2 cm apart: the shoes or a side over it at the next point out, or the neck a hand's breadth
                // further out, as it is taken from the camera's side, or a shoulder 16 cm further out.
                const auto drawnOver = [&](std::size_t k) {
                    return (k + 1 < looks.size() && looks[k].over && looks[k + 1].over) ||
                           (k + 5 < looks.size() && looks[k].neck && looks[k + 5].neck) ||
                           (k + 8 < looks.size() && looks[k].shoulder && looks[k + 8].shoulder);
                };
                for (std::size_t k = looks.size(); k-- > 0;) {
                    if (!drawnOver(k) || looks[k].inside) continue;
                    ADD_FAILURE() << city << ": " << trigger.name << " does not count a figure stood still at "
                                  << looks[k].at.x << ", " << looks[k].at.y
                                  << " from its middle, drawn over it, facing "
                                  << glm::degrees(std::atan2(local.y, local.x)) << "° in its own space";
                    break;
                }
            }
        }
        _surveyed.insert(trigger.kind);
    }

    /// In the city of that level, come to as a player comes, each city before it built and its tools bought: its
    /// pads surveyed by `pads` as they first stand, and then, where there is a `survey`, all of it built, with every
    /// tool bought, and surveyed by it.
    void InCity(int city, const std::function<void(const std::string&)>& survey,
                const std::function<void(const Trigger&, const std::string&)>& pads) {
        Play();
        for (int before = 0; before < city; ++before) {
            Run(1);
            BuildEverything();
            BuyEveryTool();
            StartDetached(Resolve<CitiesUseCases>().GoToCity(before + 1));
            ASSERT_NO_FATAL_FAILURE(AwaitCity(before + 1));
        }
        const std::string name = fmt::format("city {}", city);
        // Where the camera stands from a player who has stood still a while: the rig that follows the player, and not
        // a tutorial's camera that may show the way at first.
        Run(1);
        _eyeFromPlayer = Object("PlayerCamera").GetTransform().Position() - PlayerAt();
        // The pads first: paying one builds its zone.
        if (pads) {
            for (const Trigger& trigger : SensorTriggers(true)) pads(trigger, name);
        }
        if (!survey) return;
        Run(12);
        BuildEverything();
        BuyEveryTool();
        // The shots of what was built have all been shown, as a player has watched them before walking on.
        RunUntil([] { return !IsShotPlaying() && !IsInputLocked(); }, 60);
        CloseMenus();
        // Room for whatever lies about, so that a full stack never stops the work.
        Player().Deposit()->SetMaxCapacity(100000);
        survey(name);
    }

    Vec3 _eyeFromPlayer{0};
    double _money = 0;
    OrderPointer _order;
    std::set<std::string> _surveyed;
    int _held = 0;
};

/// A part of one city's survey: its pads as they first stand, the order's customer, or a share of all the rest once it
/// is built. Each is a case of its own, so that each takes a few minutes under the sanitizers: one city's survey whole
/// took over seven.
struct SurveyPart {
    int city;
    /// Of the rest, dealt round in turn; `kPads` for the pads, `kOrders` for the order's customer.
    int share;
};
constexpr int kPads = -1;
constexpr int kOrders = -2;
/// Into how many shares the rest of each city is dealt: the later cities hold more.
constexpr std::array kShares{2, 3, 3, 5};

class TriggerSurveyTest : public TriggerSurvey, public testing::WithParamInterface<SurveyPart> {};

/// What each city holds, its pads as they first stand and the rest once built, the order's customer with them, that
/// its survey must have met: a kind that the survey no longer finds, or cannot reach anywhere, fails it. The first city
/// has no hut.
std::set<std::string> KindsIn(int city) {
    std::set<std::string> kinds{"pad",      "pallet",           "hut",  "pile of money", "selling ring", "bench ring",
                                "VIP ring", "order's customer", "other"};
    if (city == 0) kinds.erase("hut");
    return kinds;
}

TEST_P(TriggerSurveyTest, EveryPadPalletRingAndCustomerAnswersAPlayerWhoStopsOverWhatIsDrawnOfIt) {
    const auto [city, share] = GetParam();
    if (share == kPads) {
        InCity(city, nullptr, [this](const Trigger& pad, const std::string& name) { Survey(pad, name); });
        EXPECT_EQ(_surveyed, std::set<std::string>{"pad"});
        return;
    }
    if (share == kOrders) {
        InCity(city, [this](const std::string& name) { SurveyOrders(name); }, nullptr);
        EXPECT_EQ(_surveyed, std::set<std::string>{"order's customer"});
        return;
    }
    InCity(
        city,
        [this, city, share](const std::string& name) {
            // Dealt round in the order in which they stand in the city.
            std::set<std::string> found{"pad", "order's customer"}, dealt;
            int next = 0;
            for (const Trigger& trigger : SensorTriggers(false)) {
                found.insert(trigger.kind);
                if (next++ % kShares.at(city) != share) continue;
                // One that does not stand here now, as an order's customer who is not called for, need not be met.
                auto& located = const_cast<Trigger&>(trigger);
                if ((!trigger.locate || trigger.locate(located)) && trigger.drawn.place &&
                    trigger.drawn.place->GetObject().IsActiveInHierarchy())
                    dealt.insert(trigger.kind);
                Survey(trigger, name);
            }
            EXPECT_EQ(found, KindsIn(city));
            EXPECT_EQ(_surveyed, dealt);
        },
        nullptr);
}

std::vector<SurveyPart> EveryPart() {
    std::vector<SurveyPart> parts;
    for (int city = 0; city < 4; ++city) {
        for (int share = kOrders; share < kShares.at(city); ++share) parts.push_back({city, share});
    }
    return parts;
}
INSTANTIATE_TEST_SUITE_P(Cities, TriggerSurveyTest, testing::ValuesIn(EveryPart()),
                         [](const testing::TestParamInfo<SurveyPart>& info) {
                             const int share = info.param.share;
                             if (share == kPads) return fmt::format("city{}_pads", info.param.city);
                             if (share == kOrders) return fmt::format("city{}_orders", info.param.city);
                             return fmt::format("city{}_share{}", info.param.city, share);
                         });

const auto kCityName = [](const testing::TestParamInfo<int>& info) { return fmt::format("city{}", info.param); };

/// The other surveys, a case for each city.
class TriggerSurveyByCityTest : public TriggerSurvey, public testing::WithParamInterface<int> {};

// A kiln's exit gave one brick to a player stood on its front edge, and then nothing for 45 seconds.
TEST_P(TriggerSurveyByCityTest, EveryMachineExitGoesOnGivingToAPlayerStoodOnItsFrontEdgeUntilTheStackIsFull) {
    InCity(GetParam(), [this](const std::string& city) { SurveyExits(city); }, nullptr);
}

/// The trees of the first two cities.
class TreeSurveyTest : public TriggerSurveyByCityTest {};

// Stood south of a tree of the front row of the second city's orchard, from 1.8 to 2.3 m, the figure's head is drawn
// over the tree's stump, and nothing was chopped.
TEST_P(TreeSurveyTest, EveryTreeAnswersAPlayerStoodInFrontOfIt) {
    InCity(GetParam(), [this](const std::string& city) { StandInFrontOfTheTrees(city); }, nullptr);
    EXPECT_TRUE(_surveyed.contains("tree"));
}

// Where spots of two tools are in reach, the one that came into reach first is worked: at other frame lengths, stood on
// the camera's side of the flax FLAX_3_7, the ice block behind the player was, and the flax took no hit.
TEST_P(TriggerSurveyByCityTest, EveryTreeRockAndCropAnswersAPlayerWhoStopsAgainstIt) {
    InCity(
        GetParam(), [this](const std::string& city) { SurveySpots(city); },
        [this](const Trigger& pad, const std::string& city) { Survey(pad, city); });
}

INSTANTIATE_TEST_SUITE_P(Cities, TriggerSurveyByCityTest, testing::Range(0, 4), kCityName);
INSTANTIATE_TEST_SUITE_P(Cities, TreeSurveyTest, testing::Range(0, 2), kCityName);

}  // namespace
}  // namespace Norvane::Testing

namespace Norvane::Testing {
namespace {

/// At either shape of window: the camera stands as far behind the player in both, and sees the figure against the
/// ground alike.
class TriggerReachTest : public TriggerSurvey, public testing::WithParamInterface<std::tuple<Vec2, int>> {
protected:
    void SetUp() override {
        Restart([](RuntimeOptions& options) { options.screenSize = std::get<0>(GetParam()); });
    }
};

// Stood with the figure over a pad's right edge and its shoes just beside it, over the lower edge of a pallet that
// gives, or of the stand's pile of money, nothing answered.
TEST_P(TriggerReachTest, EveryPadPalletHutAndPileCountsAFigureStoodStillWhereItIsDrawnOverIt) {
    InCity(
        std::get<1>(GetParam()),
        [this](const std::string& city) {
            for (const Trigger& trigger : SensorTriggers(false)) StandRoundTheOutline(trigger, city);
        },
        [this](const Trigger& pad, const std::string& city) { StandRoundTheOutline(pad, city); });
    // The first city has no hut.
    std::set<std::string> kinds{"pad", "pallet", "hut", "pile of money"};
    if (std::get<1>(GetParam()) == 0) kinds.erase("hut");
    EXPECT_EQ(_surveyed, kinds);
}

std::string ReachName(const testing::TestParamInfo<std::tuple<Vec2, int>>& info) {
    const Vec2 size = std::get<0>(info.param);
    return fmt::format("{}x{}_city{}", size.x, size.y, std::get<1>(info.param));
}
INSTANTIATE_TEST_SUITE_P(Screens, TriggerReachTest,
                         testing::Combine(testing::Values(Vec2(540, 960), Vec2(1200, 1600)), testing::Range(0, 2)),
                         ReachName);

}  // namespace
}  // namespace Norvane::Testing

namespace Norvane::Testing {
namespace {

/// How far the drawn shoes reach ahead of the body's middle: one who stands with their tips on an outline has the
/// middle this far beyond it.
constexpr float kShoesAhead = 0.24f;
/// How far past what is drawn a sensor may take the body's middle: on the camera's side, as far as one whose figure is
/// drawn over it up to the neck stands; elsewhere, as far as the corner of a shoe aslant is drawn over it from beyond,
/// and a hand's breadth more.
constexpr float kReachOnTheCameraSide = 1.05f, kReachElsewhere = 0.6f;
/// How far in from another trigger's outline a player stands wholly on that one.
constexpr float kWhollyOn = 0.3f;

/// The sensors are sized from what is drawn of them by one rule, measured on the ground against the body's circle,
/// which is what they see: a middle anywhere over what is drawn, or as far out as the shoes' tips are on its outline,
/// is taken; one further out than `kReachOnTheCameraSide` or `kReachElsewhere` is not; nor is one that stands wholly
/// on the pad, pallet or ring beside it.
class SensorFootprintTest : public TriggerSurvey, public testing::WithParamInterface<int> {
protected:
    struct Measured {
        std::string name, kind;
        Drawn drawn;
        std::vector<Shape> shapes;
    };

    /// Whether a body whose middle stands at `at` on the ground overlaps one of the sensor's shapes.
    bool Takes(const Measured& trigger, Vec2 at) const {
        return std::ranges::any_of(trigger.shapes, [&](const Shape& shape) {
            const Vec2 apart = at - OnGround(shape.center);
            if (!shape.isBox) return glm::length(apart) <= shape.half.x + _body;
            const Vec2 local(std::abs(glm::dot(apart, shape.axis)),
                             std::abs(glm::dot(apart, Vec2(-shape.axis.y, shape.axis.x))));
            return glm::length(glm::max(local - Vec2(shape.half.x, shape.half.z), 0.0f)) <= _body;
        });
    }

    /// Points of the outline grown by `out`, in the drawn thing's space, each with the way out from it.
    static std::vector<std::pair<Vec2, Vec2>> Around(const Drawn& drawn, float out) {
        std::vector<std::pair<Vec2, Vec2>> points;
        const float round = drawn.radius > 0 ? drawn.radius : drawn.corner;
        const Vec2 inner = drawn.radius > 0 ? Vec2(0) : drawn.half - Vec2(drawn.corner);
        for (int i = 0; i < 72; ++i) {
            const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 36;
            const Vec2 way(std::cos(angle), std::sin(angle));
            const Vec2 support(way.x > 0 ? inner.x : -inner.x, way.y > 0 ? inner.y : -inner.y);
            points.emplace_back(support + way * (round + out), way);
        }
        for (float t = -1; t <= 1; t += 0.05f) {
            for (const float side : {-1.0f, 1.0f}) {
                points.emplace_back(Vec2(t * inner.x, side * (inner.y + round + out)), Vec2(0, side));
                points.emplace_back(Vec2(side * (inner.x + round + out), t * inner.y), Vec2(side, 0));
            }
        }
        return points;
    }
    /// Points of the outline `in` within what is drawn, in the drawn thing's space: where one stands wholly on it.
    static std::vector<Vec2> Within(const Drawn& drawn, float in) {
        std::vector<Vec2> points;
        const Vec2 half = glm::max((drawn.radius > 0 ? Vec2(drawn.radius) : drawn.half) - Vec2(in), 0.0f);
        for (int i = 0; i < 72; ++i) {
            const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 36;
            const Vec2 way(std::cos(angle), std::sin(angle));
            // On a circle, or on a rectangle, going round it.
            points.push_back(drawn.radius > 0 ? way * half.x
                                              : way / std::max(std::abs(way.x) / half.x, std::abs(way.y) / half.y));
        }
        return points;
    }

    bool TowardsTheCamera(const Drawn& drawn, Vec2 way) const { return drawn.Middle().z - drawn.World(way).z > 0.1f; }

    /// How far past the outline, out from `at` towards `way`, the sensor still takes the body's middle.
    float ReachPast(const Measured& trigger, Vec2 at, Vec2 way) const {
        float out = 0;
        while (out < 2 && Takes(trigger, OnGround(trigger.drawn.World(at + way * (out + 0.01f))))) out += 0.01f;
        return out;
    }

    void Gather(const Trigger& trigger) {
        if (!trigger.sensor || !*trigger.sensor || !trigger.drawn.place) return;
        const SceneObject& object = (*trigger.sensor)->GetObject();
        // A customer's sensor reaches round her body, which the player walks into, as well as over her ring.
        if (!object.IsActiveInHierarchy() || trigger.kind == "other") return;
        Measured measured{trigger.name, trigger.kind, trigger.drawn.Freeze(), {}};
        for (const Collider* collider : object.GetComponents<Collider>())
            if (collider->IsTrigger() && collider->IsEnabled()) measured.shapes.push_back(collider->WorldShape());
        if (!measured.shapes.empty()) _measured.push_back(std::move(measured));
    }

    void Check(const std::string& city) {
        _body = 0;
        for (const Collider* collider : PlayerObject().GetObject().GetComponents<Collider>())
            if (!collider->IsTrigger()) _body = std::max(_body, collider->WorldShape().half.x);
        ASSERT_GT(_body, 0.0f);
        for (const Measured& trigger : _measured) {
            const Drawn& drawn = trigger.drawn;
            // The least and the most reach past the outline, and where they are.
            struct Reach {
                float most = 0, least = 100;
                Vec2 atMost{0}, atLeast{0};
            } camera, elsewhere;
            for (const auto& [at, way] : Around(drawn, 0)) {
                const float reach = ReachPast(trigger, at, way);
                Reach& side = TowardsTheCamera(drawn, way) ? camera : elsewhere;
                if (reach > side.most) side = {reach, side.least, at, side.atLeast};
                if (reach < side.least) side = {side.most, reach, side.atMost, at};
            }
            const auto where = [](Vec2 at) { return fmt::format("{:.2f}, {:.2f}", at.x, at.y); };
            for (const auto& [side, most, name] : {std::tuple{&camera, kReachOnTheCameraSide, "on the camera's side"},
                                                   std::tuple{&elsewhere, kReachElsewhere, "away from the camera"}}) {
                EXPECT_LE(side->most, most)
                    << city << ": " << trigger.name << " takes a body whose middle stands " << side->most
                    << " past what is drawn " << name << ", at " << where(side->atMost) << " of its outline";
                EXPECT_GE(side->least, kShoesAhead)
                    << city << ": " << trigger.name << " takes a body no more than " << side->least
                    << " past what is drawn " << name << ", at " << where(side->atLeast)
                    << " of its outline: one whose shoes' tips are on it is not taken";
            }
            for (const Measured& other : _measured) {
                if (&other == &trigger || other.name == trigger.name) continue;
                for (const Vec2& at : Within(other.drawn, kWhollyOn)) {
                    if (!Takes(trigger, OnGround(other.drawn.World(at)))) continue;
                    ADD_FAILURE() << city << ": " << trigger.name << " takes a body that stands wholly on "
                                  << other.name << ", at " << where(at) << " of it";
                    break;
                }
            }
        }
        _measured.clear();
    }

    std::vector<Measured> _measured;
    float _body = 0;
};

TEST_P(SensorFootprintTest, EverySensorTakesWhatIsDrawnOfItUpToTheShoesAndLittleMore) {
    InCity(
        GetParam(),
        [this](const std::string& city) {
            Check(city);  // the pads, as they first stood
            for (const Trigger& trigger : SensorTriggers(false)) Gather(trigger);
            Check(city);
        },
        [this](const Trigger& pad, const std::string&) { Gather(pad); });
}

INSTANTIATE_TEST_SUITE_P(Cities, SensorFootprintTest, testing::Range(0, 4),
                         [](const testing::TestParamInfo<int>& info) { return fmt::format("city{}", info.param); });

}  // namespace
}  // namespace Norvane::Testing
