// A ring or a pile that has nothing to give the player who stands on it says so, in every city: the main customer's
// ring is drawn only while rewards wait on it, an order customer's only while her order runs, and the stand's pile of
// money counts what lies on it, read from the pile and from the stand's ring, empty, and full with the ring taking
// nothing more.
#include "framework/world/sensors/sensors.h"
#include "game/contracts/screen_space.h"
#include "game/progression/economy/experience.h"
#include "game/progression/orders/order_customer.h"
#include "game/progression/orders/orders.h"
#include "game/shell/production/deposit_behaviours.h"
#include "game/shell/production/deposits.h"
#include "game/shell/production/selling.h"
#include "game/ui/game/world_widgets.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "support/built_city.h"
#include "support/drawn_alpha.h"
#include "support/rects.h"

namespace Norvane::Testing {
namespace {

using Kestro::IExperienceSystem;

/// A stand: its selling ring, its pile of money and the count of the pile.
struct Stand {
    std::string name;
    Vec3 ring, pile;
    Kestro::IKestroDepositController* money;
    const Kestro::DepositOutputWidget* count;
};

class NothingToGiveTest : public BuiltCityTest {
protected:
    static IExperienceSystem& Experience() { return Resolve<IExperienceSystem>(); }
    static Kestro::IKestroDepositController& Carried() {
        return Require(Kestro::FindKestroDeposit(Resolve<Zandor::IDepositsSystem>(), Player().Deposit()->Id()));
    }
    static void Empty(Kestro::IKestroDepositController& deposit) {
        for (const auto& [product, amount] : Zandor::ProductAmounts(deposit.Amounts()))
            deposit.SubstractAmount(product, amount);
    }
    static const SceneObject& CustomerRing() {
        return Require(Object("MainCustomer").GetTransform().Find("Ring")).GetObject();
    }
    /// Walks onto the main customer's ring from a few steps off, so that her sensor sees the player come.
    void StepOntoTheCustomersRing() {
        const Vec3 ring = PositionOf("MainCustomer/Sensor");
        StandAt(ring - Vec3(0, 0, 5));
        Frames(10);
        StandAt(ring);
        Frames(60);
    }
    /// Until the camera has come to rest over the player, after any shot that what the player did has started.
    void Settle() {
        Frames(60);
        RunUntil([] { return !IsShotPlaying(); }, 30);
        CloseMenus();
        Frames(60);
    }
    /// From a step before it, where it first holds the player, onto its middle.
    void StepOnto(Vec3 middle) {
        StandAt(middle - Vec3(0, 0, 0.6f));
        Settle();
        StandAt(middle);
        Settle();
    }
    void Claim() {
        if (Experience().HasRewardsToClaim()) StepOntoTheCustomersRing();
        ASSERT_FALSE(Experience().HasRewardsToClaim());
        RunUntil([] { return !IsShotPlaying(); }, 30);
    }

    static std::vector<Stand> Stands() {
        std::vector<Stand> stands;
        for (auto* listener : GetScenes().FindComponents<Kestro::SensorListenerToKestroMoneyDeposit>()) {
            const Transform& pile = Require(listener->GetTransform().Parent());
            const Transform* ring = pile.Parent() ? pile.Parent()->Find("SellingRing") : nullptr;
            const auto* behaviour = pile.GetObject().GetComponent<Kestro::KestroDepositBehaviour>();
            const Transform* widget = pile.Find("Widget");
            stands.push_back({pile.GetObject().Path(), ring ? ring->Position() : pile.Position(), pile.Position(),
                              behaviour ? behaviour->Deposit().get() : nullptr,
                              widget ? widget->GetObject().GetComponent<Kestro::DepositOutputWidget>() : nullptr});
            EXPECT_TRUE(ring) << stands.back().name << " has no selling ring beside it";
        }
        return stands;
    }

    /// What is wrong with the count of a stand's pile, which should read `amount`, where the player stands.
    static std::vector<std::string> WhatTheCountMisses(const Stand& stand, int amount, std::string_view where) {
        if (!stand.count) return {fmt::format("{} shows no count {}", stand.name, where)};
        const SceneObject& count = stand.count->GetObject();
        const auto* rect = AsRect(&count.GetTransform());
        const std::optional<Rect> drawn = rect ? Kestro::DrawnArea(*rect, Require(Camera::Main())) : std::nullopt;
        const Rect screen{Vec2(0), Require(Camera::Main()).PixelSize()};
        if (!count.IsActiveInHierarchy() || DrawnAlpha(count) < 0.5f || !drawn || !Inside(*drawn, screen))
            return {fmt::format("the count of {} is not drawn {}: {}, at {:.2f} of its strength, {}", stand.name, where,
                                count.IsActiveInHierarchy() ? "shown" : "hidden", DrawnAlpha(count),
                                drawn ? Describe(*drawn) : "nowhere")};
        const auto* current = Require(count.GetTransform().Find("Capacity/Current")).GetObject().GetComponent<Label>();
        if (Require(current).Text() != std::to_string(amount))
            return {
                fmt::format("the count of {} reads {}, with {} on it, {}", stand.name, current->Text(), amount, where)};
        return {};
    }
    static Color Background(const Stand& stand) {
        return Require(Require(stand.count->GetTransform().Find("Capacity")).GetObject().GetComponent<Image>())
            .GetColor();
    }

