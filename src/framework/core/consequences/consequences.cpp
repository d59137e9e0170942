/*
 * Runs the consequence components of one scene object one after another, and binds the runner that
 * does so.
 */
#include "framework/core/consequences/consequences.h"

namespace Norvane::Zandor {

void ConsequenceRunner::RunAllConsequencesOn(Transform& transform) {
    for (IConsequence* consequence : transform.GetObject().GetComponents<IConsequence>()) consequence->Run();
}

void ConsequencesModuleInstaller::Install(Container& container) {
    container.Transient<ConsequenceRunner, IConsequenceRunner>();
}

}  // namespace Norvane::Zandor
