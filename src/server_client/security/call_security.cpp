/*
 * Signs texts with a keyed MD5 digest, and hides confidential values in texts meant for logs. The
 * hiding works on the raw text: it finds a quoted key, measures the value after the colon and puts
 * a fixed mask in its place, so broken JSON is handled too.
 */
#include "server_client/security/call_security.h"

#include "platform/io/crypto.h"

namespace Norvane::Core {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

/// Just past the text that opens at `quote`, or the end when it is never closed.
std::size_t EndOfString(std::string_view text, std::size_t quote) {
    for (std::size_t i = quote + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            // Skips the escaped character, so the `\"` in `"a\"b"` does not close the text.
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return text.size();
}

// Just past the value that starts at `at`. A bare value such as `12,` ends before the comma;
// `{"a":[1,2]},` ends after its last brace, since separators count only at depth 0. Quoted texts
// are jumped over whole, so brackets inside them do not change the depth.
std::size_t EndOfValue(std::string_view text, std::size_t at) {
    int depth = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (depth == 0 && (c == ',' || c == '}' || c == ']')) break;
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') --depth;
        at = c == '"' ? EndOfString(text, at) : at + 1;
        if (depth == 0 && (c == '"' || c == '}' || c == ']')) break;
    }
    return at;
}

// Keys are searched for rather than parsed, so that a stray quote earlier in a broken text cannot hide one.
std::string Mask(std::string_view original, std::initializer_list<std::string_view> quotedKeys) {
    std::string text(original);
    for (const std::string_view key : quotedKeys) {
        // The quotes belong to the key, so `"session"` does not match `"session_id"`.
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
            const std::size_t colon = text.find_first_not_of(kBlanks, at + key.size());
            // Without a colon the match is itself a value, not a key, and stays.
            if (colon == std::string::npos || text[colon] != ':') continue;
            const std::size_t value = text.find_first_not_of(kBlanks, colon + 1);
            if (value != std::string::npos) text.replace(value, EndOfValue(text, value) - value, R"("***")");
        }
    }
    return text;
}

}  // namespace

void CallSecuritySigner::InjectDependencies(Injector& inject) {
    inject(_serverSettings);
}

std::string CallSecuritySigner::Sign(std::string_view sourceString) {
    return Md5(std::string(sourceString) + _serverSettings->ServerHash());
}

bool CallSecuritySigner::Check(std::string_view sourceString, std::string_view sign) {
    return Sign(sourceString) == sign;
}

std::string CallSecuritySigner::Md5(std::string_view sourceString) {
    return ToHex(Engine::Md5(sourceString));
}

std::string SafeReplyText(std::string_view reply) {
    return Mask(reply, {R"("session")", R"("receipt")"});
}

std::string SafeRequestText(std::string_view request) {
    return Mask(SafeReplyText(request), {R"("token")", R"("key")"});
}

}  // namespace Norvane::Core
