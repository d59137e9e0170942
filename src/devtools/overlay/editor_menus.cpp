/*
 * Builds the debug menus of the in-game editor and reads server replies for its call log.
 * GameEditorRegister hands the menus to the editor, which then opens and draws them. ScrollingMenu
 * fixes the course of both: opening resolves the collaborators and then resets the menu, and
 * drawing puts a heading above a scrolled content. The menus fill in those steps. The interface is
 * redrawn from the menus' fields, so a control takes the current value and returns the new one,
 * and a button's action runs within the drawing.
 */
#include "devtools/overlay/editor_menus.h"

#include "app/purchases/in_apps.h"
#include "devtools/overlay/game_editor.h"
#include "devtools/overlay/game_editor_ui.h"
#include "kernel/boot/kernel.h"
#include "kernel/messaging/message_bus.h"
#include "platform/text/format.h"
#include "server_client/calls/call_base.h"
#include "server_client/login/login_events.h"
#include "server_client/model/game_static_model.h"
#include "server_client/model/user_controller.h"

namespace Norvane::Samples {
namespace {

using Gui = GameEditorUI;

/// A menu that scrolls. It resolves its collaborators anew once the scene that they came from is gone, as it is after
/// a restart.
class ScrollingMenu : public IGameEditorMenu, public Tracked {
public:
    std::string Name() const override { return _name; }
    bool ShowInMenuBar() const override { return true; }
    void Enable() final {
        _scrollPosition = {};
        // Must come before Reset, because a menu's Reset may already use a collaborator: the
        // player menu reads the local user id from its model there.
        EnsureResolved();
        Reset();
    }
    // Forgetting the scene makes the next opening resolve everything again, even in the same
    // scene.
    void Disable() override { _scene = nullptr; }
    void DrawEditor() final {
        // Repeated at each drawing, because the scene can change while the menu stays open, and
        // the pointers from the old one must not be used then.
        EnsureResolved();
        DrawHeading();
        // The heading stays outside the scrolled part, so its room is taken off the height. With a
        // menu height of 700 and a heading room of 100, the view gets 600.
        Gui::BeginScrollView(_scrollPosition, Require(GameEditor::Instance()).Layout().MenuHeight() - _headingRoom);
        DrawContent();
        Gui::EndScrollView();
    }
    void DrawGizmos() override {}

protected:
    explicit ScrollingMenu(std::string name, int headingRoom = 0) : _name(std::move(name)), _headingRoom(headingRoom) {}
    virtual void Resolve(Container& container) {}
    /// At every opening.
    virtual void Reset() {}
    virtual void DrawHeading() {}
    virtual void DrawContent() = 0;

private:
    void EnsureResolved() {
        if (_scene) return;
        Resolve(GetScenes().Active().GetContainer());
        // Recorded only after Resolve has returned. If Resolve threw, the scene would stay unset
        // and the next call would try again.
        _scene = GetScenes().Active();
    }

    std::string _name;
    int _headingRoom;
    Vec2 _scrollPosition{0};
    Ref<Scene> _scene;
};

// Draws a part that folds. The caller keeps the open flag, which is updated here before it decides
// whether the content is drawn. EndCollapse is called for a closed part too, to match
// StartCollapse.
void Section(const std::string& label, bool& isOpen, const Action& drawContent) {
    isOpen = Gui::StartCollapse(label, isOpen);
    if (isOpen) drawContent();
    Gui::EndCollapse();
}

class TestUIGameEditorMenu : public ScrollingMenu {
public:
    TestUIGameEditorMenu() : ScrollingMenu("TestUI", 100) {}

private:
    void Resolve(Container& container) override { _kernel = container.Resolve<Core::Kernel>(); }
    void Reset() override {
        // Only an empty choice gets the first value, so an earlier pick survives closing and
        // reopening the menu. The lists themselves start folded each time.
        if (_test6.empty()) _test6 = _values.front();
        _test5Open = _test6Open = _collapsibleOpen = false;
    }
    void DrawHeading() override {
        Gui::Box("Current SceneController");
        // There may be no current scene, in which case the label is drawn empty.
        Gui::Label(_kernel->CurrentScene() ? _kernel->CurrentScene()->sceneControllerName : "");
        Gui::Box("Test Settings");
    }
    void DrawContent() override {
        // The name has to match the one that TestUIGameEditorMenu2 passes to its base. That menu
        // stays out of the menu bar, so this button leads to it.
        if (Gui::Button("TestUI2")) GameEditor::Instance()->PushMenu("TestUI2");
        Gui::BeginBox();
        _test1 = Gui::Toggle("Toggle", _test1);
        Gui::SeparatorThin();
        _test2 = Gui::IntField("IntField", _test2);
        Gui::SeparatorMedium();
        _test3 = Gui::FloatField("FloatField", _test3);
        Gui::SeparatorWide();
        _test4 = Gui::TextField("TextField", _test4);
        Gui::EndBox();
        Section("Collapsible", _collapsibleOpen, [this] {
            // The same values are offered twice, once with the choice held as a number and once as
            // text. Each picker has its own open flag, so one can unfold without the other.
            _test5 = Gui::ListPicker("ListPickerInt", _test5, _values, _test5Open);
            _test6 = Gui::ListPicker("ListPickerStr", _test6, _values, _test6Open);
        });
    }

