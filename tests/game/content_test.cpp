// The shipped content: its tables, texts, sprites and sounds, and every city that the table "cities" lists.
#include <regex>

#include "framework/core/consequences/consequence_components.h"
#include "framework/core/currencies/currencies.h"
#include "framework/core/price_areas/price_area_behaviour.h"
#include "framework/core/requirements/requirement_components.h"
#include "game/progression/economy/bonuses.h"
#include "game/progression/economy/main_customer.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/guidance/targetables.h"
#include "game/progression/guidance/tutorial_controller.h"
#include "game/progression/guidance/tutorials.h"
#include "game/shell/cities/travel.h"
#include "game/shell/farming/farming_spots.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/game/game_system.h"
#include "game/shell/production/conversors.h"
#include "game/shell/production/selling.h"
#include "game/shell/production/zones.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/model.h"
#include "platform/text/localization.h"
#include "platform/text/strings.h"
#include "support/game_test.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;
using Ids = std::vector<std::string>;
using IdSet = std::set<std::string>;

/// The items of a list, or the one text; none for an absent or empty field.
Ids IdsOf(const Json& row, std::string_view field) {
    const Json* value = row.Find(field);
    if (!value || *value == "") return {};
    if (value->IsString()) return {value->AsString()};
    Ids ids;
    for (const Json& item : value->Items()) ids.push_back(item.AsString());
    return ids;
}

// An absent field gives no numbers. The order is the list's own, so amounts can be matched by
// position with the ids of IdsOf; a lone number is not wrapped the way IdsOf wraps a lone text.
std::vector<double> NumbersOf(const Json& row, std::string_view field) {
    std::vector<double> numbers;
    if (const Json* list = row.Find(field)) {
        for (const Json& item : list->Items()) numbers.push_back(item.AsNumber());
    }
    return numbers;
}

// True for an empty list: what requires nothing is always met. The walk through the cities below
// relies on this for tools without requirements.
bool HasAll(const IdSet& set, const Ids& ids) {
    return std::ranges::all_of(ids, [&](const std::string& id) { return set.contains(id); });
}

/// Calls `visit` with the key and the text of every text in a document.
void ForEachText(const Json& json, const std::string& key, const auto& visit) {
    // A list hands its own key on to its items, so both texts of "sprite": ["a", "b"] are visited
    // under "sprite". Numbers, booleans and nulls are passed over.
    if (json.IsString()) {
        visit(key, json.AsString());
    } else if (json.IsArray()) {
        for (const Json& item : json.Items()) ForEachText(item, key, visit);
    } else if (json.IsObject()) {
        for (const auto& [name, member] : json.Members()) ForEachText(member, name, visit);
    }
}

// A name such as "model:props/crate?x" is looked up as the model "props/crate": the prefix and
// everything from the question mark on are cut off. Without a question mark the count is huge, and
// substr stops at the end of the text.
bool SpriteExists(const std::string& name) {
    constexpr std::string_view kModel = "model:";
    if (!name.starts_with(kModel)) return FindSprite(name) != nullptr;
    return ModelExists(name.substr(kModel.size(), name.find('?') - kModel.size()));
}

// Inactive ones are included, because much of a city, such as an area not yet open, is hidden when
// it loads.
template <class T>
std::vector<T*> All() {
    return GetScenes().FindComponents<T>(Inactive::Include);
}

// The field as the content set it, by its name there. A missing field fails through Require, so
// this is for fields a component must have; for optional ones the tests call Find and check for
// null.
template <class T>
const T& Authored(Component& component, std::string_view field) {
    return Require(FieldList::Of(component).Find<T>(field));
}

// The id may come from another component of the same object, so any component of a thing can be
// used to name it.
std::string IdOf(const Component& component) {
    return component.GetObject().RequireComponent<Zandor::IUniqueIdProvider>().GetUniqueId();
}

