/*
 * Checks that named assets come from a downloaded bundle before the shipped content, and that the
 * bundle archive, repository, micro task and sprite index pieces beneath behave at their edges.
 * The fixture packs a small archive, lets a scripted server hand it out under /winter and marks
 * four names in the preferences as belonging to that bundle. A test fills in the settings first,
 * then calls StartProvider, which builds the manager over the fixture's bus, model and settings.
 * The count of requests to /winter then shows whether a bundle was reused, reopened or read from
 * disk.
 */
#include <future>

#include "kernel/settings/game_settings.h"
#include "platform/canvas/graphic.h"
#include "platform/io/compression.h"
#include "platform/io/files.h"
#include "platform/io/png.h"
#include "platform/io/preferences.h"
#include "server_client/model/game_static_model.h"
#include "services/assets/asset_manager.h"
#include "services/assets/bundle_repositories.h"
#include "services/services_types.h"
#include "support/scripted_server.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;
using testing::HasSubstr;

// Rethrowing is the way to reach the exception behind the pointer, so error must not be null.
// Something thrown that does not derive from std::exception passes through to the caller.
std::string MessageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return thrown.what();
    }
}

class Assets : public EngineTest {
protected:
    Assets() {
        RegisterServicesTypes(GetTypes());
        server.AlwaysReply("/winter", {archive});
        for (const char* name : {"coin", "sled", "prices", "badges"}) GetPreferences().SetString(name, "winter");
    }

    /// Without a hash nothing is cached, so each opening of the bundle is a request.
    IAssetProvider& StartProvider(std::string_view hash = "", std::uint32_t crcError = 0) {
        // The model carries the archive's real checksum plus crcError, so 0 describes a sound
        // download and 1 a mismatch.
        FromJson(staticModel,
                 Json::Parse(fmt::format(
                     R"({{"bundles": {{"winter": {{"name": "winter", "url": "{}b", "hash": "{}", "crc": "{}"}}}}}})",
                     server.BaseUrl(), hash, Crc32(archive) + crcError)));
        Container& app = runtime->AppContainer();
        app.Instance<IMessageBus>(bus);
        app.Instance<IGameStaticModel>(staticModel);
        app.Instance<CustomAtlasSettings>(settings);
        manager = app.Create<AssetManager>();
        return *manager;
    }
    std::size_t Downloads() const { return server.Requests("/winter").size(); }

    // Two pixels of four bytes make the 8 bytes. The odd 2 by 1 size tells this picture from the
    // shipped sprites. It is declared before archive because members are initialised in that order
    // and archive packs it.
    const std::string picture = EncodePng({2, 1, std::vector<std::uint8_t>(8, 255)});
    const std::string archive = AssetBundle::Pack({{"Coin.png", picture},
                                                   {"badges/gold.png", picture},
                                                   {"sled.template", R"({"rect": {}, "components": {"Image": {}}})"},
                                                   {"crate.template", "{}"},
                                                   {"prices.jsonc", R"({"APP_NAME": "Winter"})"}});
    ScriptedServer server;
    MessageBus bus;
    GameStaticModel staticModel;
    CustomAtlasSettings settings;
    std::shared_ptr<AssetManager> manager;
};

TEST_F(Assets, TheFirstProviderThatHasANameAnswers) {
    // "gold" is asked for without its folder and is found through the "badges" atlas. "absent" has
    // no preference entry, and the lookups must still succeed with it in the list.
    settings.Atlases.BundleAtlasesNames = {"badges", "absent"};
    IAssetProvider& assets = StartProvider();
    EXPECT_EQ(Require(assets.ProvideResourceByName<Sprite>("COIN")).Size(), Vec2(2, 1)) << "not the shipped coin";
    EXPECT_EQ(Require(assets.ProvideResourceByName<Sprite>("gold")).Size(), Vec2(2, 1));
    EXPECT_EQ(assets.ProvideResourceByName<Sprite>("gems"), FindSprite("icons/gem"));
    EXPECT_EQ(assets.ProvideResourceByName<Sprite>("icons/star"), FindSprite("icons/star"));
    EXPECT_EQ(Require(assets.ProvideResourceByName<GameSettings>("prices")).APP_NAME, "Winter");
    EXPECT_NE(assets.ProvideResourceByName<Image>("sled"), nullptr);
    EXPECT_EQ(assets.ProvideResourceByName<Sprite>("nothing"), nullptr);

    // A template named gems now exists, but a sprite already answers to that name. Asking for a
    // SceneObject therefore gives null instead of moving on to the template.
    GetContent().Put("templates/gems.jsonc", "{}");
    EXPECT_EQ(assets.ProvideResourceByName<SceneObject>("gems"), nullptr) << "the sprite ends the search";
    // There is no hash and so no cache: a single request means that the coin taken first kept the
    // bundle open for the later lookups.
    EXPECT_EQ(Downloads(), 1u);
}

