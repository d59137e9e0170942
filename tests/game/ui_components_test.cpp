/*
 * Checks small pieces of the game's UI at two levels: number and price texts as plain function
 * calls, and widgets, animations, a visibility adapter, the canvas scaler and the screen layout in
 * loaded scenes. A widget test loads a template with an installer on its root, so that the widget
 * gets its models from test doubles, which the test alters between refreshes. After SetData or
 * Refresh it reads labels, colours or active children back from the scene, running time first
 * where the change needs it. Objects are looked up by name, so names in the scene texts and in the
 * lookups must agree.
 */
#include "game/contracts/number_utils.h"
#include "game/ui/game/display_components.h"
#include "game/ui/game/on_screen_sign.h"
#include "game/ui/game/sensor_adapters.h"
#include "game/ui/game/world_widgets.h"
#include "main/application.h"
#include "platform/canvas/graphic.h"
#include "platform/render/model_renderer.h"
#include "support/engine_test.h"
#include "support/visitor.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;
using testing::ElementsAre;

using NumberTextsTest = EngineTest;

// Whether decimals show is decided after rounding to two places: 99.999 becomes a whole 100 and
// loses them, while 99.994 becomes 99.99 and keeps them. In the thousands they go altogether, so
// 1234.6 gives 1,235.
TEST_F(NumberTextsTest, AmountsHaveDecimalsOnlyWhenTheyAreNotWhole) {
    const std::pair<double, std::string> cases[] = {
        {250, "250"},    {12.5, "12.50"},          {1234.6, "1,235"}, {99.999, "100"},   {99.994, "99.99"},
        {150e6, "150M"}, {1234e6 + 0.5, "1.234B"}, {1234e6, "1B"},    {-2500, "-2,500"}, {-0.004, "-0"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(NumberUtils::ToReadableValue(value), text) << value;

    // Zero counts as a gain and takes the plus; a negative number brings its own minus and gets no
    // second sign.
    EXPECT_EQ(NumberUtils::ToReadableValueDelta(0), "+0");
    EXPECT_EQ(NumberUtils::ToReadableValueDelta(-3), "-3");
    EXPECT_EQ(NumberUtils::ToReadableValueNoDecimals(12.6), "13");
}

TEST_F(NumberTextsTest, LevelsAreRichTextAndPricesFollowTheirCurrency) {
    // The number replaces {0} and still gets its thousands separator inside the size tag.
    EXPECT_EQ(NumberUtils::ToReadableLevelFormatted(1500, "{0}", 0.8f), "<size=0.8em>1,500</size>");
    // With no pattern given, the word "Level" stays outside the tags, so only the number is
    // coloured and enlarged. The colour is written as RGBA, the last FF being the alpha of 1.
    EXPECT_EQ(NumberUtils::ToReadableLevel(3, 1.5f, Color{1, 0, 0, 1}),
              "Level <color=#FF0000FF><size=1.5em>3</size></color>");
    // Only the symbol is looked for, so the test does not depend on where it stands or how the
    // decimals are written.
    EXPECT_THAT(CurrencyConversor::ToString("eur", 4.5f), testing::HasSubstr("€"));
    EXPECT_EQ(CurrencyConversor::ToString("eur", 4.5f), CurrencyConversor::ToString("EUR", 4.5f));
    // An unknown currency code yields a marker text, not an exception or an empty string.
    EXPECT_EQ(CurrencyConversor::ToString("ZZZ", 4.5f), "FAIL");
}

// One object serves as both the product's model and the model of its bar label, so a change to
// paid reaches both. It has to be made with make_shared: ProgressBarModel calls shared_from_this,
// which throws on an object that no shared_ptr owns.
struct Owed : IProductProgressWidgetModel, UI::IProgressBarLabelModel, std::enable_shared_from_this<Owed> {
    Owed(double paid, double required) : paid(paid), required(required) {}
    // Worked out on each call, so no state can lag behind the amounts: 7 of 10 is in progress, 10
    // of 10 or more is completed.
    eState State() const override { return paid < required ? eState::IN_PROGRESS : eState::COMPLETED; }
    std::shared_ptr<Sprite> ProductIcon() const override { return FindSprite("icons/coin"); }
    std::shared_ptr<UI::IProgressBarLabelModel> ProgressBarModel() const override {
        // In a const method shared_from_this gives a pointer to const, which does not convert to
        // the return type. The cast keeps the shared ownership, so the label's model lives as long
        // as its holder needs it.
        return std::const_pointer_cast<Owed>(shared_from_this());
    }
    double CurrentAmount() const override { return paid; }
    double MaxAmount() const override { return required; }
    std::string NumberToTextMethod(double amount) const override {
        return NumberUtils::ToReadableValueNoDecimals(amount);
    }

    double paid, required;
};

// Products returns a copy of the list, but its entries are shared pointers. Paying into an Owed
// therefore shows through lists handed out earlier, while replacing products is seen only by the
// next call.
struct OwedList : IPriceAreaProductsWidgetModel {
    ProductProgressModels Products() const override { return products; }
    ProductProgressModels products;
};

// The same object answers for a deposit's input and output, since both interfaces ask for the same
// three things. A negative limit stands for no limit.
struct Stock : IDepositInputWidgetModel, IDepositOutputWidgetModel {
    ProductWidgetModels Products() const override { return {}; }
    double CurrentAmount() const override { return held; }
    double MaxAmount() const override { return limit; }
    double held = 0, limit = 0;
};

/// Hands the widgets the test's models, whatever they ask for.
struct Models : IPriceAreaService, IDepositsService {
    std::shared_ptr<IPriceAreaProductsWidgetModel> GetPriceAreaProductsModel(const std::string&) override {
        return owed;
    }
    std::shared_ptr<IDepositInputWidgetModel> GetDepositInputModel(const std::string&) override { return stock; }
    std::shared_ptr<IDepositOutputWidgetModel> GetDepositOutputModel(const std::string&) override { return stock; }
    std::shared_ptr<IProductAdWidgetModel> GetProductAdModel(
        const std::shared_ptr<Zandor::IDepositController>&) override {
        return nullptr;
    }
    ProductWidgetModels GetPlayerDepositProductsModels() override { return {}; }

    // Both models exist from the start, so the getters return an object even before a test has
    // filled in any amounts.
    std::shared_ptr<OwedList> owed = std::make_shared<OwedList>();
    std::shared_ptr<Stock> stock = std::make_shared<Stock>();
};

// Binds one Models object under both service interfaces. Place resolves that same object, which is
// why a test's changes reach the widget. It is a component so that the scene text can name it.
class ModelsInstaller : public Component, public IInstaller {
    void InstallBindings(Container& container) override {
        container.Single<Models, IPriceAreaService, IDepositsService>();
    }
};

class UIComponentsTest : public EngineTest {
protected:
    // The types must be registered before Load, which looks up the components in the scene text by
    // name.
    UIComponentsTest() {
        RegisterAllTypes(GetTypes());
        GetTypes().Add<ModelsInstaller>();
    }

    // Loads a widget template with ModelsInstaller on its root and returns the models behind it.
    // Braces in the scene text are doubled because fmt reads single ones as placeholders. The
    // returned reference belongs to the scene's container, so use it only while that scene is
    // loaded.
    Models& Place(std::string_view widget) {
        Scene& scene = Load(fmt::format(
            R"([{{"template": "ui/world/{}", "name": "Widget", "components": {{"ModelsInstaller": {{}}}}}}])", widget));
        Widget().Initialize();
        return scene.GetContainer().Resolve<Models>();
    }
    static IWorldWidget& Widget() { return Get<IWorldWidget>("Widget"); }
    // Gathers the labels in the order of the hierarchy; ElementsAre compares that order too, so
    // moving a label within the template can change a result.
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const Label* label : Object("Widget").GetComponentsInChildren<Label>()) texts.push_back(label->Text());
        return texts;
    }
    /// "B" for a bar, "T" for a tick and "|" for a separator, from left to right.
    static std::string Row() {
        std::string row;
        for (const Transform* child : Object("Products").GetTransform().Children()) {
            // Widgets that are not in use stay under Products as inactive children, so they are
            // skipped here and do not count as part of the row.
            if (!child->GetObject().IsActiveSelf()) continue;
            const auto* product = child->GetComponent<ProductProgressWidget>();
            // The null check comes first: a child without the product component is taken for a
            // separator, and its state is never asked for.
            row += !product ? '|' : product->CurrentState()->State() == eProductProgressState::COMPLETED ? 'T' : 'B';
        }
        return row;
    }
};

