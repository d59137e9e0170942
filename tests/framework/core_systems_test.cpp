/*
 * Exercises currencies, bonuses, statistics, persistence, employees, VIPs, worker spots and the
 * camera through the systems that own them. Tests start a game, change state through a use case,
 * system or component, and read the result from controllers, from the events noted by
 * CoreSurroundings, or from a game restarted on the saved data. Premium amounts depend on the
 * server, so their calls must finish before results are read; timers move only by the seconds
 * passed to Tick. Two loading tests put scripted systems or a scripted server in place of real
 * ones to bring about failures.
 */
#include "framework/core/camera/camera_behaviours.h"
#include "framework/core/currencies/premium_currency.h"
#include "framework/core/fixed_worker_spots/fixed_worker_spot_behaviours.h"
#include "framework/core/requirements/requirement_components.h"
#include "framework/core/vips/vip_area_behaviours.h"
#include "kernel/settings/secrets.h"
#include "platform/io/files.h"
#include "platform/render/model_renderer.h"
#include "services/save/save_storage.h"
#include "support/framework_core_test.h"
#include "support/scripted_server.h"

namespace Norvane::Testing {
namespace {

using namespace Zandor;
using testing::ElementsAre;
using testing::HasSubstr;
using CoreSystemsTest = FrameworkCoreTest;

TEST_F(CoreSystemsTest, SoftCurrencyIsAnnouncedRefusedAndSaved) {
    Start(
        R"({"name": "Rich", "components": {"RequirementCurrency": {"_currencyName": "money", "_minimumAmount": 102}}})");
    auto& currencies = The<CurrenciesUseCases>();
    int failures = 0;
    // Half a unit more than the 100 at hand is refused. It adds no error, unlike the unknown
    // currency, so the one error below is that of the shells.
    currencies.SpendCurrency("money", 100.5, "", "", nullptr, [&] { ++failures; });
    currencies.AddCurrency("shells", 1, "", "", nullptr, [&] { ++failures; });
    EXPECT_EQ(failures, 2);
    EXPECT_THAT(TakeErrors(), ElementsAre("#CURRENCIES# Cannot find currency controller with id shells"));

    // Goes up to 102.5 and then down to 52.5. The requirement of 102 is met for a moment in
    // between.
    currencies.AddCurrency("money", 2.5, "Sale", "WOOD");
    currencies.SpendCurrency("money", 50, "Build", "Hut");
    EXPECT_THAT(The<CoreSurroundings>().menuEvents, ElementsAre("money +2.5", "money -50"));
    // Satisfied remembers that the requirement was met once, while Check looks at the balance of
    // now, 52.5.
    EXPECT_TRUE(Get<RequirementCurrency>("Rich").Satisfied());
    EXPECT_FALSE(Get<RequirementCurrency>("Rich").Check());

    SaveAndRestart();
    EXPECT_EQ(SceneContainer().Resolve<ICurrencyController>("money").GetAmount(), 52.5);
    // Loading a balance is not a change to announce, so nothing is noted after the restart.
    EXPECT_THAT(The<CoreSurroundings>().menuEvents, ElementsAre());
}

TEST_F(CoreSystemsTest, PremiumChangesComeFromTheServerAndAreReportedOnce) {
    Start();
    // Held beyond Dispose on purpose: if the old controller still listened, each change of gems
    // would be reported twice.
    const auto disposed = The<ICurrenciesSystem>().GetPremiumCurrencyController("gems");
    The<ICurrenciesSystem>().Dispose();
    The<ICurrenciesSystem>().Initialize();
    auto& currencies = The<CurrenciesUseCases>();
    const double before = Amount("gems");
    std::vector<std::string> outcomes;
    // Makes a callback that notes its outcome. It keeps only the pointer, which is fine for string
    // literals.
    const auto note = [&](const char* outcome) { return [&outcomes, outcome] { outcomes.push_back(outcome); }; };

    // Premium amounts are whole numbers, so 10.9 counts as 10. The balance does not move until the
    // server has answered.
    currencies.AddCurrency("gems", 10.9, "", "", note("added"), note("not added"));
    EXPECT_EQ(Amount("gems"), before);
    currencies.SpendCurrency("gems", 6, "", "", note("spent"), note("not spent"));
    // After +10 and -6 the balance is before + 4, one short of this price, so the request ends in
    // its failure callback.
    currencies.SpendCurrency("gems", before + 5, "", "", note("overdrawn"), note("refused"));
    FinishCalls();
    TakeErrors();
    EXPECT_THAT(outcomes, ElementsAre("added", "spent", "refused"));
    EXPECT_THAT(The<CoreSurroundings>().menuEvents, ElementsAre("gems +10", "gems -6"));
    // The price is cut to a whole number as well: before + 4.9 becomes before + 4, which is
    // exactly what is there.
    EXPECT_TRUE(currencies.CanAffordCurrency("gems", before + 4.9));
    // Far beyond the range of an integer. Such a price must be refused and not turned into some
    // small or negative number.
    EXPECT_FALSE(currencies.CanAffordCurrency("gems", 1e30));
}

TEST_F(CoreSystemsTest, EachPremiumCurrencyReportsItsOwnChangesUntilItIsDisposed) {
    Start();
    auto& profile = The<Core::UserModel>();
    // Set before the controller exists, so it is the starting point and not a change: going to 9
    // is then reported as +5.
    profile.resources["stars"].SetValue(4);
    const auto stars = SceneContainer().Create<PremiumCurrencyController>("stars");
    stars->Initilize();
    profile.resources["stars"].SetValue(9);
    // Reported once and as gems, so the stars controller does not take changes of another resource
    // for its own.
    profile.resources.At("gems").SetValue(profile.resources.At("gems").Value() + 1);
    stars->Dispose();
    // Comes after Dispose and must leave no event.
    profile.resources["stars"].SetValue(1);
    EXPECT_THAT(The<CoreSurroundings>().menuEvents, ElementsAre("stars +5", "gems +1"));
}

// Adds a word to one string for each event, so a single comparison checks both kind and order. It
// is subscribed by reference and has to outlive the bonuses that report to it.
struct BonusJournal : IBonusEventsEmitter {
    void OnBonusActivated(IBonusController&) override { events += "on "; }
    void OnBonusDeactivated(IBonusController&) override { events += "off "; }
    void OnBonusLevelUpdated(IBonusController&) override { events += "level "; }
    void OnBonusDurationUpdated(IBonusController&) override { events += "duration "; }

