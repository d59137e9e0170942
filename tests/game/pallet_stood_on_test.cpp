// The count of the pallet that the player stands on, loading it or taking from it, is read there: it shows whole, at
// full strength and in the clear view, under nothing drawn over the world, not the figure, its stack, the hint over
// the player or another bubble, and near its own place, never over another pallet or nearer its count. A count cut at
// the screen's edge goes with its place.
#include "framework/world/alerts/alerts.h"
#include "framework/world/sensors/sensors.h"
#include "game/contracts/screen_space.h"
#include "game/progression/alerts/alerts.h"
#include "game/progression/alerts/on_screen_bubble.h"
#include "game/progression/guidance/way_choice.h"
#include "game/shell/production/deposit_behaviours.h"
#include "game/shell/production/deposits.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "support/built_city.h"
#include "support/drawn_over.h"
#include "support/rects.h"
#include "support/screen_test.h"

namespace Norvane::Testing {
namespace {

constexpr std::string_view kOwner = "TEST_HINT";

/// A pallet, or a store: the trigger through which it is loaded or emptied, its boards and its count.
struct Pallet {
    std::string name;
    const Zandor::SensorBehaviour* trigger;
    const Transform* boards;
    const Kestro::OnScreenBubble* count;
};

class PalletStoodOnTest : public BuiltCityTest, public testing::WithParamInterface<ScreenInCity> {
protected:
    void SetUp() override {
        Restart([](RuntimeOptions& options) {
            options.language = GetParam().screen.language;
            options.screenSize = GetParam().screen.size;
        });
    }

    /// Every place of the city whose count the player reads as they stand on it.
    static std::vector<Pallet> Pallets() {
        std::vector<Pallet> pallets;
        for (const auto* listener : GetScenes().FindComponents<Kestro::SensorListenerToKestroGenericDeposit>()) {
            const Transform* place = listener->GetTransform().Parent();
            const Transform* widget = place ? place->Find("Widget") : nullptr;
            const auto* count = widget ? widget->GetObject().GetComponent<Kestro::OnScreenBubble>() : nullptr;
            const auto* trigger = listener->GetObject().GetComponent<Zandor::SensorBehaviour>();
            if (count && trigger) pallets.push_back({place->GetObject().Path(), trigger, place->Find("Boards"), count});
        }
        return pallets;
    }

    static bool HoldsThePlayer(const Zandor::SensorBehaviour& trigger) {
        if (!trigger.Sensor()) return false;
        return std::ranges::any_of(trigger.Sensor()->DetectablesInside(), [](Zandor::ISensorDetectable* inside) {
            return inside && Zandor::CharacterOf(*inside).get() == &Player();
        });
    }
    /// Says the hint over the player, as the guidance does, in the game's language.
    static void SayHint() {
        Transform& body = Player().GetTransform(Zandor::ICharacterPositions::CENTER);
        const char* text = GetParam().screen.language == "es" ? "Ve a por troncos" : "Go and get logs";
        auto* alert = Resolve<Kestro::AlertsUseCases>().ShowAlert(body, Kestro::AlertTypes::kBubble, text, kOwner);
        if (alert) Kestro::PlaceAlert(*alert, body, {0, 2.6f, 0});
    }

    /// Everything else drawn over the world that could lie over the count, by what it is.
    static std::vector<std::pair<std::string, Rect>> DrawnOver(const Kestro::OnScreenBubble& count) {
        const auto& layout = Resolve<Kestro::IScreenLayout>();
        std::vector<std::pair<std::string, Rect>> drawn = FiguresAndMarks(layout, Require(Camera::Main()));
        for (const Kestro::IPadSign* sign : layout.Signs()) drawn.emplace_back("a sign", sign->Area(true));
        for (const auto* bubble : GetScenes().FindComponents<Kestro::OnScreenBubble>()) {
            const auto area = bubble != &count && ShowsAtAll(bubble->GetObject()) ? Drawn(*bubble) : std::nullopt;
            if (area) drawn.emplace_back(fmt::format("the bubble {}", bubble->GetObject().Path()), *area);
        }
        return drawn;
    }

