/*
 * Carries a login or registration from the server's reply to a usable game. The reply's session
 * and clock are stored first, then the static data is sought in steps: the cached bundle, a
 * download, and at last a `CallGameDataRefresh` to the game server. Each step starts the next only
 * when it fails, and all of them end in `Succeed` or `Fail`. The subclasses add their parameters
 * once injected and adjust the player in `FinishedOk`.
 */
#include "server_client/login/login_calls.h"

#include "platform/sdk/device.h"
#include "rules/error_codes.h"
#include "server_client/clock/server_time_controller.h"
#include "server_client/entities/rankings.h"
#include "server_client/login/generic_downloader.h"
#include "server_client/model/game_dynamic_model.h"
#include "server_client/model/game_static_model.h"
#include "server_client/model/user_controller.h"

namespace Norvane::Core {
namespace {

// Counts every attempt, the first included.
constexpr int kDownloadTries = 3;
/// Stands for the status of a download that arrived but was no bundle.
constexpr int kUnreadableDownload = -1;

}  // namespace

void CallGameDataRefresh::Fields(FieldList& field) {
    SessionCall::Fields(field);
    // Bound to the injected model itself, so the reply goes to the shared static data and not to a
    // copy owned by this call.
    field("gameData", gameData);
}

void CallGameDataRefresh::InjectDependencies(Injector& inject) {
    SessionCall::InjectDependencies(inject);
    inject(gameData);
}

void CallUserRegisterLoginBase::GameDataBundle::Fields(FieldList& field) {
    field("bundleName", bundleName);
    field("crc", crc);
}

void CallUserRegisterLoginBase::Fields(FieldList& field) {
    CallBase::Fields(field);
    field("gameDataBundle", gameDataBundle);
    field("gameData", gameData);
    field("dynamicData", dynamicData);
    // `Require` is applied while the fields are being listed, so `player` must have been injected
    // by then.
    field("player", Require(player));
    field("rankingData", rankingData);
    field("session", session);
    field("time_reference", time_reference);
    field("chat_history", chat_history);
}

void CallUserRegisterLoginBase::InjectDependencies(Injector& inject) {
    CallBase::InjectDependencies(inject);
    inject(gameData, dynamicData, player, rankingData, _serverTime, _userController, _genericDownloader, _callFactory);
}

void CallUserRegisterLoginBase::OnTerminatedOk() {
    // Session and clock come before the search for static data, whose last resort is itself a
    // `SessionCall`.
    _serverSettings->SetSession(session);
    _serverTime->SetServerReferenceTime(time_reference);
    // A copy, because the bundle document is read into this very call.
    const GameDataBundle bundle = Require(gameDataBundle);
    if (gameData->UseBundleInCache(*this, bundle.bundleName, bundle.crc)) {
        Succeed();
    } else {
        DownloadBundle(bundle);
    }
}

void CallUserRegisterLoginBase::DownloadBundle(const GameDataBundle& bundle) {
    const std::string url = _serverSettings->S3URL() + bundle.bundleName;
    // The engine is done with this call while the download runs, so `self` keeps it alive.
    // `bundle` is captured by value because the reference points to a local of `OnTerminatedOk`.
    const auto onText = [this, self = shared_from_this(), bundle, url](const std::string& text) {
        if (gameData->SetAndSave(*this, bundle.bundleName, bundle.crc, text)) {
            SucceedLate();
        } else {
            // The text arrived but was not accepted. Downloading it again is not tried; the server
            // is asked at once, and -1 takes the place of a status in the log.
            RefreshFromServer(url, kUnreadableDownload);
        }
    };
    const auto onFail = [this, self = shared_from_this(), url](int status) { RefreshFromServer(url, status); };
    _genericDownloader->DownloadText(url, kDownloadTries, 0, onText, onFail);
}

void CallUserRegisterLoginBase::RefreshFromServer(const std::string& bundleUrl, int downloadStatus) {
    const auto onOk = [this, self = shared_from_this()](CallBase&) { SucceedLate(); };
    const auto onFail = [this, self = shared_from_this(), bundleUrl, downloadStatus](CallBase&) {
        Log::Error("FATAL ERROR: Unable to download gameData bundle {} error code {} and unable to get from server",
                   bundleUrl, downloadStatus);
        Fail(ErrorCodes::ErrorDownloadingGameData);
    };
    // `bundleUrl` and `downloadStatus` serve only the log line, which thus names the first cause
    // when both sources have failed.
    Require(_callFactory->Create<CallGameDataRefresh>()).Call(onOk, onFail);
}

void CallUserRegisterLoginBase::Succeed() {
    // Runs first, so that the player record is complete before `Show` and before the base class
    // reports the success.
    FinishedOk();
    _userController->Show(player);
    CallBase::OnTerminatedOk();
}

void CallUserRegisterLoginBase::SucceedLate() {
    try {
        Succeed();
    } catch (const std::exception&) {
        // No caller is left to catch this, so an exception thrown while reporting the success is
        // logged and turned into a failure.
        Log::CurrentException(Command());
        Fail(ErrorCodes::UnexpectedException);
    }
}

void CallUserRegisterLoginBase::Fail(int code) {
    // Both codes are set before the failure is reported, because a handler is given the call
    // itself and can read them from it.
    result = RESULT_FATAL_ERROR;
    errorCode = code;
    OnTerminatedFail();
}

void CallUserLogin::Fields(FieldList& field) {
    CallUserRegisterLoginBase::Fields(field);
    field("first_session_of_day", first_session_of_day);
}

void CallUserLogin::WhenInjected() {
    // Can't be done in the constructor, where `gameData` is still null.
    SetIdUser(gameData->LocalUserId());
}

void CallUserLogin::FinishedOk() {
    player->isfirstSessionOfDay = first_session_of_day;
}

void CallUserRegister::WhenInjected() {
    // A name "Phone" and a model "X1" are sent as "Phone X1".
    SetDevice(GetDevice().name + " " + GetDevice().model);
}

void CallUserRegister::FinishedOk() {
    // With the id stored, `TaskLoginOrRegister` chooses login over registration from the next
    // start on.
    gameData->SetLocalUserId(player->id_user);
    player->isfirstSessionOfDay = true;
}

}  // namespace Norvane::Core
