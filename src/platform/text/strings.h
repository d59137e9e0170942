// Helpers on UTF-8 texts that do not depend on any culture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Norvane::Engine {

/// A byte that is not part of a valid sequence gives U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// By the Unicode categories.
bool IsUpper(char32_t c);
bool IsLower(char32_t c);
bool IsWhiteSpace(char32_t c);
char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// Without the ASCII white space at both ends.
std::string_view Trim(std::string_view text);
/// Empty pieces are kept: "a,,b" gives three, and "" gives one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
inline bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

}  // namespace Norvane::Engine