// Checks the tables as the server hands them out, against each other and against the texts,
// settings and files of the content. Most tests here need no city to be loaded; those that do are
// in the class derived from it below.
class ContentTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot();
        // Read after Boot and kept for the whole test, so the checks do not have to go through the
        // server for each row.
        server->EditData([this](Core::Server::ServerData& data) { _tables = data.bundle.GameData(); });
    }

    const Json::Object& Rows(std::string_view table) const { return _tables[table].Members(); }
    // For ids that are known to be in the table. Where the id itself is in question, ask Has
    // first.
    const Json& Row(std::string_view table, std::string_view id) const { return _tables[table][id]; }
    bool Has(std::string_view table, std::string_view id) const { return _tables[table].Find(id) != nullptr; }

    static void ExpectText(const std::string& key, std::string_view sheet) {
        EXPECT_TRUE(GetLocalization().Has(key, sheet)) << "no text " << sheet << "/" << key;
    }

    // Reads the list from the settings file itself. The row's key must hold exactly this one id: a
    // row that lists it among others does not count.
    static bool HasSettingsRow(std::string_view asset, std::string_view list, std::string_view key,
                               const std::string& id) {
        const Json& rows = GetContent().ReadJson(fmt::format("settings/{}.jsonc", asset))[list];
        return std::ranges::any_of(rows.Items(), [&](const Json& row) { return IdsOf(row, key) == Ids{id}; });
    }

private:
    Json _tables;
};

// The field may hold one id or a list of them; IdsOf makes both a list, and an empty or absent
// field names nothing and passes. To check a new link between tables, add a line here.
TEST_F(ContentTest, EveryIdInATableNamesARow) {
    const struct {
        const char *table, *field, *target;
    } references[] = {
        {"priceAreas", "products_price", "products"},
        {"priceAreas", "reward_types", "products"},
        {"products", "currency_associated", "resources"},
        {"zones", "progress_speed_bonus", "bonuses"},
        {"zones", "entry_capacity_bonus", "bonuses"},
        {"zones", "exit_capacity_bonus", "bonuses"},
        {"farmingSpots", "product_id", "products"},
        {"farmingSpots", "final_product_id", "products"},
        {"formulas", "entry_products", "products"},
        {"formulas", "exit_products", "products"},
        {"farmingTools", "currencyCostByLevel", "resources"},
        {"kestroCharacters", "tools_accepted", "farmingTools"},
        {"kestroCharacters", "currency", "resources"},
        {"experienceGroups", "levels", "experienceLevels"},
        {"experienceLevels", "rewards", "products"},
        {"cities", "levels_group", "experienceGroups"},
        {"bonuses", "level_up_resources", "resources"},
        {"orders", "order_products", "products"},
        {"orders", "rewards", "products"},
        {"inApps", "golden_tool", "farmingTools"},
        {"inApps", "managers", "managers"},
        {"inGames", "resource", "resources"},
        {"inGames", "result_resource", "resources"},
    };
    for (const auto& [table, field, target] : references) {
        for (const auto& [id, row] : Rows(table)) {
            for (const std::string& named : IdsOf(row, field)) {
                EXPECT_TRUE(Has(target, named)) << table << "/" << id << ": " << field << " names " << named;
            }
        }
    }

    // A requirement is a statistic that equals 1. Those of areas and formulas stay so; a level goes on to 2.
    for (const char* table : {"farmingTools", "orders", "rotatingOrdersSettings"}) {
        for (const auto& [id, row] : Rows(table)) {
            for (const std::string& named : IdsOf(row, "requirements")) {
                EXPECT_TRUE(Has("priceAreas", named) || Has("formulas", named))
                    << table << "/" << id << " requires " << named;
            }
        }
    }

    const std::map<std::string, std::string> rewardTables{{"RESOURCE", "products"},
                                                          {"PRODUCT", "products"},
                                                          {"BONUS", "bonuses"},
                                                          {"LEVEL_UP_BONUS", "bonuses"},
                                                          {"GOLDEN_TOOL", "farmingTools"}};
    // Which table a reward is looked up in depends on the VIP's type. An unknown type makes at()
    // throw, so a new type has to be added to the map as well.
    for (const auto& [id, vip] : Rows("vips")) {
        EXPECT_TRUE(Has(rewardTables.at(vip["type"].AsString()), vip["reward"].AsString())) << id;
    }
    for (const auto& [id, manager] : Rows("managers")) {
        // Only managers of type BONUS name a bonus in effect_id; for the others the field is not
        // looked at.
        EXPECT_TRUE(manager["type"] != "BONUS" || Has("bonuses", manager["effect_id"].AsString())) << id;
    }
    for (const auto& [id, spot] : Rows("farmingSpots")) {
        // A spot states the kind of tool alone: "AXE" needs a row "PLAYER_AXE", the tool in the
        // player's own hands.
        EXPECT_TRUE(Has("farmingTools", "PLAYER_" + spot["tool_type"].AsString())) << id;
    }
}

