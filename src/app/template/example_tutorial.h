// What a game adds to the core's tutorial actions.
#pragma once

#include "legacy/tutorial/tutorial_actions.h"

namespace Norvane::Core {

/// A step that is done once the tutorial's progress has reached its number.
class ExampleTutorialStep : public Tutorial::ResumableTutorialStep {
public:
    bool ShouldResume() override { return GetController().GetProgress() < TutorialStep(); }
    void SkipTutorialStep() override { GetController().SetProgress(TutorialStep()); }
};

/// Its "objects" are active for as long as its state.
class ShowTutorialHint : public StateAction {
public:
    void Fields(FieldList& field) override { field("objects", _objects); }
    void OnEnter() override { SetShown(true); }
    void OnExit() override { SetShown(false); }

private:
    void SetShown(bool shown) {
        for (const Ref<SceneObject>& object : _objects) {
            if (object) object->SetActive(shown);
        }
    }

    std::vector<Ref<SceneObject>> _objects;
};

}  // namespace Norvane::Core