TEST_F(UIComponentsTest, APriceAreaCountsDownEachProductAndTicksItOff) {
    Models& models = Place("price_area");
    // Kept in a variable so that the test can pay into it later, while the widget already holds
    // it.
    const auto planks = std::make_shared<Owed>(7, 10);
    models.owed->products = {std::make_shared<Owed>(0, 1500), planks, std::make_shared<Owed>(1, 5)};
    Widget().SetData("area");
    Widget().Refresh();
    Run(0.3);
    EXPECT_EQ(Row(), "B|B|B");
    // The labels show what is still owed, not what is paid: 1500 - 0, 10 - 7 and 5 - 1.
    EXPECT_THAT(Texts(), ElementsAre("1,500", "3", "4"));

    // At 10 of 10 the test paid < required fails, so State turns to COMPLETED without a new model
    // or another SetData.
    planks->paid = 10;
    Widget().Refresh();
    Run(0.5);
    EXPECT_EQ(Row(), "B|T|B");

    // The pooled widgets come back in order, and show the new amounts from their first frame.
    models.owed->products = {std::make_shared<Owed>(0, 8), std::make_shared<Owed>(0, 20)};
    // No time runs between this refresh and the checks, so an amount left from the earlier
    // products would show up. With two products in place of three, the third widget and its
    // separator must be inactive as well.
    Widget().SetData("area");
    Widget().Refresh();
    EXPECT_EQ(Row(), "B|B");
    EXPECT_THAT(Texts(), ElementsAre("8", "20"));
}

