/*
 * Checks how JSON from the server turns into live records, and how items, inventories, characters
 * and warehouses behave once filled. No login takes place: the fixture binds the models itself,
 * Fill pours JSON into the shared models and Read builds separate records. Several tests fill the
 * same model twice, because what a second reply keeps, replaces or resets is the behavior that the
 * rest of the game leans on.
 */
#include "server_client/entities/character.h"
#include "server_client/entities/entities.h"
#include "support/logged_in.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

// Stands for a game's own record type. Fields has to call the base version as well, or the
// standard entries such as sku and resource1 would no longer be read.
struct TintedPack : InAppStaticModel {
    void Fields(FieldList& field) override {
        InAppStaticModel::Fields(field);
        field("tint", tint);
    }
    std::string tint;
};

struct TintedStaticModel : GameStaticModel {
    // Makes the table of in-app packs create TintedPack records, while in-game packs keep the
    // standard type.
    TintedStaticModel() { UseStoreRecords<TintedPack, InGameStaticModel>(); }
};

template <class T>
struct PlainWarehouse : DataWarehouse<T> {};

class ModelsTest : public ServerClientTest {
protected:
    // Bindings are made per interface, so the models and factories resolved through App get the
    // same instances that the tests fill and register into.
    void Prepare(Container& app) override {
        app.Single<TintedStaticModel, IGameStaticModel>();
        app.Single<GameDynamicModel, IGameDynamicModel>();
        app.Single<UserModel>();
        app.Single<PlainWarehouse<Item>, IWarehouse<Item>>();
        app.Single<PlainWarehouse<Inventory>, IWarehouse<Inventory>>();
        app.Single<Inventory::Factory>();
        app.Single<CharacterFactory, ICharacterFactory>();
    }
    void SetUp() override { StartClient("http://127.0.0.1:1/"); }

    template <class Model>
    Model& Fill(std::string_view json) {
        App<IJsonSystem>().PopulateObject(json, App<Model>());
        return App<Model>();
    }
    template <class T>
    std::shared_ptr<T> Read(std::string_view json) {
        return App<IJsonSystem>().DeserializeObject<std::shared_ptr<T>>(json);
    }
    // The category doubles as the template id. Two items of one category therefore have separate
    // template objects with equal ids, which is enough for them to stack.
    std::shared_ptr<Item> NewItem(std::string id, std::string category, std::string_view data = "{}") {
        const auto itemTemplate = std::make_shared<ItemStaticModel>(
            ItemStaticModel{.id = category, .type = "item", .categories = {category}});
        const auto item = std::make_shared<Item>(itemTemplate, Read<ItemDynamicModel>(data));
        item->SetId(id);
        App<IWarehouse<Item>>().Register(id, item);
        return item;
    }
    std::shared_ptr<Inventory> NewInventory(std::string id, std::string_view inventoryTemplate) {
        const auto inventory = App<Inventory::Factory>().Create(Read<InventoryStaticModel>(inventoryTemplate),
                                                                Read<InventoryDynamicModel>("{}"));
        App<IWarehouse<Inventory>>().Register(id, inventory);
        return inventory;
    }
};

TEST_F(ModelsTest, StaticTablesHoldTheGamesOwnRecordsAndReportMissingIds) {
    Fill<IGameStaticModel>(R"({"inApps":{"b":{"sku":"old"},"a":{}}})");
    auto& model =
        Fill<IGameStaticModel>(R"({"inApps":{"b":{"tint":"red","resource1":"-","resource2":"gems","resource3":"-"}}})");
    // An id that comes again keeps its place in the order, but its record is built anew: "b" has
    // lost the sku of the first fill. "a" is not mentioned the second time and stays.
    EXPECT_THAT(model.InApps(), ElementsAre("b", "a"));
    const auto& pack = dynamic_cast<const TintedPack&>(*model.GetInApp("b"));
    EXPECT_EQ(pack.tint, "red");
    EXPECT_EQ(pack.sku, "");
    // The "-" in the first place does not lower the count: with gems second and "-" third, the
    // count is 2.
    EXPECT_EQ(pack.GetResourcesCount(), 2);
    EXPECT_EQ(Json::Parse(model.GetSerializedInAppData())["b"]["tint"], Json("red"));

    // A record of the plain type is not a TintedPack, so the lookup yields null, and it does so
    // without an error. A missing configuration is reported both in the log and to analytics.
    model.SetInApp("plain", std::make_shared<InAppStaticModel>());
    EXPECT_FALSE(model.GetInApp("plain"));
    EXPECT_FALSE(model.GetConfiguration());
    EXPECT_THAT(TakeErrors(), ElementsAre("Missing static of type Configuration with id config"));
    EXPECT_THAT(analytics->Names<ErrorEvent>(), ElementsAre("MISSING_STATIC"));
}

