// An arrow raised under a key whose last arrow is still hiding, as the way on raises one over a pad it comes back to
// a moment after leaving it: the key holds the new arrow, and removing the key removes it, so that none is left over
// the pad for the rest of the game.
#include "framework/world/alerts/alerts.h"
#include "game/progression/alerts/alerts.h"

#include "support/guided_city_test.h"

namespace Norvane::Testing {
namespace {

class ArrowKeysTest : public GuidedCityTest {
protected:
    void SetUp() override {
        Restart();
        // Nothing but the test raises arrows here.
        PlayUnguided();
    }

    static Kestro::TutorialArrowAlertUseCases& Arrows() {
        return GetScenes().Active().GetContainer().Resolve<Kestro::TutorialArrowAlertUseCases>();
    }

    /// The arrows of that key that the alerts hold, shown or hiding.
    static std::size_t HeldOf(std::string_view key) {
        return GetScenes().Active().GetContainer().Resolve<Zandor::IAlertsSystem>().FindOwnerAlerts(key).size();
    }
};

TEST_F(ArrowKeysTest, AnArrowRaisedAgainWhileItsKeyStillHidesTheLastIsHeldAndRemovedByTheKey) {
    constexpr std::string_view kKey = "TEST_PAD_ARROW";
    SceneObject& pad = SceneObject::Create("Pad");
    pad.GetTransform().SetPosition(Player().GetTransform(Zandor::ICharacterPositions::CENTER).Position() +
                                   Vec3(0, 0, 3));
    Arrows().CreateArrowAlert(kKey, pad.GetTransform(), Vec3(0, 1, 0));
    Run(1);

    // The way leaves the pad and comes back to it while the first arrow is still hiding.
    Arrows().HideAndRemoveAlert(kKey);
    Frames(2);
    Zandor::IAlertController& again = Arrows().CreateArrowAlert(kKey, pad.GetTransform(), Vec3(0, 1, 0));
    const int againId = again.Model().Id();
    Run(2);
    const Zandor::IAlertController* held = Arrows().Arrow(kKey);
    ASSERT_NE(held, nullptr) << "the arrow raised again over the pad is not held under its key once the first has gone";
    EXPECT_EQ(held->Model().Id(), againId) << "the key holds another arrow than the one raised again";
    EXPECT_TRUE(again.View().GetSceneObject().IsActiveInHierarchy()) << "the arrow raised again does not show";
    EXPECT_EQ(HeldOf(kKey), 1U) << "the first arrow was not removed once it had hidden";

    // The way leaves the pad for good: no arrow of its key is left over it.
    Arrows().HideAndRemoveAlert(kKey);
    Run(2);
    EXPECT_FALSE(Arrows().IsAlertCreated(kKey));
    EXPECT_EQ(HeldOf(kKey), 0U) << "an arrow is left over the pad after its key was removed";
}

}  // namespace
}  // namespace Norvane::Testing
