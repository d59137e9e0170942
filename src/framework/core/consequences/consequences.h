#pragma once

#include "platform/engine.h"

namespace Norvane::Zandor {

/// A scene component that performs one step when its object completes something.
class IConsequence {
public:
    virtual ~IConsequence() = default;
    virtual void Run() = 0;
};

class IConsequenceRunner {
public:
    virtual ~IConsequenceRunner() = default;
    /// Those of the object itself, in component order. One that throws ends the run.
    virtual void RunAllConsequencesOn(Transform& transform) = 0;
};

class ConsequenceRunner : public IConsequenceRunner {
public:
    void RunAllConsequencesOn(Transform& transform) override;
};

/// The runner is transient: inject it into a `std::shared_ptr`.
struct ConsequencesModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Zandor
