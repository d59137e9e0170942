#pragma once

#include "kernel/mvc/model.h"
#include "platform/engine.h"

namespace Norvane::Core {

/// The player's profile on the game server. Every reply that carries "player" fills it in place.
class UserModel : public IModel, public Record {
public:
    struct SocialNetworkData {
        void Fields(FieldList& field);

        std::string id;
        std::string social_network;
        std::string real_name;
        std::string email;
        std::string extra;
    };

    void Fields(FieldList& field) override;

    std::string Id() const override { return id_user; }
    /// The id is the server's to give.
    void SetId(std::string) override {}
    const std::string& LastAttackRecieved() const { return last_attack_recieved; }
    const std::string& ShieldUntil() const { return shield_until; }
    bool IsUserModelLinked() const { return !social_network_data.empty(); }
    /// "test/variant" of the current A/B test, or "default".
    std::string PlayerTag1() const;

    int funnel = -1;
    std::string id_user;
    std::string clanId;
    std::string clanName;
    OrderedMap<std::string, std::string> clanVisuals;
    int clanLeaveDate = 0;
    int clanExpelDate = 0;
    Observable<std::string> nick;
    std::string device;
    std::string data;
    std::string last_attack_recieved;
    std::string shield_until;
    /// A reply sets the observables that are here already, so their observers hear of it.
    OrderedMap<std::string, Observable<int>> resources;
    Observable<int> elo;
    OrderedMap<std::string, SocialNetworkData> social_network_data;
    bool isfirstSessionOfDay = false;
    int first_session = 0;
    std::string arena_rank = "notRanked";
    /// When the remote save that the server holds was made, in Unix seconds.
    int data_save_time = 0;
    std::optional<std::string> test_ab_current = "";
    std::optional<std::string> test_ab_current_variant = "";
    std::optional<std::string> test_ab_data_variant = "";

    // Install attribution: absent until the server has resolved it.
    std::optional<std::string> AfAdsetId;
    std::optional<std::string> IsRetargeting;
    std::optional<std::string> ServerAttributionId;
    std::optional<std::string> MediaSource;
    std::optional<std::string> Campaign;
    std::optional<std::string> AdSet;
    std::optional<std::string> AfChannel;
    std::optional<std::string> AfAdType;
    std::optional<std::string> AdvertisingId;

    // The tutorials keep these; the server never sees them.
    bool isTutorialRunning = false;
    std::string currentTutorialId;
};

}  // namespace Norvane::Core
