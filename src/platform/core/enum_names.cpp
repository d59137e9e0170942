/*
 * Splits the text of an enumerator list into names and numbers, and looks a name up by its number.
 * The names are views into the declaration, so that text must outlive the entries.
 */
#include "platform/core/enum_names.h"

#include <algorithm>

namespace Norvane::Engine {

std::vector<EnumEntry> ParseEnumerators(std::string_view declaration) {
    std::vector<EnumEntry> entries;
    std::int64_t next = 0;
    for (std::size_t at = 0; (at = declaration.find_first_not_of(", ", at)) != std::string_view::npos;) {
        const std::string_view item = declaration.substr(at, declaration.find(',', at) - at);
        if (const std::size_t equals = item.find('='); equals != std::string_view::npos) {
            next = std::stoll(std::string(item.substr(equals + 1)), nullptr, 0);
        }
        // Counting continues from an explicit value: "A, B = 5, C" gives 0, 5 and 6.
        entries.push_back({item.substr(0, item.find_first_of(" =")), next++});
        at += item.size();
    }
    return entries;
}

std::string EnumName(const std::vector<EnumEntry>& entries, std::int64_t value) {
    const auto found = std::ranges::find(entries, value, &EnumEntry::value);
    return found == entries.end() ? std::to_string(value) : std::string(found->name);
}

}  // namespace Norvane::Engine
