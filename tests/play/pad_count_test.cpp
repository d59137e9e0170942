// A pad tells what it still asks all the while the player stands on it: a wandering player, in either language and at
// either size, through the first city and the first minutes of each later one, reads the count of the pad under their
// feet, or of one whose sign the figure covers a step short of it, and that of the pallet they load or take from,
// whole, at its own size, and under nothing drawn over the world, nor anything that flies from a pad to the header; so
// does what an order's customer still waits for, to a player on her ring.
#include "drive/game_view.h"
#include "drive/wanderer.h"
#include "framework/core/price_areas/price_area_behaviour.h"
#include "framework/world/deposits/deposits.h"
#include "framework/world/particle_animations/particle_animations.h"
#include "framework/world/sensors/sensors.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/ui_system.h"
#include "game/contracts/world_signs.h"
#include "game/progression/alerts/alert_views.h"
#include "game/progression/guidance/next_goal_pointer.h"
#include "game/progression/guidance/pointers.h"
#include "game/progression/guidance/way_choice.h"
#include "game/progression/orders/order_customer.h"
#include "game/progression/orders/orders.h"
#include "game/shell/characters/characters.h"
#include "game/shell/cities/cities.h"
#include "game/shell/cities/travel.h"
#include "game/shell/production/deposit_behaviours.h"
#include "game/ui/game/on_screen_sign.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/particles/particle_system.h"
#include "services/statistics/statistics.h"
#include "support/drawn_over.h"
#include "support/first_minutes.h"
#include "support/rects.h"
#include "support/screen_test.h"
#include "support/wandering.h"

#include <fmt/ranges.h>