// Ids and amounts stand in separate lists that belong together by position, so one entry too many
// in either would shift or lose a price or a reward.
TEST_F(ContentTest, PairedListsMatch) {
    const struct {
        const char *table, *ids, *amounts;
    } pairs[] = {
        {"priceAreas", "products_price", "amount_price"}, {"priceAreas", "reward_types", "reward_amounts"},
        {"formulas", "entry_products", "entry_amounts"},  {"formulas", "exit_products", "exit_amounts"},
        {"experienceLevels", "rewards", "amounts"},       {"orders", "order_products", "order_products_amounts"},
        {"orders", "rewards", "rewards_amounts"},
    };
    for (const auto& pair : pairs) {
        for (const auto& [id, row] : Rows(pair.table)) {
            SCOPED_TRACE(fmt::format("{}/{}: {}", pair.table, id, pair.ids));
            const Ids ids = IdsOf(row, pair.ids);
            const std::vector<double> amounts = NumbersOf(row, pair.amounts);
            EXPECT_EQ(ids.size(), amounts.size());
            // An id listed twice would make the set smaller than the list.
            EXPECT_EQ(IdSet(ids.begin(), ids.end()).size(), ids.size());
            for (const double amount : amounts) EXPECT_GT(amount, 0);
        }
    }
}

// Each rule here concerns values that are well formed, and would pass the checks above, but would
// leave the player or a machine unable to go on.
TEST_F(ContentTest, TheNumbersAvoidTheTrapsThatStallAGame) {
    for (const auto& [id, zone] : Rows("zones")) {
        for (const std::string field : {"progress_speed_bonus", "entry_capacity_bonus", "exit_capacity_bonus"}) {
            for (const std::string& bonus : IdsOf(zone, field)) {
                EXPECT_EQ(Row("bonuses", bonus)["type"], bonus) << "a zone finds its bonuses by type";
                for (const double value : NumbersOf(Row("bonuses", bonus), "values")) {
                    // A speed bonus is a share from 0 up to but not including 1, so 0.5 passes and
                    // 1 fails. A capacity bonus must be at least 1, so that a deposit never ends
                    // up with less than a single unit to work with.
                    EXPECT_TRUE(field == "progress_speed_bonus" ? value >= 0 && value < 1 : value >= 1) << bonus;
                }
            }
        }
    }
    for (const auto& [id, bonus] : Rows("bonuses")) {
        const std::size_t levels = NumbersOf(bonus, "values").size();
        // A bonus with a single value cannot be raised and needs no prices. One with three values
        // needs three prices, one for each level, the first included.
        EXPECT_TRUE(levels == 1 || (levels > 1 && NumbersOf(bonus, "level_up_prices").size() == levels)) << id;
    }
    // Counts the tools a character owns from the start. The player can buy the others, so one is
    // enough; a worker must own every tool it accepts. A tool with no initialLevel counts as not
    // owned.
    for (const auto& [id, character] : Rows("kestroCharacters")) {
        const Ids tools = IdsOf(character, "tools_accepted");
        const auto owned = std::ranges::count_if(tools, [&](const std::string& tool) {
            const Json* level = Row("farmingTools", tool).Find("initialLevel");
            return level && level->AsNumber() >= 1;
        });
        EXPECT_GE(owned, id == "PLAYER" ? 1 : std::ssize(tools)) << id << " cannot use its tools";
    }
    for (const auto& [id, area] : Rows("priceAreas")) {
        const auto givesExperience = [&](const std::string& product) {
            return Row("products", product)["experience"].AsNumber() >= 1;
        };
        // At least one product of the price must give experience, or paying for the area would not
        // bring the city's level forward. An area with no price at all fails too, as nothing in an
        // empty list can match.
        EXPECT_TRUE(std::ranges::any_of(IdsOf(area, "products_price"), givesExperience)) << id;
    }
    for (const auto& [id, order] : Rows("orders")) EXPECT_GT(order["duration"].AsNumber(), 0) << id;

    std::map<int, double> lastLevels;
    for (const auto& [id, row] : Rows("vipMoneyRewards")) {
        const double level = row["level"].AsNumber();
        // Keeps the last level seen for each city. The first row of a city has to be level 0, and
        // each later one higher than the one before, which exchange stores while comparing: 0, 3,
        // 5 passes, and 0, 3, 3 fails at the third.
        const auto [last, isFirst] = lastLevels.try_emplace(row["city"].AsNumber(), level);
        EXPECT_TRUE(isFirst ? level == 0 : level > std::exchange(last->second, level)) << id << " is out of order";
    }

    std::set<double> levels;
    IdSet groups;
    for (const auto& [id, city] : Rows("cities")) {
        // No two cities share a level. Together with the lowest being 0 and the highest one less
        // than their number, whole levels then run without a gap, as three cities do with 0, 1 and
        // 2.
        EXPECT_TRUE(levels.insert(city["level"].AsNumber()).second) << id;
        EXPECT_TRUE(groups.insert(city["levels_group"].AsString()).second) << id << " would start at its last level";
    }
    EXPECT_EQ(*levels.begin(), 0);
    EXPECT_EQ(*levels.rbegin(), levels.size() - 1);
}

