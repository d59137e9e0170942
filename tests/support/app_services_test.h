/*
 * Loads the service scene into a logged-in client and gives tests the means to resolve services,
 * run single boot tasks and read back analytics. LoadServices comes first, since it sets the scene
 * whose container Service, Services and StartTask use. Analytics are read from the file on disk at
 * each call, so ForgetReports before an action narrows the result to what that action reported.
 */
#pragma once

#include "app/app_types.h"
#include "kernel/input/filtered_input_module.h"
#include "platform/io/files.h"
#include "platform/sdk/analytics.h"
#include "platform/text/strings.h"
#include "services/boot/restart_manager.h"
#include "support/logged_in.h"
#include "support/touch.h"

namespace Norvane::Testing {

/// A logged-in client, and beneath it the shipped services on their desktop stand-ins. No boot task has run.
class AppServicesTest : public LoggedInTest {
protected:
    /// `more` is a list of further objects, each followed by a comma.
    void LoadServices(std::string_view more = {}) {
        Core::RegisterAppTypes(GetTypes());
        GetTypes().Add<Core::RestartManager, RestartInstaller>();
        // The text of `more` lands right after the opening bracket, hence its trailing commas;
        // when empty, the list simply starts with the template. Doubled braces come out of fmt as
        // single ones.
        _scene = Load(fmt::format(R"([{} {{"template": "app/services"}},
            {{"name": "Host", "components": {{"RestartManager": {{}}, "RestartInstaller": {{}}, "FilteredInputModule": {{}}}}}}])",
                                  more),
                      LoadMode::Additive);
        Frames();
    }

    template <class T>
    T& Service() {
        return _scene->GetContainer().Resolve<T>();
    }
    Container& Services() { return _scene->GetContainer(); }

    template <class T>
    T& StartTask() {
        T& task = SceneObject::Create("Task").AddComponent<T>();
        // Injection has to precede DoStart, which may already use the injected services.
        Services().Inject(task);
        task.DoStart();
        return task;
    }
    template <class T>
    void RunTask() {
        T& task = StartTask<T>();
        // A task that never completes fails the test here without ending it.
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        Frames(3);
    }

    /// The lines of analytics.jsonl for one service and call, since `ForgetReports`.
    std::vector<Json> Reports(std::string_view service, std::string_view call) {
        std::vector<Json> reports;
        for (const std::string& line : Split(AnalyticsText(), '\n')) {
            // Splitting after the final line break leaves an empty piece, which would not parse as
            // JSON.
            if (line.empty()) continue;
            Json report = Json::Parse(line);
            if (report["service"] == service && report["call"] == call) reports.push_back(std::move(report));
        }
        return reports;
    }
    std::vector<std::string> Names(std::string_view service, std::string_view call = "event") {
        std::vector<std::string> names;
        for (const Json& report : Reports(service, call)) names.push_back(report["name"].AsString());
        return names;
    }
    // A missing file, as after ForgetReports, reads as no reports.
    static std::string AnalyticsText() { return TryReadFile(GetModule<DesktopAnalytics>().File()).value_or(""); }
    static void ForgetReports() { RemoveFile(GetModule<DesktopAnalytics>().File()); }

private:
    struct RestartInstaller : Component, IInstaller {
        void InstallBindings(Container& container) override {
            // Looks on its own object, so both components must sit on "Host".
            container.Instance<Core::RestartManager>(*GetComponent<Core::RestartManager>());
        }
    };

    Ref<Scene> _scene;
};

}  // namespace Norvane::Testing
