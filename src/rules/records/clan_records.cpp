/*
 * Binds the clan record to its JSON keys, with the members going through accessors.
 */
#include "rules/records/clan_records.h"

namespace Norvane::Core {

void ClanDynamicModel::Fields(FieldList& field) {
    field("id", id);
    field("name", name);
    field("description", description);
    field("leaderId", leaderId);
    // The getter hands out a copy of the map, but its members stay shared.
    field.Property<Members>("members", [this] { return members; }, [this](Members read) { members = std::move(read); });
    field("visuals", visuals);
    field("score", score);
    field("maxMembers", maxMembers);
    field("countryCode", countryCode);
    field("membersCount", membersCount);
}

}  // namespace Norvane::Core