namespace Norvane::Testing {
namespace {

using namespace Drive;

class PadCountTest : public GameTest, public testing::WithParamInterface<ScreenInCity> {
protected:
    void SetUp() override {
        Restart([](RuntimeOptions& options) {
            options.language = GetParam().screen.language;
            options.screenSize = GetParam().screen.size;
        });
    }
};

/// The pad of that id, and whether it still asks for something.
const Zandor::PriceAreaBehaviour* PadOf(const std::string& id) {
    for (const auto* pad : GetScenes().FindComponents<Zandor::PriceAreaBehaviour>()) {
        if (pad->PriceArea() && pad->PriceArea()->ID() == id) return pad;
    }
    return nullptr;
}

bool StillAsks(const Zandor::IPriceAreaController& area) {
    return area.Model()->CurrentStatus() == Zandor::EPriceAreaStatus::UNCOMPLETED && !Kestro::IsPaidInFull(area);
}

/// Everything else drawn over the world that could lie over a count, by what it is.
std::vector<std::pair<std::string, Rect>> WhatIsDrawnOverTheWorld(const Kestro::IScreenLayout& layout,
                                                                  const Camera& camera, const SceneObject& but) {
    std::vector<std::pair<std::string, Rect>> drawn = FiguresAndMarks(layout, camera);
    for (const Kestro::IPadSign* sign : layout.Signs()) {
        if (!ShowsAtAll(sign->SignObject())) continue;
        if (&sign->SignObject() != &but) drawn.emplace_back("another sign", sign->Area(false));
        const Transform* topper = sign->Topper();
        if (!topper || !Kestro::ShowsAModel(*topper)) continue;
        if (const auto arrow = Kestro::DrawnModels(*topper, camera))
            drawn.emplace_back("the arrow over the goal", *arrow);
    }
    for (const auto* bubble : GetScenes().FindComponents<Kestro::OnScreenBubble>()) {
        const auto* rect = AsRect(&bubble->GetTransform());
        if (!rect || &bubble->GetObject() == &but || !ShowsAtAll(bubble->GetObject())) continue;
        if (const auto area = Kestro::DrawnArea(*rect, camera)) drawn.emplace_back("a bubble (a hint)", *area);
    }
    // What flies to the header, as the experience a pad gives as it is paid, or the coins it pays out.
    for (const auto* animation : GetScenes().FindComponents<Zandor::ParticleAnimation>()) {
        const Transform* burst = animation->GetTransform().Find("Burst");
        const auto* particles = burst ? burst->GetObject().GetComponent<ParticleSystem>() : nullptr;
        if (!particles || !animation->GetObject().IsActiveInHierarchy()) continue;
        for (const ParticleSystem::Look& look : particles->Looks()) {
            if (look.color.a > 0.01f)
                drawn.emplace_back("a piece in flight to the header",
                                   Rect{Vec2(look.position) - look.size / 2, Vec2(look.position) + look.size / 2});
        }
    }
    // A tutorial's hand on the screen, over everything.
    if (const auto* pointer = GetScenes().FindComponent<Kestro::ScreenPointer>()) {
        const Transform* hand = pointer->GetTransform().Find("Hand");
        const auto* image = hand ? hand->GetObject().GetComponent<Graphic>() : nullptr;
        if (image && image->IsEnabled() && image->Alpha() > 0.01f && AsRect(hand))
            drawn.emplace_back("a tutorial's hand", Kestro::DrawnCover(*AsRect(hand)));
    }
    return drawn;
}

/// What is wrong with the count, which the player reads on `place`, as "the pad ID"; `why` tells how it is read.
std::vector<std::string> WhatHidesTheCountOf(const SceneObject& count, const std::string& place, const std::string& why,
                                             std::map<const Transform*, float>& fullScale,
                                             const Kestro::IScreenLayout& layout, const Camera& camera) {
    std::vector<std::string> wrong;
    const Transform& at = count.GetTransform();
    const auto* rect = AsRect(&at);
    const std::optional<Rect> drawn = rect ? Kestro::DrawnArea(*rect, camera) : std::nullopt;
    if (!drawn || !ShowsFully(count)) return {fmt::format("the count of {} {} does not show", place, why)};
    if (at.LocalScale().x < fullScale[&at] * 0.99f)
        wrong.push_back(
            fmt::format("the count of {} {} is shrunk to {:.2f}", place, why, at.LocalScale().x / fullScale[&at]));
    const Rect screen{Vec2(0), camera.PixelSize()};
    if (!Kestro::IsInClearView(drawn, screen, layout.Covered()))
        wrong.push_back(fmt::format("the count {} of {} {} is not in the clear view", Describe(*drawn), place, why));
    for (const auto& [what, area] : WhatIsDrawnOverTheWorld(layout, camera, count)) {
        if (Kestro::Overlap(*drawn, area))
            wrong.push_back(fmt::format("{} {} lies over the count {} of {} {}", what, Describe(area), Describe(*drawn),
                                        place, why));
    }
    return wrong;
}

/// The count of each pallet or store whose trigger holds the player, who loads it or takes from it, by its place.
std::vector<std::pair<std::string, const SceneObject*>> PalletsStoodOn(const GameView& game) {
    std::vector<std::pair<std::string, const SceneObject*>> counts;
    const auto player = game.Get<Zandor::ICharactersSystem>().Find(Kestro::CharacterConstants::kIdPlayer);
    for (const auto* listener : GetScenes().FindComponents<Kestro::SensorListenerToKestroGenericDeposit>()) {
        const auto* trigger = listener->GetObject().GetComponent<Zandor::SensorBehaviour>();
        const Transform* widget = listener->GetTransform().Parent()->Find("Widget");
        if (!player || !trigger || !trigger->Sensor() || !widget) continue;
        if (std::ranges::any_of(trigger->Sensor()->DetectablesInside(), [&](Zandor::ISensorDetectable* inside) {
                return inside && Zandor::CharacterOf(*inside) == player;
            }))
            counts.emplace_back(listener->GetTransform().Parent()->GetObject().Path(), &widget->GetObject());
    }
    return counts;
}

/// Whether the player's figure or its stack is drawn over the middle of where the sign stands, as when the player stops
/// a step short of its pad with the body over the pad's edge.
bool IsCoveredByTheFigure(const Kestro::OnScreenSign& sign, const std::vector<Rect>& figures) {
    const Vec2 middle = sign.HomeArea().Center();
    return std::ranges::any_of(figures, [&](const Rect& figure) {
        return middle.x > figure.min.x && middle.x < figure.max.x && middle.y > figure.min.y && middle.y < figure.max.y;
    });
}

/// What is wrong with the counts that the player reads: of the pallet stood on, counted in `onAPallet`, and, where the
/// pad still asks for something, of the pad stood on and of each pad whose sign the figure covers, counted in
/// `covered`. `fullScale` is the largest scale each sign has been seen at.
std::vector<std::string> WhatHidesTheCount(std::map<const Transform*, float>& fullScale, int& covered, int& onAPallet) {
    std::vector<std::string> wrong;
    const auto game = GameView::Current();
    const Camera* camera = Camera::Main();
    const auto* layout = game ? game->TryGet<Kestro::IScreenLayout>() : nullptr;
    if (!camera || !layout) return wrong;
    for (const Kestro::IPadSign* sign : layout->Signs()) {
        const Transform& at = sign->SignObject().GetTransform();
        fullScale[&at] = std::max(fullScale[&at], at.LocalScale().x);
    }
    const Json standingOn = DescribeStandingOn();
    const std::string stoodOn = standingOn.IsString() ? standingOn.AsString() : std::string();
    const auto read = [&](const SceneObject& count, const std::string& place, const std::string& why) {
        std::ranges::move(WhatHidesTheCountOf(count, place, why, fullScale, *layout, *camera),
                          std::back_inserter(wrong));
    };
    for (const auto& [place, count] : PalletsStoodOn(*game)) {
        ++onAPallet;
        read(*count, "the pallet " + place, "stood on");
    }
    for (const Kestro::IPadSign* shown : layout->Signs()) {
        const auto* sign = dynamic_cast<const Kestro::OnScreenSign*>(shown);
        const auto* pad = sign ? sign->GetObject().GetComponentInParents<Zandor::PriceAreaBehaviour>() : nullptr;
        if (!pad || !pad->PriceArea() || pad->PriceArea()->ID() == stoodOn) continue;
        if (sign->GetObject().IsActiveInHierarchy() && StillAsks(*pad->PriceArea()) &&
            IsCoveredByTheFigure(*sign, layout->Figures())) {
            ++covered;
            read(sign->GetObject(), "the pad " + pad->PriceArea()->ID(), "that the figure covers");
        }
    }
    if (stoodOn.empty()) return wrong;
    const Zandor::PriceAreaBehaviour* pad = PadOf(stoodOn);
    if (!pad || !StillAsks(*pad->PriceArea())) return wrong;
    const auto signs = pad->GetObject().GetComponentsInChildren<Kestro::OnScreenSign>();
    if (signs.empty()) return {fmt::format("the pad {} stood on has no sign", stoodOn)};
    read(signs.front()->GetObject(), "the pad " + stoodOn, "stood on");
    return wrong;
}

TEST_P(PadCountTest, TheCountOfThePadStoodOnShowsWholeAndUnderNothing) {
    constexpr double kEvery = 0.5, kMomentLater = 0.3, kLaterCitySeconds = 600, kFirstCityWander = 420;
    constexpr std::uint64_t kSeed = 41;
    const int city = GetParam().city;
    Boot();
    Player player(*runtime);
    ASSERT_TRUE(player.GetReady(60));
    if (city > 0) {
        StartDetached(Resolve<Kestro::CitiesUseCases>().GoToCity(city));
        ASSERT_TRUE(player.WaitUntil([&] { return Resolve<Kestro::ICitiesSystem>().CurrentCityLevel() == city; }, 60));
        ASSERT_TRUE(player.GetReady(60));
    }
    std::map<const Transform*, float> fullScale;
    int looks = 0, stoodOn = 0, covered = 0, coveredThen = 0, onAPallet = 0, onAPalletThen = 0;
    double nextLook = 0, recheck = -1;
    std::vector<std::string> pending, faults;
    const double arrival = player.Now();
    const Connection watching = player.framePassed.Connect([&] {
        const auto game = GameView::Current();
        if (!game || !game->IsPlaying() || game->City() != city || !IsPlayerFree(*game)) return;
        const double now = player.Now();
        const bool rechecking = recheck >= 0 && now >= recheck;
        if (!rechecking && now < nextLook) return;
        std::vector<std::string> found =
            WhatHidesTheCount(fullScale, rechecking ? coveredThen : covered, rechecking ? onAPalletThen : onAPallet);
        if (!rechecking) {
            nextLook = now + kEvery;
            ++looks;
            stoodOn += DescribeStandingOn().IsString();
            pending = std::move(found);
            recheck = pending.empty() ? -1 : now + kMomentLater;
            return;
        }
        recheck = -1;
        // What is still so a moment later, where only the figures have changed, counts.
        std::set<std::string> kinds;
        for (const std::string& fault : found) kinds.insert(KindOfFault(fault));
        for (const std::string& fault : pending) {
            if (kinds.contains(KindOfFault(fault)))
                faults.push_back(fmt::format("at {:.0f} s: {}", now - arrival, fault));
        }
    });
    Wanderer wanderer(player, kSeed + city);
    if (city == 0) {
        wanderer.Wander(kFirstCityWander);
        EXPECT_TRUE(Bot(player).Play(3600, Bot::Goal::City)) << "the bot did not finish the first city";
    } else {
        wanderer.Wander(kLaterCitySeconds);
    }
    std::printf(
        "[ figure   ] city %d %s_%.0fx%.0f: %d looks, on a pad at %d, a sign under the figure at %d, on a pallet at "
        "%d, the count hidden at %zu\n",
        city, GetParam().screen.language.c_str(), GetParam().screen.size.x, GetParam().screen.size.y, looks, stoodOn,
        covered, onAPallet, faults.size());
    EXPECT_GT(looks, 400);
    EXPECT_GT(stoodOn, 20);
    std::map<std::string, int> kinds;
    for (const std::string& fault : faults) ++kinds[KindOfFault(fault)];
    constexpr std::size_t kMostTold = 30;
    for (std::size_t i = 0; i < std::min(faults.size(), kMostTold); ++i) ADD_FAILURE() << faults[i];
    if (!kinds.empty()) {
        std::string counts;
        for (const auto& [kind, count] : kinds) counts += fmt::format("\n  {:4} x {}", count, kind);
        ADD_FAILURE() << faults.size() << " faults in " << looks << " looks, by kind:" << counts;
    }
}

/// Where an order of the market town is open, the player stands on her customer's ring: with none of what she asks, so
/// that she waits on, at its middle and toward each side and each end of it; and then with all of it, as she takes it
/// one by one and the way leads to her. What she still waits for is the count read there, whole, at its own size, and
/// under nothing, the goal's arrow over her giving way to it.
class OrderRingTest : public PadCountTest {
protected:
    static Kestro::OrderCustomerBehaviour* Customer() {
        return GetScenes().FindComponent<Kestro::OrderCustomerBehaviour>();
    }
    static bool Waits() {
        const Kestro::OrderPointer order = Resolve<Kestro::IRotatingOrdersService>().CurrentCityOrder();
        return order && order->Model().HasStarted() && !order->Model().IsCompleted() &&
               order->Model().TimeLeft() > 30 && Customer() && Customer()->Order() == order;
    }
    /// Has the game send an order's customer to her ring, with nothing over the world.
    static bool AwaitCustomer(Player& player) {
        const auto settings = Resolve<Kestro::IOrdersRepository>().GetRotatingOrderSettingsStaticModel();
        if (!settings) return false;
        for (const std::string& requirement : settings->Requirements)
            Resolve<Core::IStatisticsSystem>().SetInt(requirement, 1);
        for (int wait = 0; wait < 20 && !Waits(); ++wait) {
            Resolve<Kestro::IRotatingOrdersService>().Tick(30);
            player.WaitUntil(Waits, 8);
        }
        // Such as the card that tells of the order.
        auto& ui = Resolve<Kestro::IKestroUISystem>();
        for (int left = 3; left > 0 && ui.IsMenuOpenOverTheWorld(); --left) {
            ui.HideTopMostMenu();
            player.Wait(1.5);
        }
        return Waits();
    }
};

TEST_P(OrderRingTest, WhatTheCustomerOfTheRingStoodOnWaitsForShowsWholeAndUnderNothing) {
    constexpr int kCity = 2;
    Boot();
    Player player(*runtime);
    ASSERT_TRUE(player.GetReady(60));
    StartDetached(Resolve<Kestro::CitiesUseCases>().GoToCity(kCity));
    ASSERT_TRUE(player.WaitUntil([&] { return Resolve<Kestro::ICitiesSystem>().CurrentCityLevel() == kCity; }, 60));
    ASSERT_TRUE(player.GetReady(60));
    ASSERT_TRUE(AwaitCustomer(player)) << "no order's customer comes";
    const Transform* ring = Customer()->GetTransform().Find("Ring");
    const Transform* sensor = Customer()->GetTransform().Find("Sensor");
    const auto* trigger = sensor ? sensor->GetObject().GetComponent<Zandor::SensorBehaviour>() : nullptr;
    const auto* bubble = Customer()->GetObject().GetComponentInChildren<Kestro::OnScreenBubble>();
    ASSERT_TRUE(ring && trigger && trigger->Sensor() && bubble);
    std::map<const Transform*, float> fullScale{{&bubble->GetTransform(), bubble->GetTransform().LocalScale().x}};
    auto& character = *Resolve<Zandor::ICharactersSystem>().Find(Kestro::CharacterConstants::kIdPlayer);
    const auto held = [&](Zandor::ISensorDetectable* inside) {
        return inside && Zandor::CharacterOf(*inside).get() == &character;
    };
    int looks = 0, looksCarrying = 0;
    std::vector<std::string> pending, faults;
    // What is still so at the next look, a moment later, counts: the goal's arrow gives way within a frame or two.
    const auto look = [&](const std::string& where) {
        const auto game = GameView::Current();
        if (!Waits() || !game || !IsPlayerFree(*game) ||
            std::ranges::none_of(trigger->Sensor()->DetectablesInside(), held)) {
            pending.clear();
            return false;
        }
        const std::vector<std::string> found =
            WhatHidesTheCountOf(bubble->GetObject(), "the order's ring", "stood on " + where, fullScale,
                                Resolve<Kestro::IScreenLayout>(), Require(Camera::Main()));
        std::set<std::string> kinds;
        for (const std::string& fault : found) kinds.insert(KindOfFault(fault));
        for (const std::string& fault : pending) {
            if (kinds.contains(KindOfFault(fault))) faults.push_back(fault);
        }
        pending = found;
        return true;
    };
    const Vec3 across = ring->Right() * 0.35f, along = ring->Forward() * 0.35f;
    for (const Vec3& off : {Vec3(0), across, -across, along, -along}) {
        character.Navigator()->PlaceAt(ring->Position() + off, Quat(1, 0, 0, 0));
        player.Wait(1.5);
        const std::string where = fmt::format("{:.2f} m across and {:.2f} m along its middle",
                                              glm::dot(off, ring->Right()), glm::dot(off, ring->Forward()));
        // Over a second or so, as the goal's arrow bobs over her.
        pending.clear();
        for (int again = 0; again < 6; ++again, player.Wait(0.2)) looks += look(where);
    }
    // A step in front of the ring, with all that she asks, until the way leads to her; then on it, as she takes it.
    const Kestro::OrderPointer order = Resolve<Kestro::IRotatingOrdersService>().CurrentCityOrder();
    character.Navigator()->PlaceAt(ring->Position() + ring->Forward() * 3.0f, Quat(1, 0, 0, 0));
    auto& stack = *Resolve<Zandor::IDepositsSystem>().Find(character.Deposit()->Id());
    for (const auto& [product, amount] : order->Model().StaticModel().OrderProducts) {
        for (int unit = 0; unit < amount && stack.AddAmount(product, 1); ++unit) {
        }
    }
    const auto& pointer = Require(GetScenes().FindComponent<Kestro::NextGoalPointer>());
    EXPECT_TRUE(player.WaitUntil([&] { return pointer.GoalId() == order->Model().Id(); }, 10)) << pointer.GoalId();
    character.Navigator()->PlaceAt(ring->Position(), Quat(1, 0, 0, 0));
    pending.clear();
    for (int step = 0; step < 80 && Waits(); ++step, player.Wait(0.05))
        looksCarrying += look(fmt::format("with what she asks, {:.2f} s on", step * 0.05));
    std::printf(
        "[ figure   ] %s_%.0fx%.0f: %d looks on the order's ring, %d carrying what she asks, the count hidden "
        "at %zu\n",
        GetParam().screen.language.c_str(), GetParam().screen.size.x, GetParam().screen.size.y, looks, looksCarrying,
        faults.size());
    EXPECT_GE(looks, 20);
    EXPECT_GE(looksCarrying, 6);
    constexpr std::size_t kMostTold = 12;
    for (std::size_t i = 0; i < std::min(faults.size(), kMostTold); ++i) ADD_FAILURE() << faults[i];
}

INSTANTIATE_TEST_SUITE_P(Screens, OrderRingTest,
                         testing::Values(ScreenInCity{Screen{"en", {540, 960}}, 2},
                                         ScreenInCity{Screen{"es", {540, 960}}, 2},
                                         ScreenInCity{Screen{"en", {1200, 1600}}, 2},
                                         ScreenInCity{Screen{"es", {1200, 1600}}, 2}),
                         ScreenInCityName);

std::vector<ScreenInCity> AllCases() {
    std::vector<ScreenInCity> cases;
    for (const Screen& screen :
         {Screen{"en", {540, 960}}, Screen{"es", {540, 960}}, Screen{"en", {1200, 1600}}, Screen{"es", {1200, 1600}}}) {
        for (int city = 0; city < 4; ++city) cases.push_back({screen, city});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(CitiesAndScreens, PadCountTest, testing::ValuesIn(AllCases()), ScreenInCityName);

}  // namespace
}  // namespace Norvane::Testing
