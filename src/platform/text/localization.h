#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/core/ordered_map.h"
#include "platform/core/signal.h"

namespace Norvane::Engine {

class Content;
class Runtime;

/// The engine module that gives texts by key and sheet, from all files of content/texts/<SHEET>/.
/// An empty sheet name means the default sheet. A malformed file, or a key in two files, throws `ContentError`.
class Localization {
public:
    static constexpr std::string_view kDefaultSheet = "UI";
    static constexpr std::string_view kFallbackLanguage = "EN";

    explicit Localization(Runtime& runtime);

    /// An upper-case code: "EN" until it is switched.
    const std::string& Language() const { return _language; }
    /// Takes a code in any letter case. False, changing nothing, for a language that no text is written in.
    bool SwitchLanguage(std::string_view code);
    Signal<> languageChanged;

    /// A text that the language lacks is recorded as missing; the English one stands in, or else the key itself.
    std::string Get(std::string_view key, std::string_view sheet = {});
    bool Has(std::string_view key, std::string_view sheet = {});

    /// "SHEET/KEY" of every text that was asked for in vain.
    const std::set<std::string>& MissingKeys() const { return _missingKeys; }
    std::vector<std::string> Sheets() const;
    std::vector<std::string> Keys(std::string_view sheet);

private:
    /// By lower-case language code.
    using Translations = OrderedMap<std::string, std::string>;
    using Sheet = OrderedMap<std::string, Translations>;

    const Sheet& SheetNamed(std::string_view name);
    bool HasTextsIn(const std::string& column);

    Content& _content;
    std::string _language{kFallbackLanguage};
    OrderedMap<std::string, Sheet> _sheets;
    std::set<std::string> _missingKeys;
};

/// The current runtime's table.
Localization& GetLocalization();
/// `GetLocalization().Get(key, sheet)`
std::string Localize(std::string_view key, std::string_view sheet = {});

}  // namespace Norvane::Engine