    std::string events;
};

TEST_F(CoreSystemsTest, BonusesCombineByTypeAndRunDownAcrossARestart) {
    Start();
    BonusJournal journal;
    const auto boots = The<BonusesUseCases>().CreateBonus("boots", "boots", 0);
    boots->SubscribeToEvents(journal);
    const auto coffee = The<BonusesUseCases>().CreateTimedBonus("cup", "coffee", 10, 1);
    // Subscribed after the bonus was created, so its own activation is not in the journal.
    coffee->SubscribeToEvents(journal);
    // Ids are unique over all bonuses, whatever their definition: cup is taken, although by a
    // coffee.
    EXPECT_THROW(The<BonusesUseCases>().CreateBonus("cup", "boots", 1), BonusIDDuplicatedException);
    // With boots still at level 0 the combined value is 0, although the cup is there at level 1.
    EXPECT_EQ(The<BonusesUseCases>().GetMultipliedValueOfType("SPEED"), 0);

    // The step from level 0 to 1 is noted as an activation, the other three as level changes.
    for (int i = 0; i < 4; ++i) boots->LevelUp();
    coffee->AddDuration(2);
    EXPECT_EQ(journal.events, "on level level level duration ");
    // The bonus exists, so it is found and not created again. At level 4 it has reached its top
    // and stays there.
    EXPECT_EQ(The<BonusesUseCases>().CreateOrLevelUp("boots", "boots", 1, -1)->Model()->GetLevel(), 4);
    // The cup was given 10 and then 2 more, so 4 remain when the game is saved.
    The<IBonusesSystem>().Tick(8);

    SaveAndRestart();
    journal.events.clear();
    // Subscriptions are not part of the save, so the journal has to be attached to the loaded
    // bonus.
    The<IBonusesSystem>().FindBonus("cup")->SubscribeToEvents(journal);
    // 1 of the 4 is left, so the cup still counts. The next tick takes it to 0, where it is
    // switched off and removed.
    The<IBonusesSystem>().Tick(3);
    EXPECT_EQ(The<BonusesUseCases>().GetMultipliedValueOfType("SPEED"), 50);
    The<IBonusesSystem>().Tick(1);
    EXPECT_EQ(journal.events, "off ");
    EXPECT_FALSE(The<IBonusesSystem>().FindBonus("cup"));
    EXPECT_EQ(The<BonusesUseCases>().GetBonusValue("coffee"), 10) << "the definition's first value";
}

TEST_F(CoreSystemsTest, StatisticConditionsReadADecimalPointInEveryLanguage) {
    // Spanish writes decimals with a comma. Read by the rules of that language, 1.5 would not give
    // the number meant.
    RestartAndLogIn([](RuntimeOptions& options) { options.language = "es"; });
    Start(R"({"name": "Gate", "components": {"RequirementStatistic": {"_conditions": [
        {"StatisticName": "X", "StatisticType": "Double", "StatisticComp": "EQ", "CompValue": "1.5"},
        {"StatisticName": "X", "StatisticType": "Int", "StatisticComp": "GREATER", "CompValue": "many"}]}}})");
    The<Core::IStatisticsSystem>().SetDouble("X", 1.5);
    // The first condition holds but the second does not: X as an integer is apart from X as a
    // double and still 0.
    EXPECT_FALSE(Get<RequirementStatistic>("Gate").Satisfied());
    The<Core::IStatisticsSystem>().AddInt("X", 1);
    // Text that is not a number compares as 0, so an integer of 1 is greater and both conditions
    // hold.
    EXPECT_TRUE(Get<RequirementStatistic>("Gate").Satisfied());
}

