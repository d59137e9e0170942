/*
 * Pairs the field names of prizes, sales and inbox records with their members, and interprets the
 * texts those records carry. An inbox holds messages, a message a title and a body, and a body its
 * text and loot, so the nested Fields methods together describe the whole tree. Kinds stay as text
 * and are parsed at each call of Type or GetType, so no parsed copy has to be kept in step.
 */
#include "rules/records/reward_records.h"

#include "platform/text/localization.h"
#include "platform/text/strings.h"

namespace Norvane::Core {

void GachaPrizesModel::Fields(FieldList& field) {
    field("type", type);
    field("json", json);
    field("value", value);
    field("highlight", highlight);
    field("items_created", items_created);
    field("characters_created", characters_created);
    field("extraValue", extraValue);
    field("extraGems", extraGems);
}

GachaType GachaPrizesModel::Type() const {
    // Upper-casing first lets "items" match ITEMS. Unlike Message::GetType, an unknown kind passes
    // without a log entry.
    return ParseEnum<GachaType>(ToUpper(type)).value_or(GachaType::NONE);
}

void SaleDynamicModel::Fields(FieldList& field) {
    field("id", id);
    field("in_app", in_app);
    field("start_time", start_time);
    field("end_time", end_time);
    field("sale_description", sale_description);
}

void IncrementalSaleDynamicModel::Fields(FieldList& field) {
    field("id", id);
    field("prize", prize);
    field("type", type);
    field("amount", amount);
    field("limit", limit);
    field("resource", resource);
    field("base_price", base_price);
    field("by_purchase_multiplier", by_purchase_multiplier);
    field("times_purchased", times_purchased);
    field("end_time", end_time);
}

void TextType::Fields(FieldList& field) {
    field("translate", translate);
    field("key", key);
    field("translations", translations);
}

std::string TextType::GetText() const {
    Localization& localization = GetLocalization();
    if (!translate) return translations.Get(localization.Language());
    if (key.empty()) {
        Log::Info(
            "#InBox# The translation key of the title is empty or null, but the 'translate' field is set to true.");
        return {};
    }
    // With "A/B/C" the sheet is "A" and the key "B"; whatever follows a second slash is dropped.
    // Without a slash the sheet is "MESSAGES".
    const std::size_t slash = key.find('/');
    if (slash == std::string::npos) return localization.Get(key, "MESSAGES");
    const std::string rest = key.substr(slash + 1);
    return localization.Get(rest.substr(0, rest.find('/')), key.substr(0, slash));
}

void BodyType::Fields(FieldList& field) {
    field("text", text);
    field("loot", loot);
    field("extra", extra);
}

void Message::Fields(FieldList& field) {
    field("id", id);
    field("from", from);
    field("type", type);
    field("title", title);
    field("expiration", expiration);
    field("body", body);
    field("gacha", gacha);
}

MessageType Message::GetType() const {
    const auto kind = ParseEnum<MessageType>(ToUpper(Trim(type)));
    // The log shows the text trimmed but in its own letter case.
    if (!kind) Log::Error("{} is not defined for type Norvane.Core.MessageType", Trim(type));
    return kind.value_or(MessageType::NONE);
}

void InBoxModel::Fields(FieldList& field) {
    field("last_refresh", last_refresh);
    field("messages", messages);
    field("message_count", message_count);
}

// Changing `messages` alone calls no handler; the notice comes from `message_count`.
Connection InBoxModel::SubscribeToClaimed(Delegate<void(const int&)> handler) {
    return message_count.Subscribe(std::move(handler));
}

}  // namespace Norvane::Core