TEST_F(ModelsTest, RepliesMergeIntoTheLiveRecordsButReplaceTheSales) {
    auto& model = Fill<IGameDynamicModel>(R"({"main_player":{"templateId":"hero","level":4,"inventories":["bag"]},
        "quests":{"q":{"progress":[1,2]},"kept":{}},"sales":{"old":{}}})");
    const auto hero = model.GetMainCharacter();
    int completions = 0;
    App<IMessageBus>().Subscribe<EventQuestCompleted>([&completions](const auto&) { ++completions; });
    // Subscribing the same quest twice must not double its completion event, which is counted once
    // below.
    for (int i = 0; i < 2; ++i) model.GetQuest("q")->InitSubscriptions(App<IMessageBus>());

    // "MAIN_PLAYER" inside characters addresses the same record as "main_player", so it updates
    // the hero and is not listed with the other characters.
    Fill<IGameDynamicModel>(R"({"characters":{"MAIN_PLAYER":{"fragments":3,"templateId":null},"pet":{}},
        "quests":{"q":{"progress":[3],"is_completed":true}},"sales":{"new":{}}})");
    EXPECT_EQ(model.GetMainCharacter(), hero);
    // The pointer taken before the second reply still shows the live record. A null templateId and
    // the absent inventories leave the old values, whereas the absent level falls back to 0.
    EXPECT_EQ(hero->fragments, 3);
    EXPECT_EQ(hero->level.Value(), 0);
    EXPECT_EQ(hero->templateId, "hero");
    EXPECT_THAT(hero->inventories, ElementsAre("bag"));
    EXPECT_THAT(model.Characters(), ElementsAre("pet"));
    EXPECT_THAT(model.Quests(), ElementsAre("q", "kept"));
    // Arrays are replaced as a whole and not appended to, so [1,2] becomes [3].
    EXPECT_THAT(model.GetQuest("q")->progress, ElementsAre(3));
    EXPECT_EQ(completions, 1);
    // Sales are the exception to merging: those that a reply leaves out are gone.
    EXPECT_THAT(model.Sales(), ElementsAre("new"));
}

TEST_F(ModelsTest, TheProfileKeepsItsObservablesAndOmitsUnknownAttribution) {
    auto& player = Fill<UserModel>(R"({"resources":{"gems":5,"wood":1},"campaign":"spring","test_ab_current":"shop"})");
    std::vector<int> gems;
    const Connection observing = player.resources.At("gems").Subscribe([&gems](int amount) { gems.push_back(amount); });
    // A test name without a variant still counts as "default". Once the variant arrives, the tag
    // joins both as "shop/B".
    EXPECT_EQ(player.PlayerTag1(), "default");
    Fill<UserModel>(R"({"resources":{"gems":7,"gold":2},"test_ab_current_variant":"B"})");
    // The observer gets 5 on subscribing and 7 from the second fill, which shows that the
    // observable itself was kept. Wood stays although the reply leaves it out.
    EXPECT_THAT(gems, ElementsAre(5, 7));
    EXPECT_THAT(player.resources.Keys(), ElementsAre("gems", "wood", "gold"));
    EXPECT_EQ(player.PlayerTag1(), "shop/B");
    EXPECT_EQ(ToJson(player)["campaign"], Json("spring"));
    EXPECT_FALSE(ToJson(player).Find("media_source"));
}

