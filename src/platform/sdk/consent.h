#pragma once

#include "platform/core/fields.h"
#include "platform/core/signal.h"

namespace Norvane::Engine {

NAMED_ENUM(ConsentStatus, Unknown, NotRequired, Required, Obtained);

/// The consent service. It always calls back, on the main thread and in a later frame.
class IConsent {
public:
    virtual ~IConsent() = default;
    virtual void UpdateInformation(bool underAgeOfConsent, std::function<void(bool succeeded)> done) = 0;
    virtual void ShowFormIfRequired(Action done) = 0;
    /// Kept from one run to the next.
    virtual ConsentStatus Status() const = 0;
};

/// The desktop's stand-in, an engine module. It asks once; after a refusal the status stays `Required`.
class DesktopConsent : public IConsent, public Tracked {
public:
    /// Answers whether the player's region requires consent; nothing when that could not be found out.
    using RegionLookup = std::function<void(std::function<void(std::optional<bool>)>)>;

    DesktopConsent();

    void UpdateInformation(bool underAgeOfConsent, std::function<void(bool succeeded)> done) override;
    void ShowFormIfRequired(Action done) override;
    ConsentStatus Status() const override { return _state.status; }

    /// Without one, no region requires consent.
    RegionLookup regionLookup;
    bool updateFails = false;
    bool formFails = false;

private:
    struct State {
        void Fields(FieldList& field);

        ConsentStatus status = ConsentStatus::Unknown;
        bool answered = false;
    };

    void Store(State state);

    State _state;
};

/// The current runtime's consent service.
IConsent& GetConsent();

}  // namespace Norvane::Engine
