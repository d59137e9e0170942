#pragma once

#include "platform/engine.h"

namespace Norvane::Core::Server {

/// Ends a command with `result` 2 and this code, undoing all that it has changed.
class Refusal : public std::exception {
public:
    explicit Refusal(int code) : code(code) {}
    const char* what() const noexcept override { return "the command was refused"; }

    int code;
};

/// True for 9 to 64 letters, digits, "-" and "_".
bool IsWellFormedUserId(std::string_view id);

/// What the server keeps of one player. The two documents have the form in which replies carry them.
struct Account {
    void Fields(FieldList& field);

    const std::string& Id() const { return player["id_user"].AsString(); }

    /// 0 for a resource that the server holds none of.
    int Balance(std::string_view resource) const;
    /// Refuses a negative amount, and one that would take the balance past what the client can hold.
    void Credit(std::string_view resource, std::int64_t amount);
    /// Refuses a negative amount; refuses with `codeWhenShort` when the balance is less than it.
    void Debit(std::string_view resource, std::int64_t amount, int codeWhenShort);

    /// Adds to a statistic, which is made when it is new, and stops at the largest value that the client can hold.
    void Count(std::string_view statistic, std::int64_t whole, double fraction = 0);

    void DropEndedSales(std::int64_t now);

    Json player;
    Json dynamicData;
    /// What no reply carries.
    Json notes = Json::Object();
};

/// The object under that key, added when it is not there.
Json& Section(Json& document, std::string_view key);
/// None for what is no object.
const Json::Object& MembersOrNone(const Json& json);

}  // namespace Norvane::Core::Server
