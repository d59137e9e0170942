/*
 * Ties the profile's members to their names in the server's JSON, with one list of fields serving
 * both reading and writing. Two kinds of member need more than a plain entry: resources are merged
 * into the observables already held, and optional texts are left out of the output while they are
 * absent.
 */
#include "server_client/model/user_model.h"

namespace Norvane::Core {
namespace {

/// Always read; written only while it holds something.
void OmittedWhenAbsent(FieldList& field, std::string_view name, std::optional<std::string>& text) {
    // The branch depends on the state when the fields are listed. An absent text gets a reader and
    // no writer; once a reply has filled it, the next listing takes the plain entry and writes it
    // too.
    if (text) return field(name, text);
    field.Custom(name, [&text](const Json& json, FieldReader& reader) { reader.Read(text, json); }, nullptr);
}

}  // namespace

void UserModel::SocialNetworkData::Fields(FieldList& field) {
    field("id", id);
    field("social_network", social_network);
    field("real_name", real_name);
    field("email", email);
    field("extra", extra);
}

void UserModel::Fields(FieldList& field) {
    field("funnel", funnel);
    field("id_user", id_user);
    field("clanId", clanId);
    field("clanName", clanName);
    field("clanVisuals", clanVisuals);
    field("clanLeaveDate", clanLeaveDate);
    field("clanExpelDate", clanExpelDate);
    field("nick", nick);
    field("device", device);
    field("data", data);
    field("last_attack_recieved", last_attack_recieved);
    field("shield_until", shield_until);
    field.Property<decltype(resources)>(
        "resources", [this] { return resources; },
        [this](decltype(resources) received) {
            // Sets entry by entry instead of replacing the map. With gold 5 and gems 3, a reply
            // holding only gold 9 leaves gold 9 and gems 3; a new name gets a new observable.
            for (const auto& [name, amount] : received) resources[name].SetValue(amount.Value());
        });
    field("elo", elo);
    field("social_network_data", social_network_data);
    field("isfirstSessionOfDay", isfirstSessionOfDay);
    field("first_session", first_session);
    field("arena_rank", arena_rank);
    field("data_save_time", data_save_time);
    // The three test texts start as empty strings, not absent, so they are written from the start,
    // unlike the attribution texts below.
    OmittedWhenAbsent(field, "test_ab_current", test_ab_current);
    OmittedWhenAbsent(field, "test_ab_current_variant", test_ab_current_variant);
    OmittedWhenAbsent(field, "test_ab_data_variant", test_ab_data_variant);
    OmittedWhenAbsent(field, "af_adset_id", AfAdsetId);
    OmittedWhenAbsent(field, "is_retargeting", IsRetargeting);
    OmittedWhenAbsent(field, "appsflyer_id", ServerAttributionId);
    OmittedWhenAbsent(field, "media_source", MediaSource);
    OmittedWhenAbsent(field, "campaign", Campaign);
    OmittedWhenAbsent(field, "af_adset", AdSet);
    OmittedWhenAbsent(field, "af_channel", AfChannel);
    OmittedWhenAbsent(field, "af_ad_type", AfAdType);
    OmittedWhenAbsent(field, "advertising_id", AdvertisingId);
}

std::string UserModel::PlayerTag1() const {
    // Absent and empty count alike, and both parts are needed: "shop" with "b" gives "shop/b",
    // "shop" alone gives "default".
    const std::string test = test_ab_current.value_or(""), variant = test_ab_current_variant.value_or("");
    return test.empty() || variant.empty() ? "default" : test + "/" + variant;
}

}  // namespace Norvane::Core