// Looks up the keys that are put together from ids, such as an id followed by "_NAME". Such a key
// is written out nowhere in the content, so the search through the files further down cannot find
// it missing.
TEST_F(ContentTest, EverythingThatIsShownHasItsNameAndPicture) {
    for (const auto& [id, product] : Rows("products")) {
        ExpectText(id, "PRODUCTS");
        EXPECT_TRUE(HasSettingsRow("ProductSettings", "Products", "Id", id)) << id;
        EXPECT_TRUE(HasSettingsRow("PickupProductSettings", "Pickups", "Type", id)) << id;
    }
    for (const auto& [id, tool] : Rows("farmingTools")) {
        ExpectText(id + "_NAME", "TOOLS");
        EXPECT_TRUE(HasSettingsRow("FarmingToolSettings", "toolsSettings", "id", id)) << id;
        // The golden name and description are needed only by tools that can be golden; an absent
        // field means that the tool cannot.
        if (const Json* golden = tool.Find("canBeGolden"); !golden || *golden == false) continue;
        ExpectText(id + "_GOLDEN_NAME", "TOOLS");
        ExpectText(id + "_GOLDEN_UPGRADE_DESC", "TOOLS");
    }
    for (const auto& [id, bonus] : Rows("bonuses")) {
        ExpectText(id + "_NAME", "BONUSES");
        ExpectText(id + "_DESC", "BONUSES");
        EXPECT_TRUE(HasSettingsRow("BonusesSettings", "bonusSettings", "id", id)) << id;
    }
    for (const auto& [id, zone] : Rows("zones")) {
        // Only zones with a bonus to their entry capacity need a name of their own.
        if (!IdsOf(zone, "entry_capacity_bonus").empty()) ExpectText(id + "_NAME", "ZONES");
    }
    for (const auto& [id, character] : Rows("kestroCharacters")) {
        EXPECT_TRUE(HasSettingsRow("CharactersSettings", "Characters", "Type", id)) << id;
    }
    for (const auto& [id, vip] : Rows("vips")) {
        if (vip["type"] == "LEVEL_UP_BONUS") ExpectText("UI_" + id, "UI");
    }
    for (const auto& [id, area] : Rows("priceAreas")) EXPECT_FALSE(IdsOf(area, "area_icon").empty()) << id;
    // Counts up by level, which the test of the numbers shows to run from 0 without gaps. The two
    // keys are written differently: city 3 has "CT_CITY_3" but "UI_INITIAL_CUSTOMER_MESSAGE_03".
    for (int city = 0; city < std::ssize(Rows("cities")); ++city) {
        ExpectText(fmt::format("CT_CITY_{}", city), "CITIES");
        ExpectText(fmt::format("UI_INITIAL_CUSTOMER_MESSAGE_{:02}", city), "UI");
    }
}

TEST_F(ContentTest, EveryTextIsInBothLanguagesWithTheSameBlanks) {
    const auto blanks = [](const std::string& text) {
        // Matches only the opening and the number, so "{0}" and "{0:n}" count as the same blank.
        // As the result is a set, a translation may put the blanks in another order or repeat one,
        // but may not drop or add one.
        static const std::regex kBlank(R"(\{\d+)");
        return IdSet(std::sregex_token_iterator(text.begin(), text.end(), kBlank), std::sregex_token_iterator());
    };
    for (const std::string& file : GetContent().List("texts")) {
        for (const auto& [key, text] : GetContent().ReadJson(file).Members()) {
            const Ids english = IdsOf(text, "en"), spanish = IdsOf(text, "es");
            // An ASSERT, because the next line reads the first text of both lists.
            ASSERT_FALSE(english.empty() || spanish.empty()) << file << ": " << key;
            EXPECT_EQ(blanks(english[0]), blanks(spanish[0])) << file << ": " << key;
        }
    }
}

