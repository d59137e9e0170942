/*
 * Keeps the player's consent status and whether they have answered, loaded at construction and
 * written on each change. UpdateInformation finds out whether consent is required, and
 * ShowFormIfRequired then asks, so they are called in that order.
 */
#include "platform/sdk/consent.h"

#include "platform/scene/runtime.h"
#include "platform/sdk/stand_in.h"

namespace Norvane::Engine {

void DesktopConsent::State::Fields(FieldList& field) {
    field("status", status);
    field("answered", answered);
}

DesktopConsent::DesktopConsent() {
    LoadStandInState("consent", _state);
}

void DesktopConsent::UpdateInformation(bool underAgeOfConsent, std::function<void(bool succeeded)> done) {
    auto located = Guarded(this, [this, done](std::optional<bool> required) {
        // An answer already given stands, whatever the region says now. An empty result means that
        // the lookup failed: the state is kept and done gets false.
        if (required && !_state.answered) Store({*required ? ConsentStatus::Required : ConsentStatus::NotRequired});
        Runtime::Current().Post([done, required] { done(required.has_value()); });
    });
    if (updateFails) return located(std::nullopt);
    // A child is not asked, since a child cannot consent.
    if (!regionLookup || underAgeOfConsent) return located(false);
    regionLookup(located);
}

void DesktopConsent::ShowFormIfRequired(Action done) {
    // With no form to show, done is still called, so the caller can always wait for it.
    if (formFails || _state.answered || _state.status != ConsentStatus::Required) return Runtime::Current().Post(done);

    StandInScreen& form = StandInScreen::Open("consent");
    for (const bool accepted : {true, false}) {
        form.OnTap(accepted ? "ConsentAccept" : "ConsentDecline", [this, &form, accepted, done] {
            // Declining keeps the status at Required but marks it answered, which stops the form
            // from opening again.
            Store({accepted ? ConsentStatus::Obtained : ConsentStatus::Required, true});
            form.Close();
            Runtime::Current().Post(done);
        });
    }
}

void DesktopConsent::Store(State state) {
    if (state.status == _state.status && state.answered == _state.answered) return;
    _state = state;
    WriteStandInState("consent", ToJson(_state));
}

IConsent& GetConsent() {
    return GetModule<DesktopConsent>();
}

}  // namespace Norvane::Engine
