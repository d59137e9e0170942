#pragma once

#include "server_client/calls/call_base.h"

namespace Norvane::Core {

class IGameStaticModel;
class IGenericDownloader;
class IRankingController;
class UserController;

/// Asks the game server itself for the static data: the last of its sources.
class CallGameDataRefresh : public SessionCall {
public:
    using Factory = CallCreator<CallGameDataRefresh>;
    CallGameDataRefresh() : SessionCall("GameData/Refresh") {}
    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    void SetIdUser(std::string idUser) { AddParameter("id_user", std::move(idUser)); }

    IGameStaticModel* gameData{};
};

/// The first contact with the server. Its reply sets the session and the clock, and names the static-data bundle; the
/// call succeeds only once that is in place, from the shipped copy, the cache, the storage bucket or the server.
class CallUserRegisterLoginBase : public CallBase {
public:
    struct GameDataBundle {
        void Fields(FieldList& field);

        std::string bundleName;
        /// The document's MD5.
        std::string crc;
    };

    void Fields(FieldList& field) override;
    void InjectDependencies(Injector& inject) override;

    void SetLang(std::string lang) { AddParameter("lang", std::move(lang)); }
    void SetCountry(std::string country) { AddParameter("country", std::move(country)); }
    void SetChats(const std::vector<std::string>& chats) { AddParameter("chats", ToJson(chats).Dump()); }
    void SetIDFA(std::string idfa) { AddParameter("IDFA", std::move(idfa)); }
    void SetIDFV(std::string idfv) { AddParameter("IDFV", std::move(idfv)); }

    std::optional<GameDataBundle> gameDataBundle;
    IGameStaticModel* gameData{};
    IGameDynamicModel* dynamicData{};
    std::shared_ptr<UserModel> player;
    IRankingController* rankingData{};
    std::string session;
    /// The server's time, in Unix seconds.
    int time_reference = 0;
    OrderedMap<std::string, std::vector<std::string>> chat_history;

protected:
    using CallBase::CallBase;
    void OnTerminatedOk() override;
    /// The static data is in place, and nobody has heard of the success yet.
    virtual void FinishedOk() {}

private:
    void DownloadBundle(const GameDataBundle& bundle);
    void RefreshFromServer(const std::string& bundleUrl, int downloadStatus);
    void Succeed();
    /// For a success that comes after the engine is done with this call, and so no longer guards its callbacks.
    void SucceedLate();
    void Fail(int code);

    ServerTimeController* _serverTime{};
    Ref<UserController> _userController;
    Ref<IGenericDownloader> _genericDownloader;
    CallFactory* _callFactory{};
};

/// For a device that has a user id.
class CallUserLogin : public CallUserRegisterLoginBase {
public:
    using Factory = CallCreator<CallUserLogin>;
    CallUserLogin() : CallUserRegisterLoginBase("User/Login") {}
    void Fields(FieldList& field) override;
    void WhenInjected() override;

    void SetIdUser(std::string idUser) { AddParameter("id_user", std::move(idUser)); }

    bool first_session_of_day = false;

protected:
    void FinishedOk() override;
};

/// For a device that has none yet; its success stores the new id.
class CallUserRegister : public CallUserRegisterLoginBase {
public:
    using Factory = CallCreator<CallUserRegister>;
    CallUserRegister() : CallUserRegisterLoginBase("User/Register") {}
    void WhenInjected() override;

    void SetDevice(std::string device) { AddParameter("device", std::move(device)); }
    void SetSocialNetworkId(std::string id) { AddParameter("socialNetworkId", std::move(id)); }
    void SetSocialNetwork(std::string network) { AddParameter("socialNetwork", std::move(network)); }
    void SetAttributionId(std::string id) { AddParameter("appsflyer_id", std::move(id)); }
    void IsACallDebug(bool value) { AddParameter("debug", value ? "1" : "0"); }

protected:
    void FinishedOk() override;
};

}  // namespace Norvane::Core