    Ref<Core::Kernel> _kernel;
    std::vector<std::string> _values{"Value1", "Value2", "Value3"};
    bool _test1 = false, _test5Open = false, _test6Open = false, _collapsibleOpen = false;
    int _test2 = 0, _test5 = 0;
    float _test3 = 0;
    std::string _test4, _test6;
};

class TestUIGameEditorMenu2 : public ScrollingMenu {
public:
    TestUIGameEditorMenu2() : ScrollingMenu("TestUI2", 100) {}
    bool ShowInMenuBar() const override { return false; }

private:
    void DrawHeading() override { Gui::Box("Test Settings 2"); }
    void DrawContent() override {
        _test1 = Gui::TextField("IntField", _test1);
        Gui::BackButton();
    }

    std::string _test1;
};

class CoreServerGameEditorMenu : public ScrollingMenu {
public:
    CoreServerGameEditorMenu() : ScrollingMenu("CoreServer") {}

private:
    void Resolve(Container& container) override { _callFactory = &container.Resolve<Core::CallFactory>(); }
    void Reset() override { _echoText = "Not sent"; }
    void DrawContent() override {
        if (Gui::Button("Echo", 3)) SendEcho();
        Gui::SameRow();
        Gui::Label(_echoText);
    }
    void SendEcho() {
        // Set before the call goes out; set afterwards, it could overwrite the result of a reply
        // that came at once.
        _echoText = "Sent, not replied";
        const auto call = _callFactory->Create<Core::CallEcho>();
        Require(call).SetVoice("Echo test string");
        // The callbacks write to a member of this menu and a reply may come much later, hence the
        // guard on the menu.
        call->Call(Guarded(this, [this](Core::CallBase&) { _echoText = "echo success"; }),
                   Guarded(this, [this](Core::CallBase&) { _echoText = "echo fail"; }));
    }

    Core::CallFactory* _callFactory{};
    std::string _echoText;
};

class InAppGameEditorMenu : public ScrollingMenu {
public:
    InAppGameEditorMenu() : ScrollingMenu("InApp") {}

private:
    // The result's number serves as the index, so the words must stay in the order of the enum's
    // values: 2 draws "InApp success" for the system "InApp". A number outside the four words
    // draws nothing; a negative one turns into a huge index and is left out as well.
    static void DrawResult(std::string_view system, Core::PURCHASE_RESULT result) {
        constexpr std::string_view kWords[] = {"error", "in process", "success", "canceled"};
        const auto index = static_cast<std::size_t>(result);
        if (index < std::size(kWords)) Gui::Label(fmt::format("{} {}", system, kWords[index]));
    }
    static Core::OnPurchase Report(std::string system) {
        // The name is captured by value, because the purchase may report after this function and
        // its argument are gone. The report only goes to the log; the menu shows the outcome by
        // asking for the last result at each drawing.
        return [system](Core::PURCHASE_RESULT result) { Log::Info("{} result: {}", system, EnumName(result)); };
    }
    // Works for in-app and in-game packs alike, as long as they have a code and an id.
    static bool PackButton(const auto& pack) { return Gui::Button(fmt::format("{}({})", pack.code, pack.id)); }

    void Resolve(Container& container) override {
        _gameData = &container.Resolve<Core::IGameStaticModel>();
        _nativeInAppSystem = &container.Resolve<Core::INativeInAppSystem>();
        _inAppSystem = &container.Resolve<Core::IInAppSystem>();
        _inGameSystem = &container.Resolve<Core::IInGameSystem>();
    }
    void Reset() override { _skusCollapsibleOpen = _inAppsCollapsibleOpen = _inGamesCollapsibleOpen = false; }
    void DrawContent() override {
        Section("Skus", _skusCollapsibleOpen, [this] {
            DrawResult("Native InApp", _nativeInAppSystem->LastPurchaseResult());
            for (const std::string& sku : _nativeInAppSystem->Skus()) {
                if (Gui::Button(sku)) _nativeInAppSystem->Purchase(sku, Report("native inapp"));
            }
        });
        Section("InApps", _inAppsCollapsibleOpen, [this] {
            DrawResult("InApp", _inAppSystem->LastPurchaseResult());
            for (const std::string& id : _gameData->InApps()) {
                const auto pack = _gameData->GetInApp(id);
                if (PackButton(*pack)) _inAppSystem->Purchase(pack, "STANDARD", Report("inapp"));
            }
        });
        Section("InGames", _inGamesCollapsibleOpen, [this] {
            DrawResult("InGame", _inGameSystem->LastPurchaseResult());
            for (const std::string& id : _gameData->InGames()) {
                const auto pack = _gameData->GetInGame(id);
                if (PackButton(*pack)) _inGameSystem->Purchase(pack, "Editor", Report("ingame"));
            }
        });
    }

