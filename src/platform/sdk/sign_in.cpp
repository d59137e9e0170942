/*
 * Signs one device-based account in or out, with the result posted to the runtime.
 */
#include "platform/sdk/sign_in.h"

#include "platform/scene/runtime.h"
#include "platform/sdk/device.h"

namespace Norvane::Engine {

DesktopSignIn::DesktopSignIn() : account("account-" + GetDevice().uniqueId.substr(0, 16)) {}

void DesktopSignIn::Authenticate(Completion completion) {
    if (answer == Answer::Never) return;
    // The answer is fixed at the call, but `_signedIn` changes only when the post runs. A refusal
    // also ends an earlier sign-in.
    Runtime::Current().Post(Guarded(this, [this, accepted = answer == Answer::Accept, completion] {
        _signedIn = accepted;
        if (completion) completion(accepted, accepted ? "" : "The player declined to sign in");
    }));
}

ISignIn& GetSignIn() {
    return GetModule<DesktopSignIn>();
}

}  // namespace Norvane::Engine