TEST_F(ModelsTest, VariablesParseByTheirTypeOrGiveTheDefault) {
    // The value is inserted as raw JSON, so a text needs its own quotes.
    const auto variable = [this](std::string_view type, std::string_view value) {
        return Read<GameVariableModel>(fmt::format(R"({{"name":"v","type":"{}","value":{}}})", type, value));
    };
    // The default lies one minute before 1 March, so a result of -1 means that parsing failed and
    // the default came back.
    const auto minutesIntoMarch = [&](std::string_view text) {
        const DateTime march = std::chrono::sys_days(std::chrono::year(2024) / 3 / 1);
        const DateTime time = variable("datetime", Json(text).Dump())->GetAsDateTime(march - std::chrono::minutes(1));
        return (time - march) / std::chrono::minutes(1);
    };
    EXPECT_EQ(variable("long", "42")->GetAsLong(7), 42);
    EXPECT_EQ(variable("float", R"("1,000.5")")->GetAsDouble(7), 1000.5);
    // 9 hours and 30 minutes are 570 minutes. Hours run on a twelve-hour clock, so 12:15 counts as
    // 15 minutes past midnight, and 18:00 is rejected further down.
    EXPECT_EQ(minutesIntoMarch("2024-03-01 09:30"), 570);
    EXPECT_EQ(minutesIntoMarch("2024-03-01 12:15"), 15);
    // An absent variable gives the default silently. One of the wrong type gives it too, but logs
    // an error.
    EXPECT_EQ(App<IGameDynamicModel>().GetVariableLong("absent", 7), 7);

    EXPECT_EQ(variable("string", "42")->GetAsLong(7), 7);
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Trying to read v as an int variable, it's of type string. Returning default value"));
    EXPECT_EQ(variable("long", "4.2")->GetAsLong(7), 7);
    // An hour beyond twelve, an hour without its leading zero and a day that does not exist. With
    // the "4.2" read as a long, this makes four errors.
    for (const char* text : {"2024-03-01 18:00", "2024-03-01 9:30", "2024-02-30 09:30"})
        EXPECT_EQ(minutesIntoMarch(text), -1);
    EXPECT_THAT(TakeErrors(), testing::AllOf(SizeIs(4), testing::Each(HasSubstr("Unable to parse"))));
}

TEST_F(ModelsTest, InventoriesFilterByCategoryAndStackByTemplate) {
    const auto bag = NewInventory("bag", R"({"size":[2,3],"slot_groups":["WEAPON","all"]})");
    const auto helmet = NewItem("h1", "HEAD", R"({"quantity":2})");
    // Slot 0 belongs to the WEAPON group and refuses a helmet. The lower-case "all" of the other
    // group accepts every category used here.
    EXPECT_FALSE(bag->AddItemAtSlot(0, helmet));
    EXPECT_TRUE(bag->AddItem(helmet));
    EXPECT_FALSE(bag->AddItem(helmet));
    // The second helmet joins the first one's stack, 2 + 1 = 3, and is not itself held by the bag.
    // Adding the very same item again is refused instead.
    EXPECT_TRUE(bag->AddItem(NewItem("h2", "HEAD")));
    EXPECT_EQ(helmet->Quantity(), 3);
    EXPECT_FALSE(bag->Contains("h2"));
    EXPECT_TRUE(bag->AddItem(NewItem("boots", "FEET")));
    EXPECT_EQ(bag->GetSlotPostion("boots"), 2);
    // The helmet and the boots occupy slots 1 and 2, and nothing that is left takes a shield.
    EXPECT_FALSE(bag->CanStoreItem(NewItem("shield", "SHIELD")));

    bag->RemoveSlot(1);
    // Removing a slot's item also takes it out of the warehouse, so its id no longer resolves.
    EXPECT_FALSE(App<IWarehouse<Item>>().Find("h1"));
    EXPECT_THROW(Read<InventoryDynamicModel>(R"({"slots":[{"position":1},{"position":1}]})"), std::invalid_argument);
}

