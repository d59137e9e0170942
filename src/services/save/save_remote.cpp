/*
 * Packs the save's text and sends it to the server, and fetches it back by one of two roads: a
 * session call, or a plain HTTP download from the bucket. Both roads unpack what arrives before
 * the caller sees it, and both report through callbacks. The service keeps nothing of a request
 * once it is under way, so choosing a road and falling back to the other is left to the caller.
 */
#include "services/save/save_remote.h"

#include "platform/io/compression.h"
#include "platform/io/crypto.h"
#include "platform/io/http.h"
#include "rules/error_codes.h"
#include "server_client/clock/server_time_controller.h"
#include "server_client/model/user_model.h"

namespace Norvane::Core {
namespace {

/// Only the server's answer that it holds no save under that name; any other failure may hide a copy.
bool SaysThereIsNoCopy(const CallBase& call) {
    return call.result == CallBase::RESULT_CALL_ERROR && call.errorCode == ErrorCodes::UnableToLoadUser;
}

}  // namespace

std::string ZipWrapper::CompressString(std::string_view text) {
    return ToBase64(Deflate(text));
}

std::string ZipWrapper::DecompressToString(std::string_view text) {
    // Either step can fail, and both failures give back the text as it came. No error is raised
    // here, so whoever gets the text must find out whether it is a save.
    const std::optional<std::string> stream = FromBase64(text);
    return (stream ? Inflate(*stream) : std::nullopt).value_or(std::string(text));
}

void CallLoadData::Fields(FieldList& field) {
    SessionCall::Fields(field);
    field("body", body);
}

void SaveRemoteServiceCore::InjectDependencies(Injector& inject) {
    inject(_callFactory, _serverTime, _serverSettings, _user);
}

void SaveRemoteServiceCore::Save(const std::string& dataName, const std::string& contentToSave,
                                 Action onSaveSuccessFull, TextCallback onSaveError) {
    const auto call = _callFactory->Create<CallSaveData>();
    // The server time at sending; the timestamp inside the content is not looked at.
    Require(call).SetDataTime(_serverTime->GetServerTimestamp());
    call->SetDataName(dataName);
    call->SetBody(ZipWrapper::CompressString(contentToSave));
    call->Call(
        [=](CallBase&) { onSaveSuccessFull(); },
        [=](CallBase& failed) { onSaveError(fmt::format("#Save# SAVE CALL ERROR CODE: {}", failed.errorCode)); });
}

void SaveRemoteServiceCore::LoadServerCall(const std::string& dataName, TextCallback onLoadSuccessFull,
                                           std::function<void(const RemoteLoadError&)> onLoadError) {
    const auto call = _callFactory->Create<CallLoadData>();
    Require(call).SetDataName(dataName);
    call->Call(
        [=](CallBase& done) { onLoadSuccessFull(ZipWrapper::DecompressToString(done.As<CallLoadData>().body)); },
        [=](CallBase& failed) {
            // The flag decides how the save service ends its load: true lets it go on with what it
            // has, false makes it refuse saves.
            onLoadError({fmt::format("#Save# LOAD CALL ERROR CODE: {}", failed.errorCode), SaysThereIsNoCopy(failed)});
        });
}

std::optional<std::string> SaveRemoteServiceCore::BucketAddress(std::string_view dataName) const {
    constexpr std::size_t kShards = 4;
    const std::string& entryPoint = _serverSettings->EntryPoint();
    const std::string& userId = _user->id_user;
    // The id must have four characters left after as many as the entry point has, or the longest
    // shard below would come out short.
    if (userId.size() < entryPoint.size() + kShards) return std::nullopt;

    std::string address = _serverSettings->S3URL() + entryPoint;
    address += Runtime::Current().IsDebugBuild() ? "/test_user_data" : "/user_data";
    // Each level repeats the one before and adds a character. With entry point "ab" and id
    // "ab12345" the levels are /1/12/123/1234, followed by the whole id and the data name.
    for (std::size_t length = 1; length <= kShards; ++length) {
        address += "/" + UrlEncode(userId.substr(entryPoint.size(), length));
    }
    return fmt::format("{}/{}/{}", address, UrlEncode(userId), UrlEncode(dataName));
}

void SaveRemoteServiceCore::LoadWebRequest(const std::string& dataName, TextCallback onLoadSuccess,
                                           TextCallback onLoadError) {
    const std::optional<std::string> address = BucketAddress(dataName);
    if (!address) return onLoadError("The user id is too short for a bucket address");
    StartDetached(Download(*address, std::move(onLoadSuccess), std::move(onLoadError)));
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references would dangle after the wait.
Routine SaveRemoteServiceCore::Download(std::string address, TextCallback onSuccess, TextCallback onError) {
    const HttpResponse response = co_await HttpGet(address);
    if (response.IsError()) {
        onError(response.error);
    } else {
        onSuccess(ZipWrapper::DecompressToString(response.body));
    }
}

}  // namespace Norvane::Core