TEST_F(Assets, ABundleStaysOpenWhileAnyOfItsAssetsIsHeld) {
    IAssetProvider& assets = StartProvider();
    // With true as the second argument the coin is not held after the call, so there is nothing
    // left to unload and the bundle closes.
    EXPECT_NE(assets.ProvideResourceByName<Sprite>("coin", true), nullptr);
    EXPECT_FALSE(assets.UnloadResource("coin"));

    assets.ProvideResourceByName<Sprite>("coin", false, CleanType::ON_EXIT_SCENE);
    const auto sled = assets.ProvideResourceByName<SceneObject>("sled", false, CleanType::MANUAL);
    // The first exit releases the coin. Sled is MANUAL and has to survive both exits, or the
    // unload below would return false.
    bus.Notify(ExitSceneEvent{});
    bus.Notify(ExitSceneEvent{});
    EXPECT_TRUE(assets.UnloadResource(Instantiate(Require(sled)).Name()));
    EXPECT_FALSE(assets.UnloadResource("sled"));
    // One download for the coin that was not held, and one shared by the second coin and the sled.
    EXPECT_EQ(Downloads(), 2u);
}

TEST_F(Assets, ADownloadIsKeptUnderItsHashAndFetchedAgainWhenDamaged) {
    const std::string hash(32, 'a');
    IAssetProvider& assets = StartProvider(hash);
    // Neither call holds the sled, so the second has to open the bundle again, this time from the
    // file stored under the hash.
    for (int i = 0; i < 2; ++i) EXPECT_NE(assets.ProvideResourceByName<SceneObject>("sled", true), nullptr);
    EXPECT_EQ(Downloads(), 1u);
    // Cutting the stored file to 40 bytes damages it in place, which must lead to a new download
    // and not to a missing asset.
    WriteFileAtomically(dataFolder.Path() / "bundles" / hash, archive.substr(0, 40));
    EXPECT_NE(assets.ProvideResourceByName<SceneObject>("sled", true), nullptr);
    EXPECT_EQ(Downloads(), 2u);
}

TEST_F(Assets, ABundleThatFailsItsCheckLeavesTheShippedAsset) {
    IAssetProvider& assets = StartProvider("", 1);
    EXPECT_EQ(assets.ProvideResourceByName<Sprite>("coin"), FindSprite("icons/coin"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("CRC mismatch")));
}

TEST_F(Assets, ABlockingDownloadGivesUp) {
    // A held reply leaves the request unanswered, so only the limit of 0.05 seconds can end the
    // call.
    server.Reply("/slow", {.held = true});
    EXPECT_TRUE(GetModule<HttpClient>().GetBlocking(server.BaseUrl() + "slow", 0.05).IsNetworkError());
}

TEST_F(Assets, OnlyAWholeArchiveOpens) {
    // The signature is the archive's first line with its newline. Keeping it intact makes each
    // case below fail on its entries alone.
    const std::string signature = archive.substr(0, archive.find('\n') + 1);
    // An entry is a name line, a size line and that many bytes. In order: no end to the name, no
    // size, 4 bytes where 5 are announced, a negative size, a size that is no number, and a whole
    // entry followed by a stray "b".
    for (const char* entries : {"a", "a\n", "a\n5\n1234", "a\n-1\n", "a\nx\n", "a\n1\n1b"}) {
        EXPECT_EQ(AssetBundle::Open(signature + Deflate(entries)), nullptr) << entries;
    }
    EXPECT_EQ(AssetBundle::Open(archive.substr(0, archive.size() - 3)), nullptr);
    EXPECT_EQ(AssetBundle::Open(archive.substr(1)), nullptr);
}