    /// Each stand, its pile empty and full, the player on the pile and on the ring.
    void SurveyStands(std::vector<std::string>& wrong) {
        int surveyed = 0;
        for (const Stand& stand : Stands()) {
            if (!stand.money) continue;
            ++surveyed;
            Empty(Carried());
            StepOnto(stand.pile);  // takes what lies there
            std::ranges::move(WhatTheCountMisses(stand, 0, "with the player on the empty pile"),
                              std::back_inserter(wrong));
            StandAt(stand.ring);
            Settle();
            std::ranges::move(WhatTheCountMisses(stand, 0, "with the player on the ring, carrying nothing"),
                              std::back_inserter(wrong));
            if (!stand.count) continue;
            const Color empty = Background(stand);
            // Full, it takes nothing from the player on its ring.
            const int most = static_cast<int>(stand.money->MaxAmount());
            stand.money->ForceAddAmount("MONEY", most);
            Carried().ForceAddAmount("LOG", 6);
            Settle();
            if (Carried().GetAmount("LOG") != 6) wrong.push_back(stand.name + " took logs while full");
            std::ranges::move(WhatTheCountMisses(stand, most, "full, with the player on the ring"),
                              std::back_inserter(wrong));
            if (Background(stand) == empty)
                wrong.push_back(fmt::format("the count of {} looks full as empty", stand.name));
            StepOnto(stand.pile);
            std::ranges::move(WhatTheCountMisses(stand, 0, "once its money was taken"), std::back_inserter(wrong));
        }
        EXPECT_GT(surveyed, 0) << "no stand was found";
        Empty(Carried());
    }

    /// While an order's customer walks in, her ring is not drawn, the player standing where it would be.
    void SurveyTheOrdersWayIn(std::vector<std::string>& wrong) {
        const auto settings = Resolve<Kestro::IOrdersRepository>().GetRotatingOrderSettingsStaticModel();
        if (!settings) return;
        for (const std::string& requirement : settings->Requirements) SetStatistic(requirement);
        const auto customer = [] { return GetScenes().FindComponent<Kestro::OrderCustomerBehaviour>(); };
        // One who has just come, as the one of an order that runs already is there.
        const auto comes = [&customer] {
            return customer() && customer()->Order() && !customer()->Order()->Model().HasStarted();
        };
        for (int wait = 0; wait < 40 && !comes(); ++wait) {
            Resolve<Kestro::IRotatingOrdersService>().Tick(30);
            RunUntil(comes, 10);
        }
        ASSERT_TRUE(comes()) << "no order's customer came";
        int walking = 0;
        for (int frame = 0; frame < 60 * 30 && customer(); frame += 10) {
            const auto& order = Require(customer()->Order()).Model();
            const Transform& at = customer()->GetTransform();
            const SceneObject& ring = Require(at.Find("Ring")).GetObject();
            StandAt(Require(at.Find("Sensor")).Position());
            if (order.HasStarted()) break;
            ++walking;
            if (ring.IsActiveInHierarchy()) wrong.push_back("an order's customer walking in has her ring drawn");
            Frames(7);
        }
        EXPECT_GT(walking, 0) << "the order's customer was never seen walking in";
    }
};

/// In a new game, the main customer's ring is drawn once a level is reached and its rewards wait, and no longer once
/// the player has stood on it and taken them.
TEST_F(NothingToGiveTest, TheMainCustomersRingIsDrawnWhileRewardsWait) {
    Play();
    Run(12);
    CloseMenus();
    ASSERT_FALSE(Experience().HasRewardsToClaim());
    StepOntoTheCustomersRing();
    EXPECT_FALSE(CustomerRing().IsActiveInHierarchy()) << "the ring is drawn before a level is reached";
    StandAt(PositionOf("MainCustomer/Sensor") - Vec3(0, 0, 6));
    Experience().AddExperience(Experience().Model()->LevelStaticModel().ExperienceNeeded);
    Experience().CheckIfLevelUp(0);
    ASSERT_TRUE(Experience().HasRewardsToClaim());
    EXPECT_TRUE(RunUntil([] { return CustomerRing().IsActiveInHierarchy(); }, 15))
        << "the ring is not drawn while the level's rewards wait";
    RunUntil([] { return !IsShotPlaying(); }, 30);
    CloseMenus();
    StepOntoTheCustomersRing();
    EXPECT_FALSE(Experience().HasRewardsToClaim());
    EXPECT_FALSE(CustomerRing().IsActiveInHierarchy()) << "the ring is still drawn once its rewards are taken";
}

class NothingToGiveInCityTest : public NothingToGiveTest, public testing::WithParamInterface<int> {};

/// Built whole, with its rewards taken: the main customer's ring is not drawn, the stand's pile is counted, and an
/// order's customer walks in without her ring.
TEST_P(NothingToGiveInCityTest, WhatCanGiveNothingIsNotDrawnOrSaysWhatItHolds) {
    ASSERT_NO_FATAL_FAILURE(InCity(GetParam()));
    ASSERT_NO_FATAL_FAILURE(Claim());
    std::vector<std::string> wrong;
    StepOntoTheCustomersRing();
    if (CustomerRing().IsActiveInHierarchy()) wrong.push_back("the main customer's ring is drawn with no rewards");
    SurveyStands(wrong);
    ASSERT_NO_FATAL_FAILURE(SurveyTheOrdersWayIn(wrong));
    for (const std::string& what : wrong) ADD_FAILURE() << "city " << GetParam() << ": " << what;
}

INSTANTIATE_TEST_SUITE_P(Cities, NothingToGiveInCityTest, testing::Range(0, 4),
                         [](const testing::TestParamInfo<int>& info) { return fmt::format("city{}", info.param); });

}  // namespace
}  // namespace Norvane::Testing
