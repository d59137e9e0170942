// What the server offers or gives to the player: prizes, sales and inbox messages.
#pragma once

#include "kernel/messaging/message_bus.h"
#include "kernel/mvc/model.h"
#include "platform/engine.h"

namespace Norvane::Core {

NAMED_ENUM(GachaType, NONE = 0, RESOURCES = 1, ITEMS = 2, CHARACTERS = 3, SKINS = 4);

struct GachaPrizesModel {
    void Fields(FieldList& field);

    /// `NONE` when `type` names no kind.
    GachaType Type() const;
    void SetType(GachaType kind) { type = EnumName(kind); }

    std::string type;
    /// Details that depend on the kind.
    std::string json;
    int value = 0;
    bool highlight = false;
    std::vector<std::string> items_created;
    std::vector<std::string> characters_created;
    int extraValue = 0;
    int extraGems = 0;
};

struct EventGachaCallSuccessful : IMessageBusEvent {
    explicit EventGachaCallSuccessful(std::vector<GachaPrizesModel> prizes) : prizes(std::move(prizes)) {}
    std::vector<GachaPrizesModel> prizes;
};

struct SaleDynamicModel {
    void Fields(FieldList& field);

    std::string id;
    std::string in_app;
    int start_time = 0;
    int end_time = 0;
    std::string sale_description;
};

struct IncrementalSaleDynamicModel {
    void Fields(FieldList& field);

    std::string id;
    std::string prize;
    std::string type;
    int amount = 0;
    int limit = 0;
    std::string resource;
    int base_price = 0;
    int by_purchase_multiplier = 0;
    int times_purchased = 0;
    int end_time = 0;
};

class IIncrementalSale : public IModel {
public:
    virtual std::shared_ptr<IncrementalSaleDynamicModel> Data() const = 0;
    virtual std::string Prize() const = 0;
    virtual std::string Type() const = 0;
    virtual int Amount() const = 0;
    virtual int Limit() const = 0;
    virtual std::string Resource() const = 0;
    virtual int BasePrice() const = 0;
    virtual int Multiplier() const = 0;
    virtual int TimesPurchased() const = 0;
    virtual int EndTime() const = 0;
    virtual void AssociateWith(std::shared_ptr<IncrementalSaleDynamicModel> record) = 0;
};

/// A text that is either a localisation key, "key" or "sheet/key", or carried in each language.
struct TextType {
    void Fields(FieldList& field);

    /// Empty when the text is carried, but not in the current language.
    std::string GetText() const;

    bool translate = false;
    std::string key;
    OrderedMap<std::string, std::string> translations;
};

struct BodyType {
    void Fields(FieldList& field);

    TextType text;
    std::vector<GachaPrizesModel> loot;
    OrderedMap<std::string, std::string> extra;
};

NAMED_ENUM(MessageType, NONE = 0, MESSAGE = 1, REWARDS = 2, GACHA = 3, FRIEND_REQUEST = 4, MESSAGE_FROM = 5);

struct Message {
    void Fields(FieldList& field);

    /// `NONE`, with a logged error, when `type` names no kind.
    MessageType GetType() const;

    std::string id;
    std::string from;
    std::string type;
    TextType title;
    int expiration = 0;
    BodyType body;
    std::string gacha;
};

struct InBoxModel {
    void Fields(FieldList& field);

    /// Observes `message_count`.
    Connection SubscribeToClaimed(Delegate<void(const int&)> handler);

    int last_refresh = 0;
    OrderedMap<std::string, std::shared_ptr<Message>> messages;
    Observable<int> message_count;
};

}  // namespace Norvane::Core