TEST_F(CoreSystemsTest, ComponentRecordsOutliveTheirSceneAndSavingKeepsTheLoadedTimestamp) {
    const std::string crate = R"({"name": "Crate", "components": {
        "TransformPersistable": {"_transformID": "crate", "_shouldSave": true}}})";
    Start(crate);
    Object("Crate").GetTransform().SetPosition({1, 2, 3});
    Object("Crate").GetTransform().SetRotation(FromEuler({0, -90, 0}));
    // Restarts into a scene without the crate. Its record has no component now and must still pass
    // through the next save.
    SaveAndRestart("");
    const int loadedAt = The<ISaveSystem>().CurrentPersistentData()->timestamp;
    // Lets time pass, so that a save which moved the loaded timestamp forward would be noticed.
    Run(3);
    Save();
    EXPECT_EQ(The<ISaveSystem>().CurrentPersistentData()->timestamp, loadedAt);

    SaveAndRestart(crate);
    EXPECT_GT(The<ISaveSystem>().CurrentPersistentData()->timestamp, loadedAt);
    EXPECT_EQ(Object("Crate").GetTransform().Position(), Vec3(1, 2, 3));
    // Angles come back in the range from 0 up to 360, so -90 is read as 270.
    EXPECT_NEAR(ToEuler(Object("Crate").GetTransform().Rotation()).y, 270, 0.01);
}

TEST_F(CoreSystemsTest, AMaterialIsSavedByTheFirstHolderOfItsIdEvenAfterATwinIsGone) {
    const std::string sign = R"({"name": "Sign", "components": {"ModelRenderer": {}, "MaterialPersistable":
        {"_transformID": "sign", "_shouldSave": true, "materialsAvailable": ["#000000", "#ff0000"]}}})";
    // Twin uses the id after Sign has it. When it goes, it must not take the registration of Sign
    // along.
    Start(sign + R"(, {"name": "Twin", "components": {"TransformPersistable": {"_transformID": "sign"}}})");
    Destroy(Object("Twin"));
    Frames();
    // Moves from the first material to the second, #ff0000, which is the colour expected after the
    // restart.
    Object("Sign").CallMethod("ShowNextMaterial");
    SaveAndRestart(sign);
    EXPECT_EQ(Get<ModelRenderer>("Sign").GetColor(), Color(1, 0, 0, 1));
}