// Also in the templates that are made only later in a game, which no loaded scene would show up.
TEST_F(ContentTest, EverySpriteSoundModelAndTextThatContentNamesExists) {
    const std::vector<std::string> sheets = GetLocalization().Sheets();
    // Any sheet will do, since the content names the key without saying which sheet it is from.
    const auto isText = [&](const std::string& key) {
        return std::ranges::any_of(sheets, [&](const std::string& sheet) { return GetLocalization().Has(key, sheet); });
    };
    // Keys whose text is a picture's name, unless it begins with a capital: then it names an
    // object of the scene or template, as the check below allows for.
    const IdSet spriteKeys{"sprite", "icon", "goldIcon", "area_icon", "ProductSprite"};
    for (const char* folder : {"scenes", "templates", "settings", "animations", "data"}) {
        for (const std::string& file : GetContent().List(folder)) {
            // The older features take their pictures by bare names from elsewhere.
            if (file == "data/core.jsonc" || file == "data/legacy.jsonc") continue;
            ForEachText(GetContent().ReadJson(file), "", [&](const std::string& key, const std::string& text) {
                // A text with a dollar sign is still to be filled in by whoever uses the template,
                // so it names nothing yet.
                if (text.empty() || text.find('$') != std::string::npos) return;
                SCOPED_TRACE(fmt::format("{}: \"{}\": \"{}\"", file, key, text));
                const bool namesAnObject = text[0] >= 'A' && text[0] <= 'Z';
                if ((spriteKeys.contains(key) && !namesAnObject) || text.starts_with("model:"))
                    EXPECT_TRUE(SpriteExists(text));
                // Under "model" the text is a bare path without the prefix, which is added here so
                // that SpriteExists looks for a model. A text without a slash is not such a path
                // and is left alone.
                if (key == "model" && text.find('/') != std::string::npos) EXPECT_TRUE(SpriteExists("model:" + text));
                if (text.starts_with("sounds/")) EXPECT_TRUE(GetContent().Exists(text + ".jsonc"));
                if (text.starts_with("sound_")) EXPECT_TRUE(FindAudioClip(text));
                // In the settings "key" has other uses, so there it is not taken for a text.
                if (key == "key" && !file.starts_with("settings/")) EXPECT_TRUE(isText(text));
            });
        }
    }
}

// Visits the cities one after another within one game and checks each as it stands loaded. What
// was placed and paid for in earlier cities is remembered, since ids and requirements reach across
// cities.
class CitiesContentTest : public ContentTest {
protected:
    void ExpectIdsOfItsOwn() {
        IdSet inThisCity;
        // Within one city no id may be used twice, whatever kind of thing bears it.
        for (Zandor::IUniqueIdProvider* provider : All<Zandor::IUniqueIdProvider>()) {
            EXPECT_TRUE(inThisCity.insert(provider->GetUniqueId()).second)
                << provider->GetUniqueId() << " is placed twice";
        }
        // Areas, zones and VIPs are also compared with the cities visited before: their ids must
        // not come back in a later city, where the thing would pass for the earlier one. Ids of
        // other kinds may be used again.
        Ids lasting;
        for (auto* area : All<Zandor::PriceAreaBehaviour>()) lasting.push_back(IdOf(*area));
        for (auto* zone : All<KestroZoneBehaviour>()) lasting.push_back(IdOf(*zone));
        for (Component* component : All<Component>()) {
            // VIPs are recognised by having a field _vipId, whatever their class. One left empty
            // names no VIP and is skipped.
            if (const auto* vip = FieldList::Of(*component).Find<std::string>("_vipId"); vip && !vip->empty()) {
                EXPECT_TRUE(Has("vips", *vip)) << *vip;
                if (const auto* id = FieldList::Of(*component).Find<std::string>("_uniqueId")) lasting.push_back(*id);
            }
        }
        for (const std::string& id : lasting)
            EXPECT_TRUE(placed.insert(id).second) << id << " is in an earlier city too";
    }

