/*
 * Gives UI tests a fixture that is itself the input filter, sound and number format service, bound
 * in the app container before a scene is loaded. Widgets that use these services therefore change
 * the fixture: `locked` follows the input lock, and sounds are added to `notes`, which `TakeNotes`
 * reads and empties.
 */
#pragma once

#include "support/engine_test.h"
#include "support/touch.h"
#include "ui_framework/services/ui_services.h"
#include "ui_framework/ui_framework_types.h"

namespace Norvane::Testing {

/// The services that the game gives its widgets, noting what is asked of them.
class UITest : public EngineTest,
               public UI::IFilterInputService,
               public UI::ISoundService,
               public UI::INumberFormatService {
protected:
    UITest() {
        UI::RegisterUIFrameworkTypes(GetTypes());
        runtime->AppContainer().Instance<UITest, IFilterInputService, ISoundService, INumberFormatService>(*this);
    }
    // Ends the runtime while this class's overrides and fields still exist, as objects may call
    // the services on their way down.
    ~UITest() override { runtime.reset(); }

    /// Loads the objects as the children of a screen canvas named "UI".
    void LoadUI(std::string_view children, std::string_view components = {}) {
        // Doubled braces are literal braces to fmt. With no extra components a comma is left after
        // the canvas, which the loader has to accept.
        Load(fmt::format(R"([{{"name": "UI", "rect": {{}}, "components": {{"Canvas": {{}}, {}}}, "children": {}}}])",
                         components, children));
        Frames();
    }
    std::vector<std::string> TakeNotes() { return std::exchange(notes, {}); }
    Action Noting(std::string note) {
        // Copies the note but keeps a bare pointer to the fixture, so the action must not outlive
        // the test.
        return [this, note] { notes.push_back(note); };
    }

    void Lock() override { locked = true; }
    void Unlock() override { locked = false; }
    bool IsFilterEnabled() const override { return locked; }
    std::string GetClickableObject() const override { return {}; }
    bool IsBackButtonAllowed() const override { return !locked; }
    void Play(const std::string& soundName) override { notes.push_back(soundName); }
    void PlayDefaultClick() override { notes.push_back("sound"); }
    std::string ToResourceValue(double amount, const std::string&) const override { return fmt::format("{}", amount); }

    bool locked = false;
    std::vector<std::string> notes;
};

}  // namespace Norvane::Testing