// A system whose loading is whatever the test passes in. The step gets the callback and may call
// it, keep it for later or throw. It has no data of its own to save.
struct ScriptedSystem : ISystemPersistenceService {
    using Step = std::function<void(PersistenceCallback)>;
    ScriptedSystem(std::string systemId, Step step) : id(std::move(systemId)), load(std::move(step)) {}
    std::string PersistenceID() const override { return id; }
    std::shared_ptr<SystemPersistentData> GenerateDefaultPersistentData() override { return nullptr; }
    std::shared_ptr<SystemPersistentData> GeneratePersistentData() override { return nullptr; }
    void LoadPersistentData(std::shared_ptr<SystemPersistentData>, PersistenceCallback done) override { load(done); }

    std::string id;
    Step load;
};

// Holds plain pointers, so the systems listed must live as long as the loader that uses them.
struct ScriptedOrder : ISystemsPersistenceOrderService {
    std::vector<ISystemPersistenceService*> GetSaveOrder() override { return systems; }
    std::vector<ISystemPersistenceService*> GetLoadOrder() override { return systems; }

    std::vector<ISystemPersistenceService*> systems;
};

TEST_F(CoreSystemsTest, LoadingWaitsForEachSystemAndGoesOnPastFailures) {
    Start();
    PersistenceCallback finishSlow;
    bool lastLoaded = false;
    // Keeps the callback instead of calling it, so loading stands still until the test lets it go
    // on.
    ScriptedSystem slow("slow", [&](auto done) { finishSlow = done; });
    ScriptedSystem throwing("throwing", [](auto) { throw std::runtime_error("broken"); });
    // Gets no entry in the data below, so its load step must not be called.
    ScriptedSystem unsaved("unsaved", [](auto) { FAIL() << "it has no record"; });
    ScriptedSystem last("last", [&](auto done) { done(lastLoaded = true); });
    ScriptedOrder order;
    order.systems = {&slow, &throwing, &The<IStatisticsPersistenceService>(), &unsaved, &last};
    Container container;
    container.Instance<ScriptedOrder, ISystemsPersistenceOrderService>(order);

    const auto data = std::make_shared<ZandorPersistentData>();
    for (const char* id : {"slow", "throwing", "last"}) data->systems.Set(id, std::make_shared<SystemPersistentData>());
    const auto damaged = std::make_shared<StatisticsSystemPersistentData>();
    // The text holds a null where an object belongs, which makes this record unfit to load.
    FromJson(*damaged, Json::Parse(R"({"statistics": {"intValues": {}, "floatValues": null}})"));
    data->systems.Set("statistics", damaged);
    // A record of the wrong type for bonuses, which has to be reported and not read as if it were
    // one of theirs.
    data->systems.Set("bonuses", damaged);
    order.systems.push_back(&The<IBonusesPersistenceService>());
    The<Core::IStatisticsSystem>().SetInt("KEPT", 1);

    std::optional<bool> outcome;
    const auto loader = container.Create<ZandorLoadService>();
    loader->LoadSystems(data, [&](bool ok) { outcome = ok; });
    // Several frames pass without the callback, and the systems after slow must still be waiting.
    Frames(3);
    EXPECT_FALSE(lastLoaded);
    finishSlow(true);
    Frames(2);
    EXPECT_TRUE(lastLoaded);
    // The last system was loaded, yet the whole counts as failed because others before it did not
    // load.
    EXPECT_EQ(outcome, false);
    // The throwing system gives two errors, the text of the exception and its own id; the two
    // unfit records give one each.
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("broken"), HasSubstr("throwing"), HasSubstr("statistics"), HasSubstr("bonuses")));
    // The empty integer list of the damaged record would have wiped this value. A record that
    // fails must leave its system as it was.
    EXPECT_EQ(The<Core::IStatisticsSystem>().GetInt("KEPT"), 1);
}