TEST_F(ModelsTest, CharactersTakeTheirHitPointsFromTheCurveAndTheirEquipment) {
    auto& statics = Fill<IGameStaticModel>(R"({"leveling":{"c":{"curve":[0,0.255,1]}},
        "characters":{"k":{"hp":[100,200],"hp_curve":"c","max_level":6},"lost":{"hp":[1,2],"hp_curve":"none"}}})");
    const auto create = [&](std::string_view id, std::string_view data) {
        return App<ICharacterFactory>().Create(statics.GetCharacter(id), Read<CharacterDynamicModel>(data));
    };
    // The curve gives the share of the way from 100 to 200. At level 2 the share is 0.255, so
    // 125.5 is rounded to 126. Levels below or above the curve use its ends.
    for (const auto [level, hp] : {std::pair{-3, 100}, {2, 126}, {99, 200}}) {
        EXPECT_EQ(create("k", fmt::format(R"({{"level":{}}})", level))->GetStatValue(StatType::HP), hp);
    }
    EXPECT_THROW(create("lost", "{}"), std::out_of_range);

    // "%10" adds ten percent of the base, 100 + 10 = 110, while a plain "5" adds 5.
    constexpr std::string_view kStats = R"({"stats_modified":["MAX_HP","HP"],"stats_modified_values":["%10","5"]})";
    const auto worn = NewItem("worn", "HEAD", kStats);
    NewInventory("body", R"({"id":"body","affect_owner":true,"size":[1],"slot_groups":["ALL"]})")->AddItem(worn);
    NewInventory("bag", R"({"id":"bag","size":[1],"slot_groups":["ALL"]})")
        ->AddItem(NewItem("carried", "HEAD", kStats));
    // The unknown inventory is skipped. The bag does not set affect_owner, so the item in it
    // changes nothing although its modifiers equal those of the worn one.
    const auto hero = create("k", R"({"inventories":["unknown","body","bag"]})");
    EXPECT_EQ(hero->GetStatValue(StatType::MAX_HP), 110);
    EXPECT_EQ(hero->GetStatValue(StatType::HP), 105);

    // Refreshing the item must not detach it from its modifiers, or the 5 hit points would remain
    // after it is taken off.
    worn->Refresh();
    hero->UnEquipitem(worn);
    EXPECT_EQ(hero->GetStatValue(StatType::HP), 100);
}

TEST_F(ModelsTest, ABuildingsValuesClampToItsLevels) {
    const Building building(Read<BuildingStaticModel>(R"({"build_duration":[10,20,40]})"), nullptr);
    // A level outside the table takes the nearest end. Without any table there is nothing to clamp
    // to, so the boost cost throws.
    EXPECT_EQ(building.GetBuildDuration(-1), 10);
    EXPECT_EQ(building.GetBuildDuration(7), 40);
    EXPECT_THROW(building.GetBoostCost(0), std::out_of_range);
}

struct Link {
    std::string needs;
    bool resolved = false;
};

struct LinkWarehouse : DataWarehouse<Link> {
    // A link counts as resolved once the link it needs is both registered and resolved itself, so
    // the outcome depends on the order in which links are tried.
    bool ResolveReferences(const std::shared_ptr<Link>& link) override {
        return link->resolved = link->needs.empty() || (Find(link->needs) && Find(link->needs)->resolved);
    }
};

TEST_F(ModelsTest, AWarehouseRetriesWhatIsUnresolvedInTwoPasses) {
    LinkWarehouse warehouse;
    // The view is taken while the warehouse is empty and read after the registrations, so it has
    // to look at the live content.
    auto resolved = warehouse.Find([](const Link& link) { return link.resolved; });
    // Registered against the direction of need, so that one attempt cannot settle the chain.
    // ResolvePending gets bottom in its first pass and middle in its second, and top is left for
    // ResolveFailed.
    warehouse.Register("top", std::make_shared<Link>("middle"));
    warehouse.Register("middle", std::make_shared<Link>("bottom"));
    warehouse.Register("bottom", std::make_shared<Link>());
    // A taken id keeps its first record. Were it replaced, bottom would wait for "ignored" and the
    // chain could never resolve.
    warehouse.Register("bottom", std::make_shared<Link>("ignored"));
    EXPECT_FALSE(warehouse.ResolvePending());
    EXPECT_EQ(std::ranges::count(resolved, warehouse.Find("middle")), 1);
    EXPECT_TRUE(warehouse.ResolveFailed());

    warehouse.RegisterAndResolve("orphan", std::make_shared<Link>("missing"));
    EXPECT_FALSE(warehouse.ResolveAllReferences());
    // Unregistering must also remove the orphan from the links still waiting, or ResolvePending
    // would go on failing.
    warehouse.Unregister("orphan");
    EXPECT_TRUE(warehouse.ResolvePending());
    for (const auto& link : warehouse) EXPECT_TRUE(link->resolved);
}

}  // namespace
}  // namespace Norvane::Testing