    // Gathers the ids that are looked up by name while playing, and checks that the loaded city
    // has them. A missing one would show up only when play came to that point.
    void ExpectWhatTheCodeLooksFor(int city) {
        IdSet shots;
        for (const auto* point : Resolve<ICameraPointsSystem>().CameraPoints()) shots.insert(point->Id());
        // Wanted camera points are collected from here on and compared with those of the city only
        // once the list is complete.
        Ids wanted{"VAN_CAMERA_POINT", fmt::format("CUSTOMER_INITIAL_MSG_{}", city)};
        for (auto* area : All<Zandor::PriceAreaBehaviour>()) wanted.push_back(IdOf(*area));
        for (auto* machine : All<ConversorBehaviour>()) {
            wanted.push_back(IdOf(*machine));
            // The zone around a machine must have a bonus for its speed and one for its exit
            // capacity.
            const Json& zone = Row("zones", machine->GetObject()
                                                .RequireComponent<KestroZoneBehaviour>()
                                                .Controller()
                                                ->Model()
                                                ->StaticModel()
                                                ->ID());
            EXPECT_TRUE(zone.Find("progress_speed_bonus") && zone.Find("exit_capacity_bonus")) << IdOf(*machine);
        }
        const auto isOfThisCity = [city](const auto& entry) { return entry.second["city"] == city; };
        // Only a city with rotating orders needs the customer's camera and both ends of the way,
        // and it must also have orders to give.
        if (std::ranges::any_of(Rows("rotatingOrdersSettings"), isOfThisCity)) {
            wanted.push_back("ORDER_CUSTOMER_CAMERA");
            EXPECT_TRUE(std::ranges::any_of(Rows("orders"), isOfThisCity));
            for (const char* end : {"ORDER_CUSTOMER_START", "ORDER_CUSTOMER_END"}) {
                EXPECT_TRUE(Resolve<ITargetableSystem>().GetTarget(end)) << end;
            }
        }
        EXPECT_TRUE(std::ranges::any_of(Rows("vipMoneyRewards"), isOfThisCity)) << "the money VIP comes to every city";

        IdSet ids;
        for (auto* provider : All<Zandor::IUniqueIdProvider>()) ids.insert(provider->GetUniqueId());
        for (auto* tutorial : All<KestroTutorialController>()) {
            // Tutorials of other cities are present too, and their camera points are not expected
            // here.
            if (Authored<int>(*tutorial, "city") != city) continue;
            const FieldList fields = FieldList::Of(*tutorial);
            // Each kind of tutorial has only some of these fields, and Find gives null for the
            // rest. The names have to match the fields letter by letter, odd spellings included,
            // or the check would silently skip them.
            for (const char* field : {"cameraPointId", "firstCameraPointId", "secondCameraPointId",
                                      "conversotCameraPointId", "entryConversorCameraPointId"}) {
                if (const auto* id = fields.Find<std::string>(field)) wanted.push_back(*id);
            }
            // These fields name things of the city itself, so they are looked up among its ids,
            // not among the camera points.
            for (const char* field : {"farmingTreeId", "floorPriceAreaId", "priceAreaID", "carpentryDepositId"}) {
                if (const auto* id = fields.Find<std::string>(field))
                    EXPECT_TRUE(ids.contains(*id)) << tutorial->Id() << ": " << *id;
            }
        }
        for (const std::string& id : wanted) EXPECT_TRUE(shots.contains(id)) << "no camera point " << id;

        // An unknown area would count as paid.
        for (auto* requirement : All<Zandor::RequirementCompletedPriceArea>()) {
            for (const std::string& id : Authored<Ids>(*requirement, "_priceAreaIds"))
                EXPECT_TRUE(Has("priceAreas", id)) << id;
        }
        // Exactly one place for customers and one for the van: none would leave the city without
        // it, and two would compete.
        EXPECT_EQ(All<CustomerSensorEventsEmitter>().size(), 1);
        EXPECT_EQ(All<TravelBehaviour>().size(), 1);
    }

