/*
 * Puts the game together and starts it. The constructor settles the options, locks the data
 * folder, creates the runtime, lays out the content, registers the types and then chooses a
 * server, each step resting on those before it. Start then loads the boot scene or a sample.
 * QuitGracefully gives unanswered server calls a last chance before the end.
 */
#include "main/application.h"

#include <thread>
#include "app/app_types.h"
#include "devtools/devtools_types.h"
#include "devtools/samples/launcher.h"
#include "framework/framework_types.h"
#include "game/game_types.h"
#include "kernel/kernel_types.h"
#include "kernel/settings/secrets.h"
#include "legacy/legacy_types.h"
#include "server_client/engine/web_call_engine.h"
#include "server_client/security/core_server_settings.h"
#include "server_client/server_client_types.h"
#include "services/services_types.h"
#include "ui_framework/ui_framework_types.h"

namespace Norvane {

namespace {

constexpr std::string_view kSamplesFolder = "samples";

// Runs before the folder is locked, so an unknown sample fails without touching any data. It must
// be applied only once: for a sample, DataFolder would append "samples/<name>" again to the folder
// stored here.
ApplicationOptions Settled(ApplicationOptions options) {
    if (!options.sampleScene.empty() && std::ranges::count(SampleScenes(), options.sampleScene) == 0) {
        throw std::invalid_argument(
            fmt::format("there is no sample scene \"{}\"; try --list-scenes", options.sampleScene));
    }
    options.runtime.dataFolder = options.DataFolder();
    return options;
}

}  // namespace

void RegisterAllTypes(TypeRegistry& types) {
    Core::RegisterKernelTypes(types);
    Core::RegisterServerClientTypes(types);
    Core::RegisterServicesTypes(types);
    UI::RegisterUIFrameworkTypes(types);
    Zandor::RegisterFrameworkTypes(types);
    Core::RegisterLegacyTypes(types);
    Core::RegisterAppTypes(types);
    Kestro::RegisterGameTypes(types);
    Samples::RegisterDevtoolsTypes(types);
}

std::vector<std::string> SampleScenes() {
    // Uses a Content of its own, because Settled calls this before there is a runtime.
    Content content;
    content.AddRoot(ShippedContentFolder());
    std::vector<std::string> names;
    for (const std::filesystem::path file : content.List(fmt::format("scenes/{}", kSamplesFolder))) {
        // Sub-folders hold what the samples load themselves.
        if (file.parent_path().filename() == kSamplesFolder) names.push_back(file.stem());
    }
    return names;
}

void UseSampleContent(std::string_view name) {
    const std::filesystem::path folder = ShippedContentFolder() / kSamplesFolder / name;
    // Without the test for an empty name, the path would be the samples folder itself, and that
    // would be laid over the game's content.
    if (!name.empty() && std::filesystem::is_directory(folder)) GetContent().AddRoot(folder);
}

void QuitGracefully(Runtime& runtime) {
    constexpr double kSecondsForLastCalls = 2;
    runtime.NotifyQuit();
    const Clock& clock = runtime.GetClock();
    const double deadline = clock.RealTime() + kSecondsForLastCalls;
    const auto* calls = runtime.AppContainer().TryResolve<Core::IWebCallEngine>();
    // Without a call engine the loop does not run. The deadline is in real time, so stopping game
    // time does not hold it up.
    while (calls && calls->HasPendingCalls() && clock.RealTime() < deadline) {
        // No game time passes: what has been saved is what was played.
        runtime.GetClock().SetTimeScale(0);
        runtime.Frame();
        if (!clock.IsSimulated()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::filesystem::path ApplicationOptions::DataFolder() const {
    const std::filesystem::path folder = runtime.dataFolder.empty() ? DefaultDataFolder("kestro") : runtime.dataFolder;
    // With the folder /data and the sample "shop" this gives /data/samples/shop; without a sample,
    // /data. Being absolute, the path survives a later change of the working directory.
    return std::filesystem::absolute(sampleScene.empty() ? folder : folder / kSamplesFolder / sampleScene);
}

Application::Application(ApplicationOptions options)
    : _options(Settled(std::move(options))), _lock(_options.runtime.dataFolder), _runtime(_options.runtime) {
    _runtime.GetLogger().EchoToConsole(_options.consoleLevel);
    _runtime.GetLogger().KeepInFile(_runtime.DataFolder() / "kestro.log");
    GetContent().AddRoot(ShippedContentFolder());
    // The order of the roots counts: the sample lies over the shipped content, and the extra
    // folders lie over both. All must be in place before the server below reads its data.
    UseSampleContent(_options.sampleScene);
    for (const std::string& folder : _options.extraContent) GetContent().AddRoot(folder);
    RegisterAllTypes(GetTypes());
    Core::GetSecrets();  // a damaged file is refused here, rather than in the middle of the boot

    if (_options.serverUrl.empty()) {
        Core::UseServerAt(_server.emplace(_runtime).BaseUrl());
    } else {
        // A remote server does not put its bundle into the content, so that is done here; the
        // local server's constructor does it in the other branch.
        Core::Server::Bundle::FromContent(GetContent()).ShipIn(GetContent());
        Core::UseServerAt(_options.serverUrl);
    }
}

void Application::Start() {
    const std::string& sample = _options.sampleScene;
    GetScenes().Load(sample.empty() ? std::string(kBootScene) : Samples::SelectSample(sample));
}

}  // namespace Norvane
