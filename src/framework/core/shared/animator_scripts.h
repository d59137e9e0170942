// Scripts for the states of an animator, and the components that listen to them.
#pragma once

#include "platform/animation/animator.h"
#include "platform/engine.h"

namespace Norvane::Zandor {

class IAnimationStartedListener {
public:
    virtual ~IAnimationStartedListener() = default;
    virtual void OnAnimationStarted(const AnimatorStateInfo& state) = 0;
};

class IAnimationFinishedListener {
public:
    virtual ~IAnimationFinishedListener() = default;
    virtual void OnAnimationFinished(const AnimatorStateInfo& state) = 0;
};

// These two tell the listeners of the animator's own object or, when it has none, those of all its ancestors.
class AnimationStartedInformer : public AnimatorStateScript {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
};
class AnimationFinishedInformer : public AnimatorStateScript {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;
};

/// Sets a trigger after a time that is drawn anew whenever its state is entered.
class RandomTimeTrigger : public AnimatorStateScript {
public:
    void Fields(FieldList& field) override;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) override;

private:
    std::string _trigger;
    float _minSeconds = 0, _maxSeconds = 0;
    bool _ensureAnimationEndsBeforeTriggering = true;

    float _prevNormalizedTime = 0, _elapsedTime = 0, _randomTime = 0;
};

/// Switches objects when the state named `_tag` begins. With a delay, the end of that state calls the switch off.
class SetActiveOnStartedEventListener : public Component,
                                        public IAnimationStartedListener,
                                        public IAnimationFinishedListener {
public:
    void Fields(FieldList& field) override;
    void OnAnimationStarted(const AnimatorStateInfo& state) override;
    void OnAnimationFinished(const AnimatorStateInfo& state) override;

private:
    Routine SwitchLater();
    void Switch();

    std::string _tag;
    bool _active = false;
    std::vector<Ref<SceneObject>> _objects;
    bool _hasDelay = false;
    float _seconds = 0;
};

void RegisterAnimatorScriptTypes(TypeRegistry& types);

}  // namespace Norvane::Zandor
