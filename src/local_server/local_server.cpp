/*
 * Answers HTTP requests for commands, bucket files and the geolocation document out of ServerData
 * and the Store. The host calls Answer, which holds one mutex for the whole request, so requests
 * and EditData run one at a time. A command goes on to AnswerCommand, which checks its signature,
 * and then to Run, which wraps it in one database transaction. A Refusal thrown anywhere along
 * that path ends in Answer, which turns it into a JSON failure.
 */
#include "local_server/local_server.h"

#include "kernel/settings/secrets.h"
#include "platform/io/crypto.h"
#include "platform/text/strings.h"
#include "rules/error_codes.h"

namespace Norvane::Core::Server {
namespace {

constexpr std::string_view kEntryPoint = "index";
constexpr std::string_view kCommandsPath = "/index.php/";
constexpr std::string_view kBucketPath = "/bucket/";
constexpr std::string_view kGeolocationPath = "/json.gp";

Json Failure(int code) {
    return Json::Object{{"result", ErrorCodes::ResultCallError}, {"errorCode", code}};
}

/// Only its owner may look inside, since the user ids there are credentials.
std::filesystem::path PrivateFile(const std::filesystem::path& folder, std::string_view name) {
    // The folder must exist by now, because this overload throws when it does not.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    return folder / name;
}

/// Refuses anything but an object.
Json ParseParameters(std::string_view text) {
    std::optional<Json> parameters = Json::TryParse(text);
    if (!parameters || !parameters->IsObject()) throw Refusal(ErrorCodes::BadParameters);
    return std::move(*parameters);
}

/// True for "index/user_data/a/ab/abc/abcd/<user id>/<data name>", and for its twin of debug builds.
bool IsSavePath(const std::vector<std::string>& pieces) {
    constexpr std::size_t kShards = 4;
    if (pieces.size() != kShards + 4 || pieces[0] != kEntryPoint) return false;
    if (pieces[1] != "user_data" && pieces[1] != "test_user_data") return false;
    const std::string& userId = pieces[kShards + 2];
    if (!IsWellFormedUserId(userId)) return false;
    // The shards are growing pieces of the user id, starting at its sixth character: where "abcd"
    // stands there, the folders must be a, ab, abc and abcd. This ties the path to the id, so a
    // save has one valid path per root.
    for (std::size_t size = 1; size <= kShards; ++size) {
        if (pieces[size + 1] != userId.substr(kEntryPoint.size(), size)) return false;
    }
    return true;
}

}  // namespace

// Members are built in the order of the header. The lock on server/ is therefore held before the
// database in it is opened, and the host comes last, since its threads may call Answer as soon as
// it exists.
LocalServer::LocalServer(LocalServerOptions options, ServerData data)
    : _now(std::move(options.now)),
      _data(std::move(data)),
      _signingSecret(Secrets::LoadOrCreate(options.dataFolder).SigningSecret()),
      _folderLock(options.dataFolder / "server"),
      _store(PrivateFile(options.dataFolder / "server", "kestro.db")),
      _host(options.port, [this](const HttpHost::Request& request) { return Answer(request); }) {}

LocalServer::LocalServer(Runtime& runtime)
    : LocalServer({.dataFolder = runtime.DataFolder(), .now = [&clock = runtime.GetClock()] { return clock.UtcNow(); }},
                  ServerData::FromContent(runtime.GetContent())) {
    // Ships the very bundle that this server serves, so the client's copy has the same text and
    // checksum.
    _data.bundle.ShipIn(runtime.GetContent());
}

// The edit runs under the mutex that Answer takes. It must not call EditData again or wait for a
// reply of this server, or it would block forever.
void LocalServer::EditData(const std::function<void(ServerData&)>& edit) {
    const std::lock_guard lock(_mutex);
    edit(_data);
}

HttpHost::Reply LocalServer::Answer(const HttpHost::Request& request) {
    const std::string_view path = request.path;
    const std::lock_guard lock(_mutex);
    try {
        // Only commands look at the method. A GET on a command path matches none of the later
        // branches and ends as a 404.
        if (request.method == "POST" && path.starts_with(kCommandsPath)) {
            if (request.bodyRefused) return {413, Failure(ErrorCodes::BadParameters).Dump()};
            return {.body = AnswerCommand(path.substr(kCommandsPath.size()), ParseForm(request.body)).Dump()};
        }
        if (path == kGeolocationPath) return {.body = _data.geolocation.Dump()};
        if (auto file = path.starts_with(kBucketPath) ? FindInBucket(path.substr(kBucketPath.size())) : std::nullopt)
            return {.body = std::move(*file), .contentType = "application/octet-stream"};
        return {404, "Not found\n", "text/plain"};
    } catch (const Refusal& refusal) {
        return {.body = Failure(refusal.code).Dump()};
    } catch (const std::exception&) {
        Log::CurrentException("The local server failed to answer");
        return {500, Failure(ErrorCodes::UnexpectedException).Dump()};
    }
}

Json LocalServer::AnswerCommand(std::string_view name, const HttpForm& form) {
    // The signature covers the raw text of the "data" field followed by the secret, so it is
    // checked before anything is parsed. A wrongly signed call gets BadSign whether or not the
    // command exists.
    const std::string data = FormField(form, "data");
    if (!EqualInConstantTime(FormField(form, "data2"), ToHex(Md5(data + _signingSecret))))
        throw Refusal(ErrorCodes::BadSign);
    const Command* command = _commands.Find(name);
    if (!command) throw Refusal(ErrorCodes::NotImplemented);
    return Run(*command, ParseParameters(data));
}

Json LocalServer::Run(const Command& command, const Json& parameters) {
    // Opened before ServerTime, which may write to the clock tables, so that those writes share
    // the command's transaction.
    Database::Transaction transaction(_store.GetDatabase());
    Call call{
        .parameters = parameters, .data = _data, .store = _store, .now = _store.ServerTime(ToUnixSeconds(_now()))};
    if (command.needsSession) {
        const std::optional<SessionOwner> owner = _store.FindSession(call.OptionalText("session"));
        if (!owner) throw Refusal(ErrorCodes::ResultSessionNotFound);
        if (!owner->isCurrent) throw Refusal(ErrorCodes::ResultSessionAnotherDevice);
        // A session whose account is missing makes value() throw, which Answer reports as an
        // unexpected exception.
        call.account = _store.FindAccount(owner->userId).value();
    }
    command.run(call);
    // Commands change the copy in the call, and it is stored once, after they return; a command
    // that throws leaves the stored account as it was. The test is on the account, not on
    // needsSession, so an account that a command without a session puts into the call is stored
    // too.
    if (call.account) _store.PutAccount(*call.account);
    transaction.Commit();
    return std::move(call.reply);
}

// Nothing here opens a file, so no path can lead out of the bucket.
std::optional<std::string> LocalServer::FindInBucket(std::string_view path) {
    // The bundle's name wins over a bucket file of the same path, and a bucket file wins over a
    // save.
    if (path == Bundle::kName) return _data.bundle.Text();
    if (const std::string* file = _data.bucketFiles.Find(path)) return *file;
    const std::vector<std::string> pieces = Split(path, '/');
    return IsSavePath(pieces) ? _store.FindSave(pieces[pieces.size() - 2], pieces.back()) : std::nullopt;
}

}  // namespace Norvane::Core::Server
