#pragma once

#include "kernel/boot/kernel.h"
#include "services/boot/restart_manager.h"

namespace Norvane::Core {

/// Base of the steps that drive the kernel.
class KernelTask : public Task {
public:
    void InjectDependencies(Injector& inject) override;

protected:
    Ref<Kernel> _kernel;
};

/// Waits for a change of scene that is under way, and completes when its own has ended.
class TaskEnterInitialScene : public KernelTask {
public:
    void DoStart() override { StartRoutine(Enter()); }

private:
    Routine Enter();
};

/// Completes at once, while the change goes on. A name holds over an id.
class TaskEnterScene : public KernelTask {
public:
    void Fields(FieldList& field) override;
    void DoStart() override;

private:
    int _sceneId = 0;
    std::string _sceneName;
};

/// Does not wait for the kernel's graph.
class TaskStartKernel : public KernelTask {
public:
    void DoStart() override;
};

class TaskStopKernel : public KernelTask {
public:
    void DoStart() override;
};

class TaskRestart : public Task {
public:
    void InjectDependencies(Injector& inject) override;
    void DoStart() override;

private:
    Ref<RestartManager> _restartManager;
};

class TaskEnableInactivityCheck : public Task {
public:
    void InjectDependencies(Injector& inject) override;
    void DoStart() override;

private:
    Ref<RestartManager> _restartManager;
};

/// Chooses the language, once in its life. It completes whatever goes wrong.
class TaskInitLocale : public Task {
public:
    static constexpr std::string_view TURKISH_ID = "tr-TR";
    static constexpr std::string_view ENGLISH_AMERICAN_ID = "en-US";

    void InjectDependencies(Injector& inject) override;
    void DoStart() override;

private:
    std::string ChooseLanguage() const;

    KernelSettings* _kernelSettings{};
};

class TaskSetCrashReporterUserID : public Task {
public:
    void InjectDependencies(Injector& inject) override;
    void DoStart() override;

private:
    UserModel* _userModel{};
};

class TaskUnloadScene : public Task {
public:
    void Fields(FieldList& field) override;
    void DoStart() override { StartRoutine(Unload()); }

private:
    Routine Unload();

    std::string _sceneName;
};

class TaskWait : public Task {
public:
    void Fields(FieldList& field) override;
    void DoStart() override { StartRoutine(WaitAndComplete()); }

private:
    Routine WaitAndComplete();

    float _secondsToWait = 0;
};

void RegisterBootTaskTypes(TypeRegistry& types);

}  // namespace Norvane::Core
