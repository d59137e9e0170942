/*
 * Turns one line of text into calls on the player and a JSON reply. Run splits the line and takes
 * the first word as the command; Dispatch picks its branch and draws the other words from the same
 * Arguments object, so every word read shortens what is left. Failures travel as exceptions, and
 * Run turns them into the reply's "error". Between lines only the quit flag is kept here, besides
 * whatever the commands did to the player and the game.
 */
#include "drive/script.h"

#include <sstream>
#include "app/purchases/purchases.h"
#include "drive/bot.h"
#include "drive/wanderer.h"
#include "game/contracts/menu_constants.h"
#include "platform/text/format.h"

namespace Norvane::Drive {

namespace {

constexpr double kPatience = 120;
constexpr double kLongestCity = 60 * 60;

void Expect(bool condition, std::string_view otherwise) {
    if (!condition) throw CommandError(std::string(otherwise));
}

}  // namespace

// The unread words of a line, used up from the front. A read that fails throws CommandError, so a
// branch can use the values without checking them again.
class Script::Arguments {
public:
    explicit Arguments(std::string_view line) {
        std::istringstream stream{std::string(line)};
        // The first word that starts with # ends the reading: "wait 2 # settle" leaves "wait" and
        // "2".
        for (std::string word; stream >> word && !word.starts_with('#');) _words.push_back(word);
    }

    bool Empty() const { return _words.empty(); }
    bool NextIsNumber() const { return !Empty() && TryParseDouble(_words.front(), InvariantCulture()); }
    void End() const { Expect(Empty(), "too many arguments"); }

