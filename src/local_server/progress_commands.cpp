// Remote saves, and the milestones that the game reports.
#include "local_server/commands.h"
#include "platform/io/files.h"
#include "rules/error_codes.h"

namespace Norvane::Core::Server {
namespace {

constexpr std::size_t kLongestDataName = 64;
/// A client's clock may run a little ahead of the server's; a save from further on is dated wrongly.
constexpr std::int64_t kFurthestSaveAhead = 60;

const std::string& DataName(const Call& call) {
    const std::string& name = call.Text("data_name");
    if (!IsPlainFileName(name) || name.size() > kLongestDataName) throw Refusal(ErrorCodes::BadParameters);
    return name;
}

void SaveData(Call& call) {
    const int time = call.Amount("data_time");
    if (time > call.now + kFurthestSaveAhead) throw Refusal(ErrorCodes::BadParameters);
    call.store.PutSave(call.account->Id(), DataName(call), time, call.Text("body"));
    call.account->player.Set("data_save_time", time);
}

void LoadData(Call& call) {
    std::optional<std::string> body = call.store.FindSave(call.account->Id(), DataName(call));
    if (!body) throw Refusal(ErrorCodes::UnableToLoadUser);
    call.reply.Set("body", std::move(*body));
}

void ProgressGoalReached(Call& call) {
    Json& goals = Section(call.account->notes, "goals");
    if (!goals.Find(call.Text("goal"))) goals.Set(call.Text("goal"), call.now);
}

void SetProgress(Call& call) {
    const std::string& chapter = call.Text("chapter");
    Json& progress = Section(call.account->dynamicData, "progress");
    // A client that has not seen the last reply yet may ask for a level that has been passed.
    const Json& stored = progress[chapter]["currentLevel"];
    const int level = call.Amount("current_level");
    if (stored.IsNull() || stored.AsInteger() < level)
        progress.Set(chapter, Json::Object{{"id", chapter}, {"currentLevel", level}});
    call.reply.Set("dynamicData", Json::Object{{"progress", progress}});
}

void AdViewed(Call& call) {
    call.account->Count("VIEWED_ADS", 1, call.OptionalNumber("revenue"));
    call.ReplyDynamicData();
}

}  // namespace

void AddProgressCommands(CommandTable& commands) {
    commands.Add("Save/SaveData", {&SaveData});
    commands.Add("Save/LoadData", {&LoadData});
    commands.Add("ProgressGoal/ProgressGoalReached", {&ProgressGoalReached});
    commands.Add("Progress/Set", {&SetProgress});
    commands.Add("ProgressGoal/AdViewed", {&AdViewed});
}

}  // namespace Norvane::Core::Server