TEST_F(Assets, ARepositoryRunsItsFollowUpOnlyAfterASuccess) {
    std::vector<std::string> heard;
    BundleRepositories repositories;
    const RepositoryConfig config{.host = SceneObject::Create("Host").GetTransform(),
                                  .bundleName = "winter",
                                  .url = server.BaseUrl() + "winter",
                                  .taskOnError = [&](std::exception_ptr error) { heard.push_back(MessageOf(error)); }};
    const auto repository = repositories.CreateNewBundleRepositoryWithConfig(config);
    // A bundle name can be taken once; the second repository for "winter" is refused with null.
    EXPECT_EQ(repositories.CreateNewBundleRepositoryWithConfig(config), nullptr);

    // This single reply is used up by the first pass, after which the standing reply from the
    // fixture serves the archive. The same repository can thus fail and then succeed.
    server.Reply("/winter", {"", 503});
    for (const bool succeeds : {false, true}) {
        EXPECT_THAT(repositories.GetResourcesFromBundleWithComponent<Image>("winter"), testing::IsEmpty());
        repository->InitializeRepositoryTask()->Then([&] { heard.emplace_back("done"); }).Run();
        Frames(5);
        EXPECT_EQ(repositories.IsRepositoryInitializated("winter"), succeeds);
    }
    EXPECT_THAT(heard, ElementsAre("WWW download had an error:HTTP status 503 (url:" + config.url + ")", "done"));
    // Of the two templates only sled has an Image. The two sprites counted next are Coin.png and
    // badges/gold.png.
    EXPECT_THAT(repositories.GetResourcesFromBundleWithComponent<Image>("winter"),
                ElementsAre(repositories.GetResourceFromBundle("winter", "sled")));
    EXPECT_EQ(repositories.GetResourcesFromBundle<Sprite>("winter").size(), 2u);
    repositories.FreeBundlesResources();
    EXPECT_EQ(repositories.GetResourceFromBundle<Sprite>("winter", "coin"), nullptr);
}

TEST_F(Assets, AMicroTaskRunsOnceAndGivesItsFailureToItsHandler) {
    std::vector<std::string> heard;
    const Action fail = [] { throw std::runtime_error("broken"); };
    const auto task = MicroTaskFactory::CreateMicroTask(fail, [&](auto error) { heard.push_back(MessageOf(error)); });
    task->Then([&] { heard.emplace_back("then"); }).Run();
    // The second Run must add nothing to heard, and the failure also keeps the Then step from
    // running.
    task->Run();
    EXPECT_THAT(heard, ElementsAre("broken"));
    EXPECT_THAT([&] { MicroTaskFactory::CreateMicroTask(fail)->Run(); },
                testing::ThrowsMessage<std::runtime_error>("task failed"));

    // The thread drops the work, and this witness with it, only if it outlives the default handler's throw.
    const auto ended = std::make_shared<std::promise<void>>();
    // A shared_ptr calls its deleter even when it holds a null pointer. Moving the witness into
    // the task leaves the test without a copy, so the promise is fulfilled when the task's work is
    // destroyed.
    std::shared_ptr<void> witness(nullptr, [ended](void*) { ended->set_value(); });
    MicroTaskFactory::CreateAsyncMicroTask([fail, witness = std::move(witness)] { fail(); })->Run();
    EXPECT_EQ(ended->get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

TEST_F(Assets, TheSpriteIndexKeepsTheFirstIdOfAName) {
    SpritesDB index;
    index.Add("ui", "coin", "1");
    // The repeated name is dropped, not overwritten: the saved file keeps id "1" and both counts
    // stay at 1.
    index.Add("ui", "coin", "2");
    index.Save(dataFolder.Path());
    EXPECT_EQ(
        ReadFile(dataFolder.Path() / SpritesDB::PATH),
        R"({"AtlasCount":1,"SpritesCount":1,"atlases":{"ui":{"spriteAtlas":{"coin":"1"},"Name":"ui","Count":1}}})");
}

}  // namespace
}  // namespace Norvane::Testing
