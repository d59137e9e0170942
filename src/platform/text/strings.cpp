// The functions on single characters are in unicode.cpp.
#include "platform/text/strings.h"

namespace Norvane::Engine {
namespace {

// Maps one code point to one code point, so the number of characters stays the same: "ß" has no
// single capital here and remains "ß". Invalid bytes come back as U+FFFD.
std::string MapCharacters(std::string_view text, char32_t (*map)(char32_t)) {
    std::u32string characters = DecodeUtf8(text);
    for (char32_t& c : characters) c = map(c);
    return EncodeUtf8(characters);
}

}  // namespace

std::string ToUpper(std::string_view text) {
    return MapCharacters(text, &ToUpper);
}

std::string ToLower(std::string_view text) {
    return MapCharacters(text, &ToLower);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return ToUpper(a) == ToUpper(b);
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    // After this check a last character must exist too, so the subtraction below cannot go wrong.
    // The result is a view into the caller's text.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1))
        pieces.emplace_back(text.substr(0, end));
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    // The first piece is known by its address, not its content, so two empty pieces joined by ","
    // give ",".
    for (const std::string& piece : pieces) text.append(&piece == pieces.data() ? "" : separator).append(piece);
    return text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at 0 forever without shortening the text. Replaced parts are
    // not searched again: "aaa" with "aa" to "b" gives "ba".
    if (!from.empty()) {
        for (std::size_t at; (at = text.find(from)) != std::string_view::npos; text.remove_prefix(at + from.size()))
            result.append(text.substr(0, at)).append(to);
    }
    return result.append(text);
}

}  // namespace Norvane::Engine