    Core::IGameStaticModel* _gameData{};
    Core::INativeInAppSystem* _nativeInAppSystem{};
    Core::IInAppSystem* _inAppSystem{};
    Core::IInGameSystem* _inGameSystem{};
    bool _skusCollapsibleOpen = false, _inAppsCollapsibleOpen = false, _inGamesCollapsibleOpen = false;
};

class PlayerInfoGameEditorMenu : public ScrollingMenu {
public:
    PlayerInfoGameEditorMenu() : ScrollingMenu("Player") {}

private:
    void Resolve(Container& container) override {
        _gameStaticModel = &container.Resolve<Core::IGameStaticModel>();
        _userController = &container.Resolve<Core::UserController>();
        _messageBus = &container.Resolve<Core::IMessageBusGlobalSubscriber>();
        _player = &container.Resolve<Core::UserModel>();
    }
    // Throws away an id that was typed but not used, and shows the current one again.
    void Reset() override { _newLocalUserId = _gameStaticModel->LocalUserId(); }
    void DrawContent() override {
        if (Gui::Button("Register", 2)) RestartAs("");
        Gui::SameRow();
        // Takes the text as it stood after the previous drawing, since the field below is read
        // only after this button.
        if (Gui::Button("Relogin")) RestartAs(_newLocalUserId);
        _newLocalUserId = Gui::TextField("LocalUserId", _newLocalUserId);
        Gui::Label("ID: " + _player->id_user);
        Section("Resources", _collapsibleOpen, [this] {
            for (const std::string& id : _gameStaticModel->Resources()) {
                Gui::Label(fmt::format("{} {}", id, _userController->GetResourceAmount(id)));
            }
        });
    }
    /// The login registers a new player when the id is empty.
    void RestartAs(const std::string& localUserId) {
        // Stored before the event is sent, so that whoever answers the event already finds the new
        // id.
        _gameStaticModel->SetLocalUserId(localUserId);
        _messageBus->Notify(Core::SyncErrorEvent(0));
    }

    Core::IGameStaticModel* _gameStaticModel{};
    Core::UserController* _userController{};
    Core::IMessageBusGlobalSubscriber* _messageBus{};
    Core::UserModel* _player{};
    std::string _newLocalUserId;
    bool _collapsibleOpen = false;
};

/// Leaves the code as it is without the key. What it says of a value that is no whole number does not quote the reply,
/// which may hold the session.
std::optional<std::string> ReadCode(const Json& reply, std::string_view key, int& code) {
    const Json* value = reply.Find(key);
    if (!value) return std::nullopt;
    // Accepts the number both as text and as a number: "7" and 7 each give 7. A string is not
    // dumped, because its dump would carry the quotation marks and could not be read as a number.
    const auto number = TryParseInt(value->IsString() ? value->AsString() : value->Dump());
    if (!number) return fmt::format("\"{}\" is not a whole number", key);
    code = *number;
    return std::nullopt;
}

}  // namespace

// Without an editor in place there is nothing to register with, and the component does nothing.
// The second test menu is registered as well, though it is hidden from the bar, because it is
// opened by its name.
void GameEditorRegister::WhenStarted() {
    GameEditor* editor = GameEditor::Instance();
    if (!editor) return;
    editor->RegisterMenu(GetModule<TestUIGameEditorMenu>());
    editor->RegisterMenu(GetModule<TestUIGameEditorMenu2>());
    editor->RegisterMenu(GetModule<CoreServerGameEditorMenu>());
    editor->RegisterMenu(GetModule<InAppGameEditorMenu>());
    editor->RegisterMenu(GetModule<PlayerInfoGameEditorMenu>());
}

void ServerCallDebugEntry::SetResponse(std::string response) {
    // The raw text is kept even when it cannot be read. An empty reply ends here without a warning
    // and leaves both codes as they were.
    _response = std::move(response);
    if (_response.empty()) return;
    const auto warn = [](std::string_view why) {
        Log::Warning("Unable to deserialize server reply:\nException: {}", why);
    };
    const std::optional<Json> reply = Json::TryParse(_response);
    if (!reply) return warn("it is not well-formed JSON");
    // An unreadable result ends the reading, so the error code keeps its old value. For a result
    // of "1" and an error code of "x", resultCode becomes 1, errorCode stays, and one warning is
    // logged.
    if (auto problem = ReadCode(*reply, "result", resultCode)) return warn(*problem);
    if (auto problem = ReadCode(*reply, "errorCode", errorCode)) warn(*problem);
}

}  // namespace Norvane::Samples
