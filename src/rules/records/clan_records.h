#pragma once

#include "kernel/mvc/model.h"
#include "platform/engine.h"

namespace Norvane::Core {

/// Members are read by the creation converter that the clans feature gives to the JSON service.
class IClanMember : public IModel {
public:
    virtual std::string Nick() const = 0;
    virtual void SetNick(std::string nick) = 0;
    virtual int Elo() const = 0;
    virtual void SetElo(int elo) = 0;
    virtual int Level() const = 0;
    virtual void SetLevel(int level) = 0;
};

struct ClanDynamicModel {
    using Members = OrderedMap<std::string, std::shared_ptr<IClanMember>>;

    void Fields(FieldList& field);

    std::string id;
    std::string name;
    std::string description;
    std::string leaderId;
    /// A reply replaces them as a whole.
    Members members;
    std::optional<OrderedMap<std::string, std::string>> visuals = OrderedMap<std::string, std::string>();
    int score = 0;
    int maxMembers = 0;
    std::string countryCode;
    int membersCount = 0;
};

/// What the player's server-side state offers when it carries clans.
class IClansContainer {
public:
    virtual ~IClansContainer() = default;
    virtual std::vector<std::string> Clans() const = 0;
    /// Null when absent.
    virtual std::shared_ptr<ClanDynamicModel> GetClan(std::string_view id) const = 0;
};

}  // namespace Norvane::Core
