/*
 * Loads text sheets on demand and looks up one text by sheet, key and current language.
 * `SheetNamed` merges a sheet's files at its first use and keeps the result, so later lookups read
 * no files. `Get`, `Has`, `Keys` and `HasTextsIn` go through it. Language codes are kept in upper
 * case, while the columns in the files are found in lower case, so lookups convert them.
 */
#include "platform/text/localization.h"

#include "platform/scene/runtime.h"
#include "platform/text/strings.h"

namespace Norvane::Engine {
namespace {

constexpr std::string_view kFolder = "texts";

std::string_view NameOrDefault(std::string_view sheet) {
    return sheet.empty() ? Localization::kDefaultSheet : sheet;
}

}  // namespace

Localization::Localization(Runtime& runtime) : _content(runtime.GetContent()) {}

bool Localization::SwitchLanguage(std::string_view code) {
    const std::string language = ToUpper(code);
    // English is accepted without a search, since it is the fallback. The search for another
    // language may load every sheet, so it can throw `ContentError` before anything has changed.
    if (language != kFallbackLanguage && !HasTextsIn(ToLower(code))) return false;
    // The new language is stored before the signal, so listeners that call `Get` already see it.
    // Switching to the current language returns true without a signal.
    if (std::exchange(_language, language) != language) languageChanged();
    return true;
}

std::string Localization::Get(std::string_view key, std::string_view sheet) {
    const Translations* translations = SheetNamed(sheet).Find(key);
    if (const std::string* text = translations ? translations->Find(ToLower(_language)) : nullptr) return *text;
    const auto [missing, isNew] = _missingKeys.insert(fmt::format("{}/{}", NameOrDefault(sheet), key));
    // The set reports whether the entry is new, which limits the log to one warning per sheet and
    // key.
    if (isNew) Log::Warning("There is no {} text for {}", _language, *missing);
    return translations ? translations->Get(ToLower(kFallbackLanguage), std::string(key)) : std::string(key);
}

bool Localization::Has(std::string_view key, std::string_view sheet) {
    return SheetNamed(sheet).Contains(key);
}

std::vector<std::string> Localization::Sheets() const {
    std::set<std::string> names;
    for (const std::string& path : _content.List(kFolder)) {
        // "texts/UI/menu.jsonc" gives three pieces, and so the sheet "UI"; a file directly in the
        // folder gives two and is skipped.
        if (const auto pieces = Split(path, '/'); pieces.size() > 2) names.insert(pieces[1]);
    }
    return {names.begin(), names.end()};
}

std::vector<std::string> Localization::Keys(std::string_view sheet) {
    return SheetNamed(sheet).Keys();
}

const Localization::Sheet& Localization::SheetNamed(std::string_view name) {
    name = NameOrDefault(name);
    if (const Sheet* loaded = _sheets.Find(name)) return *loaded;
    Sheet sheet;
    for (const std::string& path : _content.List(fmt::format("{}/{}", kFolder, name))) {
        if (!path.ends_with(".jsonc")) continue;
        Sheet texts;
        _content.ReadInto(texts, path);
        for (auto& [key, translations] : texts) {
            if (sheet.Contains(key)) throw ContentError(fmt::format("{}: {} is in another file too", path, key));
            sheet.Set(key, std::move(translations));
        }
    }
    // Stored only after all files were merged, so an exception leaves no half-filled sheet behind.
    return _sheets.Set(name, std::move(sheet));
}

bool Localization::HasTextsIn(const std::string& column) {
    for (const std::string& name : Sheets()) {
        for (const auto& [key, translations] : SheetNamed(name)) {
            if (translations.Contains(column)) return true;
        }
    }
    return false;
}

Localization& GetLocalization() {
    return GetModule<Localization>();
}

std::string Localize(std::string_view key, std::string_view sheet) {
    return GetLocalization().Get(key, sheet);
}

}  // namespace Norvane::Engine