    /// What the built zones and the tools on sale give without end: what does not grow back may have been sold.
    IdSet ProductsOnOffer(const IdSet& built) const {
        // A thing that belongs to no zone is there from the beginning; one inside a zone counts
        // once the zone is built.
        const auto stands = [&](const Component& thing) {
            const auto* zone = thing.GetObject().GetComponentInParents<KestroZoneBehaviour>();
            return !zone || built.contains(IdOf(*zone));
        };
        IdSet products;
        for (auto* spot : All<FarmingSpotGroupBehaviour>()) {
            const auto& kind = spot->GetFarmingSpotController()->Model().StaticModel();
            const Ids needs = IdsOf(Row("farmingTools", "PLAYER_" + kind.ToolType()), "requirements");
            // The spot must grow back, and whatever its tool requires must have been paid, in this
            // city or in an earlier one.
            if (stands(*spot) && !kind.CannotRegenerate() && HasAll(paid, needs))
                products.insert({kind.ProductId(), kind.FinalProductId()});
        }
        const auto machines = All<ConversorBehaviour>();
        // Machines may feed one another in any order. If the one that makes chairs from planks is
        // listed before the one that makes planks from logs, the first pass adds planks and the
        // second chairs; hence as many passes as there are machines.
        for (std::size_t pass = 0; pass < machines.size(); ++pass) {
            for (auto* machine : machines) {
                for (const std::string& id : machine->GetFormulas()) {
                    if (!stands(*machine) || !HasAll(products, IdsOf(Row("formulas", id), "entry_products"))) continue;
                    for (const std::string& product : IdsOf(Row("formulas", id), "exit_products"))
                        products.insert(product);
                }
            }
        }
        // Money has no end as soon as there is a stand to sell at.
        if (std::ranges::any_of(All<RecyclingSensorEventsEmitter>(), [&](auto* stand) { return stands(*stand); }))
            products.insert("MONEY");
        return products;
    }

    /// Pays, on paper, for whatever is open and can be made, until nothing more is.
    void ExpectNoDeadEnd(int city) {
        // Starts from the zones that are built when the city loads.
        IdSet built;
        for (auto* zone : All<KestroZoneBehaviour>()) {
            if (zone->Controller()->Model()->Level() > 0) built.insert(IdOf(*zone));
        }
        const auto areas = All<Zandor::PriceAreaBehaviour>();
        // A pass that pays for nothing changes nothing for the next, so every useful pass pays for
        // at least one area, and as many passes as areas are enough.
        for (std::size_t pass = 0; pass < areas.size(); ++pass) {
            // Worked out once for each pass: what a zone built in this pass can make counts from
            // the next one.
            const IdSet products = ProductsOnOffer(built);
            for (auto* area : areas) {
                auto* after = area->GetComponent<Zandor::RequirementCompletedPriceArea>();
                if (after && !HasAll(paid, Authored<Ids>(*after, "_priceAreaIds"))) continue;
                // Only the kinds of product matter, not the amounts, since what is on offer is
                // without end.
                if (!HasAll(products, IdsOf(Row("priceAreas", IdOf(*area)), "products_price"))) continue;
                paid.insert(IdOf(*area));
                // Paying for the area builds the zones it names, which may bring new products and
                // so open further areas.
                if (auto* builds = area->GetComponent<Zandor::ConsequenceLevelUpZone>()) {
                    for (const std::string& zone : Authored<Ids>(*builds, "_zoneIds")) built.insert(zone);
                }
            }
        }
        for (auto* area : areas) EXPECT_TRUE(paid.contains(IdOf(*area))) << IdOf(*area) << " can never be paid";
        IdSet zones;
        for (auto* zone : All<KestroZoneBehaviour>()) zones.insert(IdOf(*zone));
        // Every zone has to be built in the end. The comparison works both ways: an area that
        // builds a zone the city does not have fails here as well.
        EXPECT_EQ(built, zones);
        // Orders are judged by the finished city, so one may ask for something that is made only
        // late in it.
        for (const auto& [id, order] : Rows("orders")) {
            if (order["city"] == city)
                EXPECT_TRUE(HasAll(ProductsOnOffer(built), IdsOf(order, "order_products"))) << id;
        }
    }

    // Never cleared between cities: `placed` finds ids that are used again, and `paid` meets
    // requirements on areas of cities already left.
    IdSet placed, paid;
};

