#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/ref.h"

namespace Norvane::Engine {

/// The platform's game services, as far as signing in goes.
class ISignIn {
public:
    /// `info` says why it failed.
    using Completion = std::function<void(bool succeeded, const std::string& info)>;

    virtual ~ISignIn() = default;
    /// Asks the player. The completion runs on the main thread in a later frame, or never.
    virtual void Authenticate(Completion completion) = 0;
    virtual bool IsSignedIn() const = 0;
    /// The same for one account in every run; empty while signed out.
    virtual std::string AccountId() const = 0;
    virtual void SignOut() = 0;
};

/// The desktop's stand-in, an engine module: one account for each device, which answers as it is told to.
class DesktopSignIn : public ISignIn, public Tracked {
public:
    enum class Answer { Accept, Refuse, Never };

    DesktopSignIn();

    void Authenticate(Completion completion) override;
    bool IsSignedIn() const override { return _signedIn; }
    std::string AccountId() const override { return _signedIn ? account : ""; }
    void SignOut() override { _signedIn = false; }

    Answer answer = Answer::Accept;
    std::string account;

private:
    bool _signedIn = false;
};

/// The current runtime's game services.
ISignIn& GetSignIn();

}  // namespace Norvane::Engine