TEST_F(UIComponentsTest, AnExitDepositTurnsRedWhenFullAndOneWithoutALimitNever) {
    Stock& stock = *Place("deposit_output").stock;
    // Sets the amounts, has the widget read them again through SetData and returns the colour at
    // once. No frame runs in between, so the colour may not depend on an animation.
    const auto show = [&](double held, double limit) {
        stock.held = held;
        stock.limit = limit;
        Widget().SetData("deposit");
        return Get<Image>("Capacity").GetColor();
    };
    // Nine of ten is below the limit and gives the reference colour. The others are compared with
    // it, so the template's colours can change without breaking the test.
    const Color usual = show(9, 10);
    EXPECT_THAT(Texts(), ElementsAre("9", "/", "10"));
    EXPECT_NE(show(10, 10), usual);
    // A bare held >= limit would be true for 10 and -1 and turn the label red, so a missing limit
    // has to be recognised before the comparison.
    EXPECT_EQ(show(10, -1), usual);
    EXPECT_THAT(Texts(), ElementsAre("10"));
}

TEST_F(UIComponentsTest, ASafeAnimationCarriesOutTheLastRequestMadeWhileInactive) {
    // Each state puts Face at its own x: Idle 1, Hidden 2, Show 3 and Hide 4. Reading the position
    // back thus tells which state the animator is in. Card starts inactive, so the first requests
    // cannot play at once.
    Load(R"([{"name": "Card", "active": false, "children": [{"name": "Face"}], "components": {
        "Animator": {"graph": {"states": {
            "Idle": {"tracks": {"Face:position.x": 1}}, "Hidden": {"tracks": {"Face:position.x": 2}},
            "Show": {"length": 1, "tracks": {"Face:position.x": 3}}, "Hide": {"length": 1, "tracks": {"Face:position.x": 4}}}}},
        "SafeCinematicUIAnimation": {"_animator": "."}}}])");
    auto& animation = Get<SafeCinematicUIAnimation>("Card");
    // Enables the card, gives the animator two frames, reads the pose and disables the card again,
    // so that the next requests also arrive while it is inactive.
    const auto poseOnceEnabled = [&] {
        Object("Card").SetActive(true);
        Frames(2);
        const float pose = Object("Face").GetTransform().LocalPosition().x;
        Object("Card").SetActive(false);
        return pose;
    };
    animation.Show();
    animation.Hide();
    // The later Hide replaces Show, and the result is 2, not 4: a hide that was put off goes
    // straight to the Hidden pose without playing the Hide state.
    EXPECT_EQ(poseOnceEnabled(), 2);
    animation.Hide();
    animation.ShowInstantly();
    EXPECT_EQ(poseOnceEnabled(), 3);
    // With no new request the card comes back in Idle, so a stored request is carried out once and
    // then forgotten.
    EXPECT_EQ(poseOnceEnabled(), 1);
}

