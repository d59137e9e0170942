#include "framework/core/currencies/currencies.h"
#include "game/ui/genre/plain_menus.h"
#include "game/ui/genre/ui_system.h"
#include "game/ui/genre/vip_area_ui_adapter.h"
#include "main/application.h"
#include "support/engine_test.h"
#include "support/touch.h"
#include "ui_framework/widgets/widget_pool.h"

namespace Norvane::Testing {
namespace {

using namespace Zandor;
using testing::ElementsAre;
using testing::HasSubstr;

/// A purse of gold, which is the only currency.
struct Purse : ICurrenciesSystem, ICurrencyController, std::enable_shared_from_this<Purse> {
    void Initialize() override {}
    void Dispose() override {}
    // The purse is the system and its only controller at once, so it hands out itself.
    // shared_from_this needs a shared_ptr to own the purse already, and the cast is there because
    // the method is const. Any type but "gold" gives null, which is how the header comes to meet
    // an unknown currency.
    std::shared_ptr<ICurrencyController> GetCurrencyController(std::string_view wanted) const override {
        return wanted == type ? std::const_pointer_cast<Purse>(shared_from_this()) : nullptr;
    }
    std::shared_ptr<IPremiumCurrencyController> GetPremiumCurrencyController(std::string_view) const override {
        return nullptr;
    }
    // The weak pointer is empty, so the amount on its way belongs to no tally.
    std::shared_ptr<CurrencyOnItsWay> SendOnItsWay(std::string_view wanted, double amount) override {
        return std::make_shared<CurrencyOnItsWay>(std::weak_ptr<CurrencyAmountsOnTheirWay>(), std::string(wanted),
                                                  amount);
    }
    const std::string& CurrencyType() const override { return type; }
    double GetAmount() const override { return gold; }
    bool CanAfford(double) const override { return false; }
    void AddCurrencyAmount(double, std::string_view, std::string_view, std::string_view) override {}
    // Spending and adding change nothing here. A test sets `gold` itself and then sends the event
    // that would have gone with it.
    bool SpendCurrencyAmount(double, std::string_view, std::string_view, std::string_view) override { return false; }

    std::string type = "gold";
    double gold = 1200;
};

struct Silence : UI::ISoundService {
    void Play(const std::string&) override {}
    void PlayDefaultClick() override {}
};

// A component, so that the scene can carry it and its bindings are made as the scene loads.
class Surroundings : public Component, public IInstaller {
    void InstallBindings(Container& container) override {
        container.Single<Purse, ICurrenciesSystem>();
        // Silence takes the place of the sound service, so the old binding goes first.
        container.Unbind<UI::ISoundService>();
        container.Single<Silence, UI::ISoundService>();
    }
};

class GenreUITest : public EngineTest {
protected:
    GenreUITest() {
        // The types have to be known before the scene is loaded, as the scene creates its
        // components from them, Surroundings among them.
        RegisterAllTypes(GetTypes());
        GetTypes().Add<Surroundings>();
        container = &GetScenes().Load("genre_ui").GetContainer();
        Ui().Initialize();
        Run(1);
    }
    IZandorUISystem& Ui() { return container->Resolve<IZandorUISystem>(); }

    // Borrowed from the loaded scene, not owned.
    Container* container;
};

TEST_F(GenreUITest, TheHeaderFollowsCurrencyEventsAndMarksAnUnknownCurrency) {
    Ui().ShowHeader();
    EXPECT_EQ(Get<Label>("Gold").Text(), "1,200.00");
    EXPECT_EQ(Get<Label>("Pearls").Text(), "-1");
    // The purse and the event have to agree: 1200 less the 1195 spent is 5. Changing the purse
    // alone tells the header nothing.
    container->Resolve<Purse>().gold = 5;
    container->Resolve<IZandorUIEventListener>().CurrencySpent("gold", 1195);
    EXPECT_EQ(Get<Label>("Gold").Text(), "5.00");
}

TEST_F(GenreUITest, OnlyTheTopMenusCloseButtonCounts) {
    Tap("SettingsButton");
    Run(1);
    Ui().ShowMenu("GENERIC");
    Run(1);
    EXPECT_EQ(Get<Label>("Title").Text(), "???");

    // Called on the controller and not tapped, since the settings now lie under the generic menu.
    // The click must be reported and leave all three menus in the stack.
    Get<TestMenuController>("Settings").OnCloseButtonClicked(Get<TestMenuView>("Settings"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("not at the top")));
    EXPECT_EQ(Ui().MenusInStack().size(), 3u);

    Tap("CloseButton");
    Run(1);
    // The front of the stack is its top, so closing the generic menu brings the settings back
    // there.
    EXPECT_EQ(Ui().MenusInStack().front()->Id(), "SETTINGS");
}

TEST_F(GenreUITest, AVipAreaReportsThatThereIsNoVipMenu) {
    auto& adapter = Get<VipAreaUIAdapter>("Area");
    adapter.InitializeComponent();
    adapter.ShowMenu("VIP_MONEY");
    EXPECT_FALSE(adapter.IsMenuVisible());
    // Taking the errors also checks that there was just this one.
    EXPECT_THAT(TakeErrors(), ElementsAre("#VipArea# Vip menu not found!"));
}

/// Notes what its hooks are asked.
class Tile : public ZandorBaseWidget<int> {
public:
    std::vector<std::string> notes;

protected:
    void InitializeInternal() override { notes.push_back("Initialize"); }
    void DisposeInternal() override { notes.push_back("Dispose"); }
    void SetDataInternal(const int& model) override { notes.push_back(fmt::format("SetData {}", model)); }
    // Notes the stored model, where SetData notes the one passed in, so the notes show that the
    // value was kept.
    void RefreshInternal() override { notes.push_back(fmt::format("Refresh {}", _model)); }
};
class TilePool : public UI::WidgetPool<Tile> {};

using ZandorWidgetTest = EngineTest;

TEST_F(ZandorWidgetTest, AGenreWidgetIsTheFrameworksWidgetByEitherInterface) {
    GetTypes().Add<Tile, TilePool>();
    // The pool starts with no widgets, so the two that the test finds come from SpawnWidgets.
    Load(R"([{"name": "Template", "active": false, "components": {"Tile": {}}},
             {"name": "Tiles", "components": {"TilePool": {"_template": "Template", "_initialSize": 0}}}])");
    auto& pool = Get<TilePool>("Tiles");
    pool.Initialize();
    pool.SpawnWidgets(2);
    Tile& tile = *pool.Widgets()[1];
    // The second tile gets its index, 1, as its data, after it is initialized. The exchange
    // empties the notes, so the list below holds only what the test itself calls.
    EXPECT_THAT(std::exchange(tile.notes, {}), ElementsAre("Initialize", "SetData 1"));

    IZandorWidget<int>& asGenre = tile;
    asGenre.SetData(4);
    asGenre.Refresh();
    EXPECT_EQ(asGenre.Model(), 4);
    UI::IPooledWidget<int>& asPooled = tile;
    asPooled.SetData(5);
    // Set through the pool's interface and read through the genre's: both share one model.
    EXPECT_EQ(asGenre.Model(), 5);
    asGenre.Dispose();
    asGenre.Initialize();
    // SetData 5 has no refresh after it, so setting data does not refresh by itself. A disposed
    // tile can be initialized again, as a pool that reuses its widgets needs.
    EXPECT_THAT(tile.notes, ElementsAre("SetData 4", "Refresh 4", "SetData 5", "Dispose", "Initialize"));
    pool.Dispose();
}

}  // namespace
}  // namespace Norvane::Testing