    std::string Word() {
        Expect(!Empty(), "an argument is missing");
        std::string word = std::move(_words.front());
        _words.pop_front();
        return word;
    }
    /// All that is left, for names with spaces.
    std::string Rest() {
        std::string rest = Word();
        while (!Empty()) rest += " " + Word();
        return rest;
    }
    double Number() {
        const std::string word = Word();
        const std::optional<double> number = TryParseDouble(word, InvariantCulture());
        // An infinity would pass the check for negative time in LastSeconds, so only finite values
        // count as numbers.
        Expect(number && std::isfinite(*number), fmt::format("\"{}\" is not a number", word));
        return *number;
    }
    // Looks for leftover words itself, so that "wait 5 6" fails before any time passes and not
    // after it.
    double LastSeconds() {
        const double seconds = Number();
        Expect(seconds >= 0, "time does not run backwards");
        End();
        return seconds;
    }
    // Braces evaluate their elements from left to right, so the first word becomes x; among the
    // arguments of a function call the order would be open.
    Vec2 Pair() { return Vec2{Number(), Number()}; }
    Vec2 Pixel() {
        const Vec2 fromTop = Pair();
        // Turns the axis over: on a screen 1080 high, a pixel 100 from the top becomes 980 from
        // the bottom.
        return {fromTop.x, Runtime::Current().ScreenSize().y - fromTop.y};
    }

private:
    std::deque<std::string> _words;
};

Json Script::Run(std::string_view line) {
    Arguments arguments(line);
    if (arguments.Empty()) return {};
    const std::string command = arguments.Word();
    Json reply = Json::Object{{"ok", true}, {"command", command}};
    try {
        Dispatch(command, arguments, reply);
        // Leftover words are noticed here after the command has run, so "too many arguments" can
        // follow a command that took effect.
        arguments.End();
    } catch (const std::exception& error) {
        // Fields set before the failure stay in the reply, such as the timeline of an autoplay
        // that missed its goal.
        reply.Set("ok", false);
        reply.Set("error", error.what());
    }
    return reply;
}

void Script::Dispatch(std::string_view command, Arguments& arguments, Json& reply) {
    if (command == "wait") {
        _player.Wait(arguments.LastSeconds());
    } else if (command == "ready") {
        Expect(_player.GetReady(kPatience), "no city is being played");
    } else if (command == "stick") {
        _player.HoldStick(arguments.Pair());
    } else if (command == "key") {
        const std::optional<Key> key = ParseKey(arguments.Word());
        Expect(key.has_value(), "there is no such key");
        _player.Press(*key);
    } else if (command == "tap" && arguments.NextIsNumber()) {
        _player.Tap(arguments.Pixel());
    } else if (command == "tap") {
        const std::string name = arguments.Rest();
        Expect(_player.Tap(name), fmt::format("no visible object is named {}", name));
    } else if (command == "drag") {
        const Vec2 from = arguments.Pixel();
        _player.Drag(from, arguments.Pixel());
    } else if (command == "mouse" && arguments.NextIsNumber()) {
        _player.MoveMouse(arguments.Pixel());
    } else if (command == "mouse") {
        Expect(arguments.Word() == "leave", "expected a pixel or leave");
        _player.MoveMouse(std::nullopt);
    } else if (command == "walk") {
        Walk(arguments.Rest());
    } else if (command == "autoplay") {
        Autoplay(arguments, reply);
    } else if (command == "wander") {
        // The wanderer has the thumb on for as long as it lives. Leaving this scope switches it
        // off, also when the seconds turn out to be missing or wrong.
        Wanderer wanderer(_player, GetRandom().Next());
        wanderer.Wander(arguments.LastSeconds());
        reply.Set("did", wanderer.Done());
    } else if (command == "monkey") {
        _player.Monkey(arguments.LastSeconds());
    } else if (command == "focus") {
        const std::string state = arguments.Word();
        Expect(state == "on" || state == "off", "expected on or off");
        Runtime::Current().SetFocused(state == "on");
        _player.Frame();
    } else if (command == "background") {
        _player.Background(arguments.LastSeconds());
    } else if (command == "screenshot") {
        Expect(static_cast<bool>(_screenshot), "a screenshot needs --render");
        _screenshot(arguments.Rest());
    } else if (command == "buy") {
        // As the shop and its store sheet do: the server grants it over the frames that follow.
        const std::string id = arguments.Word();
        auto* purchases = GetScenes().Active().GetContainer().TryResolve<Core::IPurchasesSystem>();
        Expect(purchases, "nothing sells here");
        purchases->PurchaseInApp(id, nullptr);
        constexpr int kFramesForTheSheet = 30;
        bool confirmed = false;
        for (int frame = 0; frame < kFramesForTheSheet && !confirmed; ++frame) {
            _player.Frame();
            confirmed = _player.Tap(std::string("StoreBuy"));
        }
        Expect(confirmed, "the store did not ask to confirm");
    } else if (command == "state") {
        // Declared in the loop header so that it outlives the iteration over its members.
        for (Json state = DescribeState(); auto& [key, value] : state.Members()) reply.Set(key, std::move(value));
    } else if (command == "quit") {
        _quit = true;
    } else {
        throw CommandError("there is no such command");
    }
}

/// The name may be the end of a path, as many objects share theirs: "Sawmill/Exit".
void Script::Walk(const std::string& objectName) {
    // Without a slash this is the length of the name, which then serves whole. "Sawmill/Exit"
    // gives 7: the object must be called "Sawmill", and "Exit" is looked up from it.
    const std::size_t slash = std::min(objectName.find('/'), objectName.size());
    const Transform* target = nullptr;
    GetScenes().Visit(Inactive::Skip, [&](SceneObject& object) {
        if (object.Name() != std::string_view(objectName).substr(0, slash)) return true;
        const Transform& named = object.GetTransform();
        target = slash == objectName.size() ? &named : named.Find(objectName.substr(slash + 1));
        // Goes on while nothing is found, so a "Sawmill" without an "Exit" does not end the
        // search.
        return !target;
    });
    Expect(target, fmt::format("no active object is named {}", objectName));
    const Vec3 place = target->Position();
    constexpr int kMostMenus = 4;
    // Four menus may be closed, so there are at most five walks of up to 120 seconds each. A
    // failed walk with no menu in the way ends the command at once.
    for (int closed = 0; !_player.WalkTo(place, kPatience); ++closed) {
        // An offer that pops up, or a bench that is passed, holds the player until its menu is closed.
        const auto game = GameView::Current();
        const std::vector<std::string> menus = game ? game->Menus() : std::vector<std::string>();
        const bool held = !menus.empty() && menus.back() != Kestro::MenuConstants::MAIN_MENU;
        Expect(held && closed < kMostMenus, "the player did not get there");
        _player.Press(Key::Escape);
        _player.Wait(1);
    }
}

void Script::Autoplay(Arguments& arguments, Json& reply) {
    const std::string goal = arguments.NextIsNumber() ? "" : arguments.Word();
    Expect(goal.empty() || goal == "house" || goal == "city", "expected seconds, house or city");
    const double seconds = goal.empty() ? arguments.LastSeconds() : kLongestCity;
    Bot bot(_player);
    const bool finished = bot.Play(seconds, goal.empty()      ? Bot::Goal::None
                                            : goal == "house" ? Bot::Goal::House
                                                              : Bot::Goal::City);
    reply.Set("timeline", bot.Timeline());
    // An unfinished result is a failure only when a goal was named; a run for a number of seconds
    // has none to miss.
    Expect(finished || goal.empty(),
           fmt::format("the {} is not finished; the bot was last busy with: {}", goal, bot.Intent()));
}

}  // namespace Norvane::Drive