    /// What is wrong with the count of the pallet stood on, among the others.
    static std::vector<std::string> WhatHidesTheCount(const Pallet& on, const std::vector<Pallet>& pallets,
                                                      const std::string& where) {
        const Camera& camera = Require(Camera::Main());
        const std::optional<Rect> drawn = Drawn(*on.count);
        if (!drawn || !ShowsFully(on.count->GetObject())) return {fmt::format("the count does not show {}", where)};
        std::vector<std::string> wrong;
        const Rect screen{Vec2(0), camera.PixelSize()};
        if (!Kestro::IsInClearView(drawn, screen, Resolve<Kestro::IScreenLayout>().Covered()))
            wrong.push_back(fmt::format("the count {} is not in the clear view {}", Describe(*drawn), where));
        for (const auto& [what, area] : DrawnOver(*on.count)) {
            if (Kestro::Overlap(*drawn, area))
                wrong.push_back(
                    fmt::format("{} {} lies over the count {} {}", what, Describe(area), Describe(*drawn), where));
        }
        // Near its own place: as far as its own height up or down, and its own width and the figure's across.
        if (const auto& unmoved = on.count->Unmoved()) {
            float figure = 0;
            for (const Rect& part : Resolve<Kestro::IScreenLayout>().Figures())
                figure = std::max(figure, part.Size().x);
            const Vec2 own = unmoved->Size(), moved = glm::abs(drawn->Center() - unmoved->Center());
            if (moved.x > own.x + figure + 1 || moved.y > own.y + 1)
                wrong.push_back(fmt::format("the count {} stands far from its place {} {}", Describe(*drawn),
                                            Describe(*unmoved), where));
        }
        for (const Pallet& other : pallets) {
            if (other.count == on.count) continue;
            const auto boards = other.boards ? Kestro::DrawnModels(*other.boards, camera) : std::nullopt;
            if (boards && Kestro::Overlap(*drawn, *boards))
                wrong.push_back(fmt::format("the count {} lies on the pallet {} {} {}", Describe(*drawn), other.name,
                                            Describe(*boards), where));
            // It reads as its own place's: nearer its own place than where the other count stands.
            const auto& home = other.count->Unmoved();
            const auto& own = on.count->Unmoved();
            if (home && own &&
                glm::distance(drawn->Center(), home->Center()) < glm::distance(drawn->Center(), own->Center()))
                wrong.push_back(fmt::format("the count {} stands nearer the count of {} {} than its place {} {}",
                                            Describe(*drawn), other.name, Describe(*home), Describe(*own), where));
        }
        return wrong;
    }
};

/// In each city, built whole, the player stands all over each pallet and store, with something to load and the hint
/// over their head: the count of the place stood on shows whole and clear, near its own place.
TEST_P(PalletStoodOnTest, TheCountOfThePalletStoodOnShowsWholeAndClearNearItsPlace) {
    ASSERT_NO_FATAL_FAILURE(InCity(GetParam().city));
    // The hint is said here by the test alone; the way's arrows at the feet are the pointer's, which it keeps off
    // what it knows is read.
    Require(GetScenes().FindComponent<Kestro::NextGoalPointer>()).SetEnabled(false);
    const std::vector<Pallet> pallets = Pallets();
    ASSERT_FALSE(pallets.empty());
    int stoodOn = 0;
    std::vector<std::string> wrong;
    for (const Pallet& on : pallets) {
        if (!on.trigger->GetObject().IsActiveInHierarchy()) continue;
        const Vec3 middle = on.trigger->GetTransform().Position();
        for (float z = -0.5f; z <= 0.51f; z += 0.5f) {
            for (float x = -0.5f; x <= 0.51f; x += 0.5f) {
                const std::string where = fmt::format("on {} at {:.1f},{:.1f}", on.name, x, z);
                Resolve<Zandor::IAlertsSystem>().RemoveAllOwnerAlerts(kOwner);
                StandAt(middle + Vec3(x, 0, z));
                // Something to load, so that the stack is drawn too.
                Player().Deposit()->AddProduct("LOG", 6);
                // Until the camera has come to rest over the player.
                Frames(60);
                SayHint();
                Frames(20);
                if (!HoldsThePlayer(*on.trigger)) continue;
                ++stoodOn;
                if (!on.count->IsStoodOn()) wrong.push_back(fmt::format("the count is not read as stood on {}", where));
                std::ranges::move(WhatHidesTheCount(on, pallets, where), std::back_inserter(wrong));
            }
        }
    }
    std::printf("[ pallets  ] %zu places, stood on at %d, %zu faults\n", pallets.size(), stoodOn, wrong.size());
    EXPECT_GT(stoodOn, 10) << "the player seldom stood on a pallet";
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

/// The player walks down past each pallet and store, so that it leaves the screen at its top edge: a count cut there
/// shows only while its place is still on screen, and is never pinned at the edge over whatever lies beneath.
TEST_P(PalletStoodOnTest, ACountCutAtTheEdgeShowsOnlyWhileItsPlaceIsOnScreen) {
    ASSERT_NO_FATAL_FAILURE(InCity(GetParam().city));
    Require(GetScenes().FindComponent<Kestro::NextGoalPointer>()).SetEnabled(false);
    const std::vector<Pallet> pallets = Pallets();
    const Camera& camera = Require(Camera::Main());
    const Rect screen{Vec2(0), camera.PixelSize()};
    int cut = 0;
    std::vector<std::string> wrong;
    for (const Pallet& on : pallets) {
        if (!on.trigger->GetObject().IsActiveInHierarchy()) continue;
        const Vec3 place = on.count->GetTransform().Parent()->Position();
        for (float down = 10; down <= 26; down += 0.2f) {
            StandAt(place - Vec3(0, 0, down));
            Frames(40);
            const auto& unmoved = on.count->Unmoved();
            const auto drawn = Drawn(*on.count);
            if (!unmoved || !drawn || Inside(*unmoved, screen) || !Kestro::Overlap(*unmoved, screen)) continue;
            ++cut;
            const Vec3 seen = camera.WorldToScreenPoint(place);
            if (ShowsAtAll(on.count->GetObject()) && !screen.Contains(Vec2(seen)))
                wrong.push_back(fmt::format("the count of {} shows at {}, its place at {:.0f},{:.0f} off the screen",
                                            on.name, Describe(*drawn), seen.x, seen.y));
        }
    }
    EXPECT_GT(cut, 5) << "a count was seldom cut at the edge";
    for (const std::string& what : wrong) ADD_FAILURE() << what;
}

std::vector<ScreenInCity> AllCases() {
    std::vector<ScreenInCity> cases;
    for (int city = 0; city < 4; ++city) {
        cases.push_back({{"en", {540, 960}}, city});
        cases.push_back({{"es", {1200, 1600}}, city});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(CitiesAndScreens, PalletStoodOnTest, testing::ValuesIn(AllCases()), ScreenInCityName);

}  // namespace
}  // namespace Norvane::Testing
