/*
 * Fills the device description from `uname`, the data folder and the language option, and reads
 * the environment's locale apart from it. The constructor's order matters: the name feeds
 * `uniqueId`, which feeds `advertisingId`.
 */
#include "platform/sdk/device.h"

#include <sys/utsname.h>

#include <cstdlib>

#include "platform/io/crypto.h"
#include "platform/scene/runtime.h"
#include "platform/text/culture.h"
#include "platform/text/strings.h"

namespace Norvane::Engine {
namespace {

std::string AsUuid(std::string digits) {
    // Dashes go in from the back, so that the earlier places stay right: 32 digits become groups
    // of 8, 4, 4, 4 and 12.
    for (const int place : {20, 16, 12, 8}) digits.insert(place, 1, '-');
    return digits;
}

}  // namespace

Device::Device(Runtime& runtime) {
    utsname system{};
    uname(&system);
    name = system.nodename;
    model = fmt::format("{} PC ({})", system.sysname, system.machine);
    operatingSystem = fmt::format("{} {}", system.sysname, system.release);
    uniqueId = ToHex(Md5(name + ":" + runtime.DataFolder().string()));
    advertisingId = AsUuid(ToHex(Md5(uniqueId)));
    const std::optional<Culture> culture = FindCulture(runtime.Options().language);
    systemLanguage = culture ? culture->englishLanguageName : "Unknown";
}

Device& GetDevice() {
    return GetModule<Device>();
}

std::string SystemLanguageCode() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string_view locale = value;
        const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
        // The first variable with a value decides: "pt_BR.UTF-8" gives "pt", while "C" gives "en"
        // without a look at the next one.
        return code.size() == 2 ? ToLower(code) : "en";
    }
    return "en";
}

}  // namespace Norvane::Engine
