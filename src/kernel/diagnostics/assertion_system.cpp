/*
 * Compares two values, words what was expected, and hands the outcome to `SendAnalyticIfFailed`,
 * which decides by the error mode whether the check failed and sends an event if the settings ask
 * for it. In a debug build the system also listens to the logger and keeps the last error with a
 * stack trace. The settings and analytics pointers are used without a null check, so both must be
 * injected before the first check.
 */
#include "kernel/diagnostics/assertion_system.h"

#include "platform/io/stack_trace.h"
#include "platform/text/format.h"

namespace Norvane::Core {

namespace {

// The tolerance grows with the larger magnitude: near 1000 it is about 0.001, so 1000.0005 matches
// 1000 and 1000.002 does not. The tiny floor lets 0 match 0, since the comparison is strict. NaN
// matches nothing, and neither do two equal infinities, whose difference is NaN.
bool Approximately(float a, float b) {
    return std::abs(b - a) <
           std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

std::string Expected(std::string_view text, EErrorMode mode) {
    return fmt::format("{}{}", mode == EErrorMode::OnTrue ? "Not " : "", text);
}

}  // namespace

void AssertionSystem::Initialize() {
    // Outside a debug build nothing is subscribed, so `_lastLoggedError` stays empty.
    if (!Runtime::Current().IsDebugBuild()) return;
    _logSubscription = Runtime::Current().GetLogger().written.Connect([this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) _lastLoggedError = fmt::format("{}\nStack: {}", line, StackTraceText());
    });
}

bool AssertionSystem::IsEqual(const AssertedObject& expected, const AssertedObject& received,
                              std::string_view errorMessage, EErrorMode errorMode) {
    // Identity alone decides: two objects with the same text are unequal, and two absent ones are
    // equal.
    return SendAnalyticIfFailed(expected.address == received.address, Expected(expected.text, errorMode), received.text,
                                errorMessage, errorMode);
}

bool AssertionSystem::IsEqual(int expected, int received, std::string_view errorMessage, EErrorMode errorMode) {
    // Two ints are equal exactly when their decimal texts are, so the string overload gives the
    // same answer.
    return IsEqual(std::to_string(expected), std::to_string(received), errorMessage, errorMode);
}

bool AssertionSystem::IsEqual(float expected, float received, std::string_view errorMessage, EErrorMode errorMode) {
    return SendAnalyticIfFailed(Approximately(expected, received), Expected(FormatNumber(expected), errorMode),
                                FormatNumber(received), errorMessage, errorMode);
}

bool AssertionSystem::IsEqual(std::string_view expected, std::string_view received, std::string_view errorMessage,
                              EErrorMode errorMode) {
    return SendAnalyticIfFailed(expected == received, Expected(expected, errorMode), received, errorMessage, errorMode);
}

bool AssertionSystem::IsNotEqual(const AssertedObject& expected, const AssertedObject& received,
                                 std::string_view errorMessage, EErrorMode errorMode) {
    // With an absent expected object, `OnTrue` makes the check fail when something was received,
    // so null is what the report should ask for.
    const bool expectsNull = !expected.address && errorMode == EErrorMode::OnTrue;
    return SendAnalyticIfFailed(expected.address != received.address,
                                expectsNull ? "null" : "Not " + Expected(expected.text, errorMode), received.text,
                                errorMessage, errorMode);
}

bool AssertionSystem::IsNotEqual(int expected, int received, std::string_view errorMessage, EErrorMode errorMode) {
    return IsNotEqual(std::to_string(expected), std::to_string(received), errorMessage, errorMode);
}

bool AssertionSystem::IsNotEqual(float expected, float received, std::string_view errorMessage, EErrorMode errorMode) {
    return SendAnalyticIfFailed(!Approximately(expected, received),
                                "NOT " + Expected(FormatNumber(expected), errorMode), FormatNumber(received),
                                errorMessage, errorMode);
}

bool AssertionSystem::IsNotEqual(std::string_view expected, std::string_view received, std::string_view errorMessage,
                                 EErrorMode errorMode) {
    return SendAnalyticIfFailed(expected != received, Expected(expected, errorMode), received, errorMessage, errorMode);
}

bool AssertionSystem::IsTrue(bool received, std::string_view errorMessage, EErrorMode errorMode) {
    // Under `OnTrue` a true value is the failure, so the value asked for is false.
    return SendAnalyticIfFailed(received, errorMode == EErrorMode::OnFalse ? "true" : "false",
                                received ? "True" : "False", errorMessage, errorMode);
}

bool AssertionSystem::IsFalse(bool received, std::string_view errorMessage, EErrorMode errorMode) {
    return SendAnalyticIfFailed(!received, errorMode == EErrorMode::OnFalse ? "false" : "true",
                                received ? "True" : "False", errorMessage, errorMode);
}

bool AssertionSystem::SendAnalyticIfFailed(bool condition, std::string_view expected, std::string_view received,
                                           std::string_view errorMessage, EErrorMode errorMode) {
    // The check fails when the condition equals the value that the mode names. A false condition
    // with `OnFalse` gives false == false, a failure; a true one gives true == false, a pass. With
    // `OnTrue` the two swap.
    const bool failed = condition == (errorMode == EErrorMode::OnTrue);
    if (failed && _settings->SendAnalyticOnError) {
        _analytics->SendEvent(ErrorEvent("ASSERTION_FAILED", ESeverity::Debug,
                                         fmt::format("{}\nExpected: {} Received: {}\nStack: {}", errorMessage, expected,
                                                     received, StackTraceText())));
    }
    return condition;
}

}  // namespace Norvane::Core