TEST_F(UIComponentsTest, ASignStaysOnWhenItsVisitorReturnsDuringItsHide) {
    Load(R"([{"name": "Area", "components": {"SensorToUIVisibilityAdapter": {"_animations": ["Sign"]}}},
             {"name": "Sign", "rect": {}, "components": {"CanvasGroup": {}, "FadeUIAnimation": {"_content": "."}}}])");
    auto& area = Get<SensorToUIVisibilityAdapter>("Area");
    Visitor player;
    // Initializing hides the sign, since nobody is in the area yet.
    area.InitializeComponent();
    EXPECT_FALSE(Object("Sign").IsActiveSelf());
    area.OnTagEntered(player);
    Run(1);
    area.OnTagExited(player);
    // Three frames start the hide but do not finish it, so the visitor returns halfway through.
    Frames(3);
    area.OnTagEntered(player);
    // A full second is enough for the interrupted hide to have ended; if its completion were still
    // pending, it would switch the sign off here.
    Run(1);
    EXPECT_TRUE(Object("Sign").IsActiveSelf());
    area.OnTagExited(player);
    Run(1);
    // An undisturbed exit does switch the sign off within the same second, which gives the check
    // above its meaning.
    EXPECT_FALSE(Object("Sign").IsActiveSelf());
}

TEST_F(UIComponentsTest, TheCanvasMatchesHeightOnPhonesAndWidthOnTablets) {
    Load(R"([{"template": "ui/kit/screen", "components": {"KestroIPadCanvasScaler": {"_canvasScaler": "."}}}])");
    // The shape decides, not the pixel count: 1440 wide is a phone and 1200 wide a tablet. Width
    // over height is 0.486 and 0.5625 for the phones, 0.75 and 0.625 for the tablets, so the
    // boundary must lie between 0.5625 and 0.625.
    const std::pair<Vec2, bool> cases[] = {
        {{1440, 2960}, false}, {{1536, 2048}, true}, {{1080, 1920}, false}, {{1200, 1920}, true}};
    for (const auto& [size, tablet] : cases) {
        runtime->SetScreenSize(size);
        // The same component is initialized again for each size. Phones and tablets alternate, so
        // a value left from the case before would fail.
        Get<KestroIPadCanvasScaler>("Canvas").Initialize();
        EXPECT_EQ(Get<CanvasScaler>("Canvas").MatchWidthOrHeight(), tablet ? 0 : 1) << size.x;
    }
}

using ScreenLayoutTest = EngineTest;

TEST_F(ScreenLayoutTest, AModelMarkShowsWhileTheGraphicOnItsObjectIsOn) {
    Load(R"([{"name": "Camera", "at": [0, 10, -10], "rotation": [45, 0, 0], "components": {"Camera": {}}},
             {"name": "Arrow", "components": {"SpriteRenderer": {}},
              "children": [{"name": "Body", "components": {"ModelRenderer": {"model": "props/arrow"}}}]}])");
    ScreenLayout layout;
    SceneObject& arrow = Object("Arrow");
    // Added once, before any change. The layout has to notice renderers that are switched, removed
    // or replaced without being told again.
    layout.Add(ScreenPartKind::WorldMark, arrow.GetTransform());
    const auto shown = [&] {
        Frames();  // the layout measures once a frame
        return layout.Marks(nullptr).size();
    };
    EXPECT_EQ(shown(), 1u);
    arrow.GetComponent<SpriteRenderer>()->SetEnabled(false);
    EXPECT_EQ(shown(), 0u) << "its graphic is off";
    // As many components as before, the last of them new.
    DestroyComponent(Ref<Component>(arrow.GetComponent<SpriteRenderer>()));
    // The component count is the same as before the swap, so it cannot reveal that the renderer is
    // another one. A layout that kept the old renderer would hold a destroyed component.
    arrow.AddComponent<SpriteRenderer>().SetEnabled(false);
    EXPECT_EQ(shown(), 0u) << "the graphic in its place is off";
    arrow.GetComponent<SpriteRenderer>()->SetEnabled(true);
    EXPECT_EQ(shown(), 1u) << "the graphic in its place is on";
    // Switched off before it is destroyed, so that a remembered "off" would wrongly keep the mark
    // hidden in the next check.
    arrow.GetComponent<SpriteRenderer>()->SetEnabled(false);
    DestroyComponent(Ref<Component>(arrow.GetComponent<SpriteRenderer>()));
    EXPECT_EQ(shown(), 1u) << "it has no graphic";
    // Without a graphic of its own, the mark depends on the model below it alone.
    Object("Body").GetComponent<ModelRenderer>()->SetEnabled(false);
    EXPECT_EQ(shown(), 0u) << "no model shows";
}

}  // namespace
}  // namespace Norvane::Testing
