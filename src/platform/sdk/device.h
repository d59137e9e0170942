#pragma once

#include <string>

namespace Norvane::Engine {

class Runtime;

/// What the platform tells about the device and the installed application. A test may change any of it.
struct Device {
    explicit Device(Runtime& runtime);

    std::string name;
    std::string model;
    std::string operatingSystem;
    /// 32 hexadecimal digits. A desktop has no such id to give, so it is derived from the data folder's place.
    std::string uniqueId;
    /// In the form of a UUID.
    std::string advertisingId;
    bool limitsAdTracking = false;
    /// The English name of the runtime's language: "English", "Spanish"; "Unknown" for a code without one.
    std::string systemLanguage;
    std::string appVersion = "1.0.0";
    std::string appIdentifier = "com.norvane.kestro";

    /// The advertising id; the model when tracking is limited or there is no id.
    const std::string& GetIDFA() const { return limitsAdTracking || advertisingId.empty() ? model : advertisingId; }
    const std::string& GetIDFV() const { return uniqueId; }
};

/// The current runtime's device.
Device& GetDevice();

/// The two-letter code of the language that the environment asks for; "en" when it names none.
std::string SystemLanguageCode();

}  // namespace Norvane::Engine