TEST_F(CoreSystemsTest, ARecordThatDoesNotLoadSendsForAnotherCopyAndIsNeverOverwritten) {
    Start();
    The<CurrenciesUseCases>().AddCurrency("money", 20, "", "");
    The<Core::IStatisticsSystem>().SetInt("TREES", 3);
    Save();
    const auto file = dataFolder.Path() / "Save/LocalSave.json";
    const auto encoder =
        Core::SaveCoreAdapter::GetEncoder(Core::eSaveEncodeType::AESEncryption, Core::GetSecrets().savePassword);
    Json damaged = Json::Parse(encoder->DecodeData(ReadFile(file)));
    // An amount that cannot be, and a record that does not read.
    Json& systems = *damaged.Find("systems");
    Json& money = systems.Find("currencies")->Find("models")->Items().at(0);
    // The amount below belongs to the first model, so this makes sure that it is the money.
    ASSERT_EQ(money["currencyType"], "money");
    money.Set("amount", -5.0);
    systems.Find("statistics")->Find("statistics")->Set("intValues", "many");
    // A status that no area can have would keep it hidden for good.
    Json* areas = systems.Find("priceAreas");
    ASSERT_TRUE(areas);
    areas->Set("entities", Json::Object{{"GATE", Json::Object{{"id", "GATE"}, {"currentStatus", 7}}}});
    const auto damage = [&] { WriteFileAtomically(file, encoder->EncodeData(damaged.Dump())); };

    // The server's copy is whole.
    RestartAndLogIn();
    // Done after the restart and right before Start, so the damaged file is the one that gets
    // loaded.
    damage();
    Start();
    // 100 at the start and 20 added. Both values come from the server, which got its copy before
    // the file was damaged.
    EXPECT_EQ(SceneContainer().Resolve<ICurrencyController>("money").GetAmount(), 120);
    EXPECT_EQ(The<Core::IStatisticsSystem>().GetInt("TREES"), 3);

    // No copy is: the game plays on, and the records are saved as they were read.
    RestartAndLogIn();
    damage();
    ScriptedServer scripted;
    // Neither answer holds a save: one is not JSON and the other reports an error. The address is
    // switched before Start, so loading meets this server.
    scripted.AlwaysReply("/Save", {"<html>"});
    scripted.AlwaysReply("Save/LoadData", {R"({"result": 2, "errorCode": 400})"});
    App<Core::CoreServerSettings>().SetBaseURL(scripted.BaseUrl());
    Start();
    // With no readable copy the currencies begin with the 100 of a new game.
    EXPECT_EQ(SceneContainer().Resolve<ICurrencyController>("money").GetAmount(), 100);
    EXPECT_THAT(TakeErrors(), testing::IsSupersetOf({HasSubstr("record currencies"), HasSubstr("record statistics"),
                                                     HasSubstr("record priceAreas")}));
    // The systems change after the failed load, so their own state differs from the records and
    // would be seen if it were written.
    The<CurrenciesUseCases>().AddCurrency("money", 1, "", "");
    The<Core::IStatisticsSystem>().SetInt("TREES", 9);
    // The second save shows that the first did not use up the kept records.
    for (int save = 0; save < 2; ++save) {
        Save();
        TakeErrors();
        const Json saved = Json::Parse(encoder->DecodeData(ReadFile(file)));
        EXPECT_EQ(saved["systems"]["currencies"].Dump(), damaged["systems"]["currencies"].Dump());
        EXPECT_EQ(saved["systems"]["statistics"].Dump(), damaged["systems"]["statistics"].Dump());
        EXPECT_EQ(saved["systems"]["priceAreas"]["entities"]["GATE"]["currentStatus"], 7);
    }
}

