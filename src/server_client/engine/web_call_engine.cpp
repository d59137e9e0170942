/*
 * Carries calls from the queue to the server and their replies back. AddNewCall either posts a
 * call at once or queues it by priority; the send loop takes queued calls one by one and waits for
 * each request to end. A request signs the parameters, posts them and hands the result to the
 * network-failure or the reply path. Both paths let the call process its result and announce the
 * outcome on the bus. Retries pass through DoProcessCall again, so the tries left are kept on the
 * call itself.
 */
#include "server_client/engine/web_call_engine.h"

#include "kernel/json/json_system.h"
#include "platform/io/http.h"
#include "platform/io/stack_trace.h"
#include "platform/text/strings.h"
#include "rules/error_codes.h"
#include "server_client/security/call_security.h"

namespace Norvane::Core {
namespace {

// Counts the first post too: the tries left go 3, 2, 1, 0, and the third network failure ends the
// call.
constexpr int kTries = 3;

// A failed result with a neutral code is no server error, so HandleReply announces it as a
// success.
bool IsServerReplyError(const CallBase& call) {
    return call.result != CallBase::RESULT_OK && !IsNoErrorCode(call.errorCode);
}

// Looks at the first character only. A reply cut off after {"a": still counts as valid here, and
// its parse error is then reported as a client error.
bool IsValidReply(std::string_view reply) {
    return Trim(reply).starts_with('{');
}

bool IsProxyError(std::string_view reply) {
    return Contains(reply, "<html") || Contains(reply, "<HTML");
}

// ProcessResult runs right here, so a caller with an error code to report must set it on the call
// first.
void EndAsFailed(CallBase& call) {
    call.result = CallBase::RESULT_FATAL_ERROR;
    CallAndLog([&call] { call.ProcessResult(); });
}

}  // namespace

CallSuccessEvent::CallSuccessEvent(std::shared_ptr<CallBase> call, std::string reply)
    : Call(std::move(call)), Reply(std::move(reply)) {}

CallServerErrorEvent::CallServerErrorEvent(std::shared_ptr<CallBase> call, int errorCode, std::string reply)
    : Call(std::move(call)), ErrorId(std::to_string(errorCode)), ErrorCode(errorCode), Reply(std::move(reply)) {}

CallClientErrorEvent::CallClientErrorEvent(std::shared_ptr<CallBase> call, Failure exception, std::string reply)
    : Exception(std::move(exception)), Call(std::move(call)), Reply(std::move(reply)) {}

CallProxyErrorEvent::CallProxyErrorEvent(std::shared_ptr<CallBase> call)
    : Call(std::move(call)), ErrorCode(ErrorCodes::ConnectionError) {}

bool IsNoErrorCode(int errorCode) {
    using namespace ErrorCodes;
    // The bare numbers are the neutral codes of other titles on the same server.
    constexpr int kCodes[] = {None,          BuildingsNone, ItemsNone, SkillsNone, InventoryNone,
                              CharacterNone, CombatLogNone, ClanNone,  20000,      20100,
                              20200,         20300,         20400,     30100};
    return std::ranges::find(kCodes, errorCode) != std::end(kCodes);
}

// The priority is read before the pointer is moved away. Only urgent and normal calls belong here,
// as GetNextCallToProcess looks at no other queue.
void WebCallDefaultScheduler::AddRequest(std::shared_ptr<CallBase> callToEnqueue) {
    const ePriority priority = callToEnqueue->Priority();
    _queue[priority].push_back(std::move(callToEnqueue));
}

// With normal A, urgent B and normal C added in that order, the calls come out as B, A, C. Normal
// calls wait for as long as urgent ones keep arriving.
std::shared_ptr<CallBase> WebCallDefaultScheduler::GetNextCallToProcess() {
    for (const ePriority priority : {ePriority::PRIORITY_URGENT, ePriority::PRIORITY_NORMAL}) {
        auto& calls = _queue[priority];
        if (calls.empty()) continue;
        std::shared_ptr<CallBase> call = std::move(calls.front());
        calls.pop_front();
        return call;
    }
    return nullptr;
}

void WebCallDefaultScheduler::Clear() {
    _queue.clear();
}

// Looks inside each queue, because the map keeps its entries after their last call is taken, so an
// empty map is not the test.
bool WebCallDefaultScheduler::IsEmpty() const {
    return std::ranges::all_of(_queue, [](const auto& entry) { return entry.second.empty(); });
}

void WebCallJsonEngine::InjectDependencies(Injector& inject) {
    inject(_scheduler, _signer, _serverSettings, _json, _messageBus);
}

// The tries are set here and not in DoProcessCall, which retries also use; there, each retry would
// reset the count and a dead network would be retried forever.
void WebCallJsonEngine::AddNewCall(std::shared_ptr<CallBase> newCall) {
    newCall->SetLeftTries(kTries);
    DoProcessCall(std::move(newCall));
}

// The old loop is stopped first so that two loops never take calls from the scheduler side by
// side.
void WebCallJsonEngine::InitEngine() {
    _sendLoop.Stop();
    _sendLoop = StartRoutine(SendLoop());
}

// StopAllRoutines ends the send loop as well, so it is started again; without that, calls queued
// later would never be sent.
void WebCallJsonEngine::Stop() {
    _scheduler->Clear();
    StopAllRoutines();
    InitEngine();
}

bool WebCallJsonEngine::HasPendingCalls() const {
    return !_scheduler->IsEmpty() || std::ranges::any_of(_requests, &RoutineHandle::IsRunning);
}

// A PRIORITY_NOW call skips the queue and can be in flight together with a queued one. On a retry,
// a queued call goes to the back of its own priority.
void WebCallJsonEngine::DoProcessCall(std::shared_ptr<CallBase> call) {
    if (call->Priority() == ePriority::PRIORITY_NOW) {
        StartRequest(std::move(call));
    } else {
        _scheduler->AddRequest(std::move(call));
    }
}

// Finished handles are dropped on each start, which keeps the list from growing. The returned
// handle lets the send loop wait for the request.
RoutineHandle WebCallJsonEngine::StartRequest(std::shared_ptr<CallBase> call) {
    const RoutineHandle request = StartRoutine(Request(std::move(call)));
    std::erase_if(_requests, std::not_fn(&RoutineHandle::IsRunning));
    _requests.push_back(request);
    return request;
}

// Each request is a routine of its own, so that neither its failure ends the loop nor the loop's end cancels it.
Routine WebCallJsonEngine::SendLoop() {
    while (true) {
        // Gives up the frame on every pass; with an empty queue the loop would otherwise spin
        // without end.
        co_await NextFrame();
        if (auto call = _scheduler->GetNextCallToProcess()) co_await StartRequest(std::move(call));
    }
}

// Takes the pointer by value, so the routine keeps the call alive while it waits for the response.
Routine WebCallJsonEngine::Request(std::shared_ptr<CallBase> call) {
    std::string data, signature;
    // The signature covers exactly the text that is posted, so data must not change after this
    // block. A failure here ends the call before CallStartedEvent and before any network use.
    try {
        data = _json->SerializeObject(call->callParameters);
        signature = _signer->Sign(data);
    } catch (const std::exception&) {
        Log::CurrentException("Unable to sign " + call->Command());
        call->errorCode = ErrorCodes::BadSign;
        co_return EndAsFailed(*call);
    }
    // "/Spin/Launch" becomes "Spin/Launch" and "Friends/Accept" stays as it is. Nothing is put
    // between server and path, so the server URL has to bring its own closing slash.
    const std::string path = call->Command().substr(call->Command().starts_with('/') ? 1 : 0);
    const std::string server = _serverSettings->ServerURL();
    Log::Info(server + ReplaceAll(path, "//", "/"));
    Log::Info(SafeRequestText(data));
    _messageBus->Notify(CallStartedEvent(call));

    const HttpForm form{{"data", data}, {"data2", signature}};
    const HttpResponse response = co_await HttpPostForm(server + path, form);
    Log::Info(SafeReplyText(response.body));
    if (response.IsNetworkError()) {
        HandleNetworkFailure(call, response.body);
    } else {
        HandleReply(call, response.body);
    }
}

// Only network errors are retried; a reply that arrives but cannot be read is final. After the
// last try the call's own processing runs before the event is posted.
void WebCallJsonEngine::HandleNetworkFailure(const std::shared_ptr<CallBase>& call, const std::string& reply) {
    call->SetLeftTries(call->LeftTries() - 1);
    if (call->LeftTries() > 0) return DoProcessCall(call);

    call->errorCode = ErrorCodes::ConnectionError;
    EndAsFailed(*call);
    _messageBus->Notify(CallServerErrorEvent(call, ErrorCodes::ConnectionError, reply));
}

// The call processes its result before the event, so listeners see it finished. The return inside
// the try means EndAsFailed is reached only after an exception. If ProcessResult itself threw, it
// runs a second time there, now with RESULT_FATAL_ERROR.
void WebCallJsonEngine::HandleReply(const std::shared_ptr<CallBase>& call, const std::string& reply) {
    try {
        _json->PopulateObject(reply, *call);
        call->ProcessResult();
        if (IsServerReplyError(*call)) {
            _messageBus->Notify(CallServerErrorEvent(call, call->errorCode, reply));
        } else {
            _messageBus->Notify(CallSuccessEvent(call, reply));
        }
        // JsonError must be caught before std::exception, its base, or unreadable replies would
        // never be sorted by NotifyUnreadable.
        return;
    } catch (const JsonError& error) {
        NotifyUnreadable(call, error, reply);
    } catch (const std::exception& error) {
        NotifyClientError(call, error, reply);
    }
    EndAsFailed(*call);
}

void WebCallJsonEngine::NotifyUnreadable(const std::shared_ptr<CallBase>& call, const JsonError& error,
                                         const std::string& reply) {
    // Sorts by what arrived: broken JSON that begins with a brace is a client error, a page with
    // an html tag is a proxy error, and other text, or an empty body, counts as a lost connection.
    if (IsValidReply(reply)) {
        NotifyClientError(call, error, reply);
    } else if (IsProxyError(reply)) {
        call->errorCode = ErrorCodes::ProxyError;
        _messageBus->Notify(CallProxyErrorEvent(call));
    } else {
        call->errorCode = ErrorCodes::ConnectionError;
        _messageBus->Notify(CallServerErrorEvent(call, ErrorCodes::ConnectionError, reply));
    }
}

void WebCallJsonEngine::NotifyClientError(const std::shared_ptr<CallBase>& call, const std::exception& error,
                                          const std::string& reply) {
    Log::Error("Client failed to process reply for call {}: {}", call->Command(), SafeReplyText(error.what()));
    _messageBus->Notify(CallClientErrorEvent(call, {error.what(), StackTraceText()}, reply));
}

}  // namespace Norvane::Core
