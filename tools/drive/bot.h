#pragma once

#include "drive/player.h"
#include "drive/survey.h"

namespace Norvane::Drive {

/// Plays as a sensible player would, with nothing from the shop and no video. It reads the game to decide, one errand
/// at a time, and acts only through the `Player`.
class Bot {
public:
    explicit Bot(Player& player);

    /// `House`: every price area is paid. `City`: it has travelled on, or finished the last city.
    enum class Goal { None, House, City };

    /// For that long at most; true when it has reached the goal.
    bool Play(double seconds, Goal goal);

    /// [{"t": seconds since this bot began, "what": "area ID" | "upgrade ID LEVEL" | "level N" | "city N"}]
    const Json& Timeline() const { return _timeline; }
    /// Its latest errand, in words.
    const std::string& Intent() const { return _intent; }

private:
    void NoteProgress();
    void RunErrand(const GameView& game);
    bool IsInterrupted() const;

    // Each of these runs one errand, or answers false when there is none of its kind.
    bool ClearTheScreen(const GameView& game);
    bool CollectRewards(const GameView& game, const Survey& city);
    bool Travel(const GameView& game, const Survey& city);
    bool BuyUpgrade(const Survey& city);
    bool WorkOn(const Survey::Area& area, const Survey& city);
    bool Earn(double goal, const Survey& city);
    /// Gets nearer to carrying that many.
    bool Fetch(const std::string& product, int amount, const Survey& city);
    bool Farm(const std::string& product, int amount, const Survey& city);
    bool Feed(const Survey::Recipe& recipe, const std::string& product, int amount, const Survey& city);
    bool Unload(const Survey& city);

    const Survey::Area* ChooseArea(const Survey& city);
    void PressBuy(const std::string& upgradeId);
    /// A place that it does not get to is given up for a while, under the name of `giving up`, or else its own.
    bool GoTo(Vec3 place, std::string intent, float reach = 0.3f, std::optional<Vec3> givingUp = std::nullopt);
    /// Whether a walk there failed a short while ago.
    bool IsGivenUp(Vec3 place) const;
    /// Stands there for as long as things keep changing hands, or until `done`.
    void Trade(Vec3 place, std::string intent, const std::function<bool()>& done = nullptr);

    Player& _player;
    double _start, _deadline = 0, _nextUpgradeTime = 0, _nextNoteTime = 0;
    std::string _intent, _targetArea;
    bool _reachedTheEnd = false;
    Json _timeline = Json::Array();
    /// The places that it did not get to, and until when each is given up.
    std::vector<std::pair<Vec3, double>> _givenUp;
    /// The progress that has been seen; unset before the first look.
    std::optional<std::set<std::string>> _known;
    Connection _watching;
};

}  // namespace Norvane::Drive
