/*
 * Checks that a currency reward bursts into fragments which fly across the UI and together carry
 * the whole amount. BareUI stands in for the menus, the sounds and the projection from world to
 * UI, while the fixture listens to the animation. Reward clears what was noted and starts one
 * animation, and the callbacks then fill the fields that the tests wait for.
 */
#include "framework/world/particle_animations/particle_animations.h"
#include "framework/world/world_to_ui_service.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "support/engine_test.h"
#include "ui_framework/menus/menu_interfaces.h"
#include "ui_framework/services/ui_services.h"

namespace Norvane::Testing {
namespace {

using namespace Zandor;
using testing::ElementsAre;

/// A UI without menus, which sees the world from the front and notes the sounds.
class BareUI : public Component,
               public IInstaller,
               public UI::IUISystemBase,
               public UI::ISoundService,
               public IWorldToUIService {
public:
    // One component is bound under each of these interfaces, so the animations installed beside it
    // find their UI, sounds and projection in one place.
    void InstallBindings(Container& container) override {
        container.Instance<BareUI, IUISystemBase, ISoundService, IWorldToUIService>(*this);
    }
    Camera* UICamera() const override { return nullptr; }
    RectTransform& UIContainer() const override { return RectOf(*this); }
    void Initialize() override {}
    void Dispose() override {}
    void Tick(float) override {}
    Tween ShowMenu(const std::string&) override { return {}; }
    Tween HideMenu(const std::string&) override { return {}; }
    UI::IMenuController* FindMenu(const std::string&) const override { return nullptr; }
    std::vector<UI::IMenuController*> RegisteredMenus() const override { return {}; }
    void Play(const std::string& soundName) override { sounds.push_back(soundName); }
    void PlayDefaultClick() override {}
    // Drops the depth and keeps x and y, so the chest at (300, 500, 0) appears at (300, 500) in
    // the UI.
    Vec2 ConvertToScreenSpaceUiPosition(Vec3 worldPosition) override { return worldPosition; }

    std::vector<std::string> sounds;
};

class ParticleAnimationsTest : public EngineTest, public IParticleAnimationEventsEmitter {
protected:
    // The types must be registered before Load, since the JSON names them as components.
    ParticleAnimationsTest() {
        RegisterParticleAnimationsTypes(GetTypes());
        GetTypes().Add<BareUI>();
        _container = &Load(R"([{"name": "Chest", "at": [300, 500, 0]}, {"name": "UI", "rect": {}, "components": {
            "Canvas": {}, "BareUI": {}, "ParticleAnimationsModuleInstaller": {
                "_animationTemplates": ["@test_world/money_particles"], "_poolsCotainer": "."}}}])")
                          .GetContainer();
        Frames();
    }

    // The notes are cleared before the start because a callback may come during the call itself,
    // as it does for a currency without a pool.
    void Reward(std::string currency, double amount) {
        fragments.clear();
        finished = completed = false;
        ParticleAnimationCreateInfo info{.Id = currency, .Amount = amount, .Source = Object("Chest"), .Listener = this};
        _container->Resolve<ParticleAnimationsUseCases>().ShowCurrencyReward(info, [this] { completed = true; });
    }
    void OnAnimationStarted(IParticleAnimation&) override {}
    void OnAnimationFragmentsReachesTarget(IParticleAnimation& animation, int fragmentIndex) override {
        // The share is asked for by index at the moment of arrival, so the sum covers only
        // fragments that have really landed.
        fragments.push_back(animation.GetCurrencyAmountInFragment(fragmentIndex));
    }
    void OnAnimationFinished(IParticleAnimation&) override { finished = true; }

    IParticleAnimationsSystem& System() const { return _container->Resolve<IParticleAnimationsSystem>(); }

    std::vector<double> fragments;
    bool finished = false, completed = false;

private:
    // Not owned: it points into the scene loaded by the constructor.
    Container* _container{};
};

TEST_F(ParticleAnimationsTest, TheFragmentsThatArriveAddUpToTheReward) {
    // The number of fragments does not simply follow the amount: 10.9 flies as 10, 37 as 15 and
    // 1234.5 as 25. Fractions must not get lost in the split, hence the sum is compared to within
    // 1e-9.
    for (const auto& [amount, count] : {std::pair{0.5, 1u}, {10.9, 10u}, {37, 15u}, {50, 20u}, {1234.5, 25u}}) {
        Get<BareUI>("UI").sounds.clear();
        Reward("money", amount);
        EXPECT_EQ(Require(GetScenes().FindComponent<ParticleAnimation>()).RectTransf().AnchoredPosition(),
                  Vec2(30, 20));
        ASSERT_TRUE(RunUntil([this] { return finished; }));
        EXPECT_EQ(fragments.size(), count);
        EXPECT_NEAR(std::accumulate(fragments.begin(), fragments.end(), 0.0), amount, 1e-9);
        // Two sounds for a whole reward, however many fragments arrive.
        EXPECT_THAT(Get<BareUI>("UI").sounds, ElementsAre("ui_win_resource", "ui_count_resource"));
    }
    EXPECT_EQ(Get<Label>("Amount").Text(), "1,234.50");
    // Inactive ones are counted too, so the five rewards have shared one pooled animation.
    EXPECT_EQ(GetScenes().FindComponents<ParticleAnimation>(Inactive::Include).size(), 1u);
}

TEST_F(ParticleAnimationsTest, ARewardWithoutAPoolStillCompletes) {
    Reward("gems", 5);
    // No frame has run since the call, so whoever waits for the reward is released at once
    // although nothing flew.
    EXPECT_TRUE(completed);
    EXPECT_THAT(TakeErrors(), ElementsAre("No pool found for currency animation for currency gems of type Default"));
}

TEST_F(ParticleAnimationsTest, ARewardInFlightIsDroppedSilentlyWhenTheSystemIsDisposed) {
    Reward("money", 10);
    Frames(2);
    // Makes sure that fragments are still in the air, without which the disposal below would prove
    // nothing.
    ASSERT_LT(fragments.size(), 10u);
    System().Dispose();
    System().Initialize();
    Run(3);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(Require(GetScenes().FindComponent<ParticleAnimation>(Inactive::Include)).IsActiveAndEnabled());

    Reward("money", 10);
    ASSERT_TRUE(RunUntil([this] { return finished; }));
    // Exactly ten: no fragment of the dropped reward arrives along with the new one.
    EXPECT_EQ(fragments.size(), 10u);
}

}  // namespace
}  // namespace Norvane::Testing
