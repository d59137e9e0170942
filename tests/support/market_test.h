#pragma once

#include "game/ui/game/screen_parts.h"
#include "platform/canvas/label.h"
#include "platform/text/localization.h"
#include "platform/text/strings.h"
#include "support/test_city.h"

namespace Norvane::Testing {

/// A new game in tests/overlays/market, which has everything that opens a menu. The parameter is the language.
class MarketTest : public TestCityTest, public testing::WithParamInterface<const char*> {
protected:
    using Ids = std::vector<std::string>;

    void PrepareContent() override {
        TestCityTest::PrepareContent();
        UseContent("market");
    }
    void SetUp() override {
        Restart([](RuntimeOptions& options) { options.language = GetParam(); });
        Boot();
        ASSERT_NO_FATAL_FAILURE(Enter());
        ASSERT_EQ(ToLower(GetLocalization().Language()), GetParam());
    }
    void TearDown() override { EXPECT_THAT(GetLocalization().MissingKeys(), testing::IsEmpty()); }

    void Enter() {
        AwaitPlay();
        Ui().ShowHeader();
        Run(0.5);
    }

    /// The market's buildings stand under the top of the HUD, which fades over them: taken out of its sight, only what
    /// a test sets there lies under the HUD.
    static void LeaveTheBuildingsOutOfSight() {
        for (auto* sight : GetScenes().FindComponents<Kestro::InSight>()) {
            if (sight->IsBuilding()) sight->SetEnabled(false);
        }
    }

    static Kestro::IKestroUISystem& Ui() { return Resolve<Kestro::IKestroUISystem>(); }
    static std::string Top() { return Ui().MenusInStack().empty() ? "" : Ui().MenusInStack().front()->Id(); }
    static SceneObject& TopObject() { return dynamic_cast<Component&>(*Ui().MenusInStack().at(0)).GetObject(); }
    static double Gems() { return Resolve<Zandor::CurrenciesUseCases>().GetCurrencyAmount("gems"); }

    /// The first of that name that is switched on, in the top menu or else within that part of it.
    static SceneObject* Shown(std::string_view name, const SceneObject* within = nullptr) {
        for (Transform* part : (within ? *within : TopObject()).GetComponentsInChildren<Transform>()) {
            if (part->GetObject().Name() == name && part->GetObject().IsActiveInHierarchy()) return &part->GetObject();
        }
        return nullptr;
    }
    /// Of every label that is switched on there.
    static Ids Texts(const SceneObject* within = nullptr) {
        Ids texts;
        for (Label* label : (within ? *within : TopObject()).GetComponentsInChildren<Label>())
            texts.push_back(label->Text());
        return texts;
    }

    void Press(std::string_view name, std::string_view within = {}) {
        const SceneObject* button = Shown(name, within.empty() ? nullptr : &Require(Shown(within)));
        if (!button) throw std::out_of_range(fmt::format("{} shows no {}", Top(), name));
        Tap(*button);
        Run(1);
    }
    /// On a sheet of the stand-in store or video player, once it has appeared.
    void Answer(std::string_view button) {
        ASSERT_TRUE(RunUntil([&] { return FindVisibleObject(button) != nullptr; }, 20)) << button;
        Run(0.5);
        Tap(button);
        Run(3);
    }

    /// That menu is on top, with every picture and text in place.
    void ExpectScreen(std::string_view menu) {
        ASSERT_EQ(Top(), menu);
        for (Image* image : TopObject().GetComponentsInChildren<Image>()) {
            const bool isPlain = image->GetColor() != Color{1, 1, 1, 1};
            EXPECT_TRUE(image->GetSprite() || isPlain) << image->GetObject().Path();
        }
        for (Label* label : TopObject().GetComponentsInChildren<Label>()) {
            EXPECT_FALSE(label->Text().empty()) << label->GetObject().Path();
            EXPECT_FALSE(label->Overflows()) << label->GetObject().Path() << ": " << label->Text();
        }
    }
};

}  // namespace Norvane::Testing
