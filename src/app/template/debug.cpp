/*
 * Carries a game's log text and debug lines to the engine and cuts strings into pieces. Each
 * format variant fills its text in first and then goes through the plain operation of the same
 * level.
 */
#include "app/template/debug.h"

#include "platform/core/log_switch.h"
#include "platform/render/model_renderer.h"
#include "platform/text/strings.h"

namespace Norvane {
namespace {

// Without a context the format comes back unchanged, with any "{0}" still in it.
std::string Filled(std::string_view format, Debug::Context context) {
    return context ? ReplaceAll(format, "{0}", context->Name()) : std::string(format);
}

}  // namespace

void Debug::DisableLogs() {
    GetModule<LogSwitch>().on = false;
}

void Debug::EnableLogs() {
    GetModule<LogSwitch>().on = true;
}

void Debug::InternalLogFormat(std::string_view format, Context context) {
    InternalLog(Filled(format, context));
}

void Debug::InternalLogWarningFormat(std::string_view format, Context context) {
    InternalLogWarning(Filled(format, context));
}

void Debug::InternalLogErrorFormat(std::string_view format, Context context) {
    InternalLogError(Filled(format, context));
}

void Debug::InternalLogException(const std::exception& exception, Context) {
    // `typeid` on a reference to a polymorphic type gives the thrown object's own class, not
    // `std::exception`.
    Engine::Log::Error("{}: {}", ShortTypeName(typeid(exception)), exception.what());
}

void Debug::DrawLine(Vec3 a, Vec3 b, Color color, float seconds) {
    DrawDebugLine(a, b, color, seconds);
}

std::vector<std::string> Debug::Chop(std::string_view value, int length) {
    // A length of 0 would never advance the loop below.
    if (length < 1) throw std::invalid_argument("a piece needs a length of 1 or more");
    // Cutting decoded characters rather than bytes keeps a multi-byte character whole. Five
    // characters with a length of 2 give pieces of 2, 2 and 1; an empty value gives no pieces.
    const std::u32string characters = DecodeUtf8(value);
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start < characters.size(); start += length) {
        pieces.push_back(EncodeUtf8(characters.substr(start, length)));
    }
    return pieces;
}

}  // namespace Norvane