TEST_F(CoreSystemsTest, OnlyEmployeesAreHiredAndTheLastHiredIsFired) {
    Start();
    auto& employees = The<IEmployeesSystem>();
    EXPECT_FALSE(employees.HireEmployee("PLAYER"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("PLAYER")));
    const std::string first = employees.HireEmployee("WORKER")->Id();
    employees.HireEmployee("WORKER");
    employees.FireEmployee("WORKER");
    // The player is no employee, so this must remove nobody.
    employees.FireEmployee("PLAYER");
    const auto anyone = [](ICharacterController&) { return true; };
    // Counts characters of every type: the refused player was never created, and one of the two
    // workers is gone.
    EXPECT_EQ(The<ICharactersSystem>().Find(anyone).size(), 1u);

    EXPECT_TRUE(SaveAndRestart());
    EXPECT_EQ(The<ICharactersSystem>().Find(anyone).size(), 1u);
    // The worker that is left carries the id of the first, so it was the last hired who went.
    EXPECT_TRUE(The<ICharactersSystem>().Find(first));
}

TEST_F(CoreSystemsTest, AVipComesTimesOutAndEndsItsVisitEvenWhenTheClaimFails) {
    Start();
    auto& vips = The<IVipsSystem>();
    const auto vip = vips.GetVip<MoneyVipController>();
    // One second short of the 30 that a visit is delayed.
    vips.Tick(29);
    EXPECT_EQ(vip->State(), eVipState::DELAYED);
    // The first second brings the VIP, the next 30 end the visit unused, and 30 more bring it
    // back.
    for (const float seconds : {1, 30, 30}) vips.Tick(seconds);
    vip->Claim();
    // A claim ends the visit as a timeout does, so the next one comes after another 30.
    vips.Tick(30);
    vip->Dismiss();
    EXPECT_THAT(The<CoreSurroundings>().menuEvents,
                ElementsAre("VIP_MONEY activated", "VIP_MONEY timed out", "VIP_MONEY activated", "gold +1000",
                            "VIP_MONEY activated", "VIP_MONEY dismissed"));

    vips.Tick(30);
    const auto second = SceneContainer().Create<MoneyVipController>();
    second->Initialize();
    second->Tick(30);
    // Its delay is over, but the first VIP is on a visit again, so this one has to wait its turn.
    EXPECT_EQ(second->State(), eVipState::READY);
    The<ICurrenciesSystem>().Dispose();
    // Without currencies the reward cannot be paid. The visit has to end all the same, or the
    // second VIP would wait for good.
    vip->Claim();
    EXPECT_EQ(TakeErrors().size(), 1u);
    second->Tick(1);
    EXPECT_EQ(second->State(), eVipState::ACTIVE);
}

TEST_F(CoreSystemsTest, AVipAreaRegistersOnceAndRemembersBeingDisabled) {
    Start(R"({"name": "Area", "children": [{"name": "Guest"}], "components": {
        "VipAreaBehaviour": {"_vipId": "VIP_MONEY", "_uniqueId": "area", "_isEnable": true},
        "VipAreaVisualDefault": {"_activeContent": "Guest"}}})");
    EXPECT_FALSE(Object("Guest").IsActiveSelf());
    The<IVipsSystem>().Tick(30);
    // Already enabled by its setting, so this second call must not register the area again.
    Get<VipAreaBehaviour>("Area").Enable();
    EXPECT_TRUE(Object("Guest").IsActiveSelf());
    EXPECT_EQ(The<IVipAreaService>().GetRegisteredVipAreas("VIP_MONEY").size(), 1u);

    Get<VipAreaBehaviour>("Area").Disable();
    // The scene still says _isEnable is true. The saved choice wins, so the area is hidden and not
    // registered.
    SaveAndRestart();
    EXPECT_FALSE(Object("Area").IsActiveSelf());
    EXPECT_TRUE(The<IVipAreaService>().GetRegisteredVipAreas("VIP_MONEY").empty());
}

