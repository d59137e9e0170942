/*
 * Respells an underscored enumerator name in Pascal case for the suggested animator names.
 */
#include "ui_framework/widgets/state_widgets.h"

namespace Norvane::UI {

std::string ToPascalCase(std::string_view enumerator) {
    std::string result;
    bool startsWord = true;
    // Unsigned, since std::toupper may not be given a negative char.
    for (const unsigned char c : enumerator) {
        if (c != '_') result += static_cast<char>(startsWord ? std::toupper(c) : std::tolower(c));
        startsWord = c == '_';
    }
    return result;
}

}  // namespace Norvane::UI
