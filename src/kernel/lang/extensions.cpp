/*
 * Turns identifiers into underscore-joined words, and lists of texts into lists of numbers.
 */
#include "kernel/lang/extensions.h"

namespace Norvane::Core {

std::string StringExtensions::ToDashSeparated(std::string_view text) {
    const std::u32string letters = DecodeUtf8(text);
    // front() needs at least one letter, and a single letter would be both front and back, turning
    // "A" into "AA".
    if (letters.size() < 2) return std::string(text);
    std::u32string joined(1, letters.front());
    for (std::size_t i = 1; i + 1 < letters.size(); ++i) {
        const bool isBlank = IsWhiteSpace(letters[i]);
        // In "Level Up" the blank gives the underscore, and U adds no second one because a blank,
        // not a small letter, precedes it.
        if (isBlank || (IsUpper(letters[i]) && IsLower(letters[i - 1]))) joined += U'_';
        if (!isBlank) joined += letters[i];
    }
    return EncodeUtf8(joined + letters.back());
}

std::vector<int> StringArrayExtensions::ToIntegersArray(const std::vector<std::string>& source) {
    std::vector<int> numbers;
    // One text that fails to parse throws here, and the numbers read so far are lost.
    for (const std::string& text : source) numbers.push_back(ParseInt(text));
    return numbers;
}

std::vector<float> StringArrayExtensions::ToFloatArray(const std::vector<std::string>& source) {
    std::vector<float> numbers;
    for (const std::string& text : source) numbers.push_back(ParseFloat(text));
    return numbers;
}

}  // namespace Norvane::Core