TEST_F(CoreSystemsTest, ASpotIsWorkedByWhoStandsOnItOrForGoodByItsHiredWorker) {
    Start(R"({"name": "Desk", "children": [{"name": "Free"}, {"name": "Taken"}], "components": {
        "FixedWorkerSpotBehaviour": {"_fixedWorkerSpotId": "desk", "_workPositionView": "."},
        "MobileWorkerPositionView": {"_noWorkerVisual": "Free", "_withWorkerVisual": "Taken"},
        "ConsequenceHireFixedWorkerSpot": {"_behaviour": "."},
        "SensorToFixedWorkerSpotAdapter": {}, "RequirementFixedWorker": {"_fixedWorker": "."},
        "FixedWorkerSpotView": {"_animator": ".", "_hiredTrigger": "hire", "_hiredClip": "Hired"},
        "Animator": {"graph": {"parameters": {"hire": "trigger"}, "states": {"Empty": {}, "Hired": {}}}}}})");
    // The id was taken when the scene started, so even the same component counts as a duplicate.
    EXPECT_THROW(Get<FixedWorkerSpotBehaviour>("Desk").InitializeComponent(), DuplicateIdException);
    EXPECT_THAT(TakeErrors(), ElementsAre("DebugData info: Transform path /Desk"));
    // Sensors report what they detect and not characters, so the part fixed to the character's
    // centre is handed out.
    const auto visitor = [this]() -> ISensorDetectable& {
        const auto character = The<ICharactersSystem>().Create("PLAYER");
        return *character->GetTransform(ICharacterPositions::CENTER).GetComponent<ISensorDetectable>();
    };
    ISensorDetectable &first = visitor(), &second = visitor();
    auto& sensor = Get<SensorToFixedWorkerSpotAdapter>("Desk");
    sensor.OnTagEntered(first);
    sensor.OnTagEntered(second);
    EXPECT_TRUE(Get<FixedWorkerSpotBehaviour>("Desk").CanWork());
    // The first to come was the one at work. The second still stands there but does not take over,
    // so the spot is idle.
    sensor.OnTagExited(first);
    EXPECT_FALSE(Get<FixedWorkerSpotBehaviour>("Desk").CanWork());
    // A visitor is not a hired worker, so the visual for a free spot is still the one shown.
    EXPECT_TRUE(Object("Free").IsActiveSelf());

    ConsequenceRunner().RunAllConsequencesOn(Object("Desk").GetTransform());
    EXPECT_TRUE(Get<RequirementFixedWorker>("Desk").Satisfied());
    SaveAndRestart();
    // The hire is saved, and the loaded spot shows its worker and the hired state with nobody
    // standing on it.
    EXPECT_TRUE(Object("Taken").IsActiveSelf());
    EXPECT_EQ(Get<Animator>("Desk").CurrentState().name, "Hired");
}

TEST_F(CoreSystemsTest, TheCameraSitsAtItsOffsetFromThePlayer) {
    Start();
    Scene& scene = Load(R"([{"name": "Anchor"}])", LoadMode::Additive);
    auto& follower = scene.Roots().at(0)->AddComponent<FollowTarget>();
    follower.SetOffset({0, 10, -8});
    auto& camera = follower.GetObject().AddComponent<MainCameraBehaviour>();
    // The component is added by hand, so its dependencies have to be injected before it is
    // installed and used.
    SceneContainer().Inject(camera);
    CameraModuleInstaller::Install(SceneContainer(), camera);
    The<ICameraService>().Initialize();
    // There is no player to follow yet, which is an error and not something to wait for. The same
    // call works once one exists.
    EXPECT_THROW(camera.InitializeComponent(), std::logic_error);

    const auto player = The<ICharactersSystem>().Create("PLAYER");
    camera.InitializeComponent();
    player->Navigator()->PlaceAt({5, 0, 5}, Quat(1, 0, 0, 0));
    // No time passes, so the camera must be in place at once: (5, 0, 5) plus the offset (0, 10,
    // -8) is (5, 10, -3).
    The<ICameraService>().Tick(0);
    EXPECT_EQ(camera.GetTransform().Position(), Vec3(5, 10, -3));
}

}  // namespace
}  // namespace Norvane::Testing
