/*
 * Binds a clan member's reply fields by key and answers lookups on a clan from its member list and
 * optional visuals.
 */
#include "legacy/clans/clans.h"

namespace Norvane::Core {

void ClanMember::Fields(FieldList& field) {
    field("id", _id);
    field("nick", _nick);
    field("elo", _elo);
    field("level", _level);
}

// A linear scan that passes over null entries and returns the first match, so of two members with
// one id the earlier wins.
std::shared_ptr<IClanMember> IClan::FindMember(std::string_view memberId) const {
    for (const auto& member : Members()) {
        if (member && member->Id() == memberId) return member;
    }
    return nullptr;
}

std::vector<std::string> Clan::VisualElements() const {
    return Require(_data).visuals ? _data->visuals->Keys() : std::vector<std::string>();
}

std::optional<std::string> Clan::GetVisualValue(std::string_view element) const {
    const std::string* value = Require(_data).visuals ? _data->visuals->Find(element) : nullptr;
    return value ? std::optional(*value) : std::nullopt;
}

}  // namespace Norvane::Core