TEST_F(CitiesContentTest, EveryCityLoadsHasWhatTheCodeLooksForAndCanBeFinished) {
    for (int city = 0; city < std::ssize(Rows("cities")); ++city) {
        SCOPED_TRACE(fmt::format("city {}", city));
        // City 0 is already there after Boot; the others are travelled to in order, so each finds
        // the areas before it paid.
        if (city > 0) StartDetached(Resolve<CitiesUseCases>().GoToCity(city));
        ASSERT_NO_FATAL_FAILURE(AwaitCity(city));
        ExpectIdsOfItsOwn();
        ExpectWhatTheCodeLooksFor(city);
        ExpectNoDeadEnd(city);
    }
    // Once all cities have been visited, an area of the table that none of them placed could never
    // be met in play.
    for (const auto& [id, area] : Rows("priceAreas")) EXPECT_TRUE(placed.contains(id)) << id << " is in no city";
    // Every text asked for while the cities loaded must have been found.
    EXPECT_EQ(GetLocalization().MissingKeys(), IdSet());
}

// A tutorial that leads the player to a tool has lost its purpose once the tool is owned. It must
// then count as completed, without its camera move being shown.
TEST_F(CitiesContentTest, EachCitysToolTutorialEndsUnshownOnceItsToolIsBought) {
    const struct {
        int city;
        const char *tutorial, *tool, *shot;
    } steps[] = {
        {0, "UNLOCK_PICKAXE", "PLAYER_PICKAXE", "UPGRADE_TOOL_TUTO_CAMERA_01"},
        {1, "UNLOCK_SICKLE", "PLAYER_SICKLE", "SICKLE_TUTO_CAMERA"},
        {2, "UNLOCK_SHOVEL", "PLAYER_SHOVEL", "TOOL_BENCH_2_CAMERA"},
        {2, "UNLOCK_BUCKET", "PLAYER_BUCKET", "TOOL_BENCH_2_CAMERA"},
        {3, "UNLOCK_KNIFE", "PLAYER_KNIFE", "KNIFE_TUTO_CAMERA"},
    };
    // Of this city's game scene, which each journey enters anew.
    const auto tutorials = []() -> ITutorialsSystem& { return Resolve<ITutorialsSystem>(); };
    // The tool of each tutorial that shows where to get one.
    const auto toolTutorials = [&] {
        std::map<std::string, std::string> tools;
        for (const auto& tutorial : tutorials().Tutorials()) {
            // Found by class and by a filled farmingToolId, so a new tutorial of this kind appears
            // here by itself and is missed in the table until a step is added.
            auto* shows = dynamic_cast<CameraPointTutorialController*>(tutorial.Get());
            const auto* tool = shows ? FieldList::Of(*shows).Find<std::string>("farmingToolId") : nullptr;
            if (tool && !tool->empty()) tools[tutorial->Id()] = *tool;
        }
        return tools;
    };
    std::map<std::string, std::string> tested;
    int city = -1;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tutorial);
        // Two steps share city 2, so the journey is made only when the city changes. Starting from
        // -1 makes the first step wait for city 0 too, without travelling there.
        if (step.city != city) {
            if ((city = step.city) > 0) StartDetached(Resolve<CitiesUseCases>().GoToCity(city));
            ASSERT_NO_FATAL_FAILURE(AwaitCity(city));
        }
        // Otherwise the check after the purchase would prove nothing.
        ASSERT_FALSE(tutorials().IsTutorialCompleted(step.tutorial));
        Resolve<Zandor::CurrenciesUseCases>().AddCurrency("money", 1e6, "test", "test");
        Resolve<FarmingToolsPurchaseUseCases>().PurchaseLevelUp(step.tool);
        // The purchase may take some frames, and the tutorial must not be tried before the tool is
        // really owned.
        ASSERT_TRUE(RunUntil([&] { return Resolve<IFarmingToolsSystem>().Find(step.tool)->Model().Level() >= 1; }));
        tutorials().TryStartAnyTutorial();
        EXPECT_TRUE(tutorials().IsTutorialCompleted(step.tutorial)) << "its tool is " << toolTutorials()[step.tutorial];
        // Watches for 90 frames, because a camera move could start a little after the tutorial was
        // tried.
        for (int frame = 0; frame < 90; ++frame, Frames()) {
            ASSERT_FALSE(Resolve<ICameraPointsSystem>().Find(step.shot)->IsTransitioning()) << frame;
        }
        tested[step.tutorial] = step.tool;
    }
    // Compares both ways: a step with the wrong tool fails, and so does a tutorial that has no
    // step.
    EXPECT_EQ(tested, toolTutorials()) << "every tutorial that shows where to get a tool is in the table";
}

}  // namespace
}  // namespace Norvane::Testing
