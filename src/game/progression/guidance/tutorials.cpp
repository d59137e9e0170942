/*
 * Takes tutorials from waiting to running to completed, and turns their completed flags into a
 * saved record and back. `TutorialsSystem` makes the passes over the controllers; a controller
 * reports its own start and completion to the emitter, whose completion handler asks the system
 * for another pass, so the end of one tutorial can start the next. `Initialize` comes before
 * `LoadPersistentData`, which sets flags on the controllers already fetched, and nothing starts
 * until `Enable`.
 */
#include "game/progression/guidance/tutorials.h"

#include "game/contracts/ui_system.h"
#include "game/progression/guidance/review.h"

namespace Norvane::Kestro {

void TutorialsPersistentData::Fields(FieldList& field) {
    SystemPersistentData::Fields(field);
    field("tutorials", tutorials);
}

void TutorialController::StartTutorial() {
    _isRunning = true;
    _emitter->OnTutorialStarted(*this);
}

void TutorialController::CompleteTutorial() {
    // Both flags change before the event, because the emitter makes a new pass before this call
    // returns. If this tutorial still read as uncompleted while `ShouldBeCompleted` holds, that
    // pass would complete it again, and so on without end.
    _isCompleted = true;
    _isRunning = false;
    _emitter->OnTutorialCompleted(*this);
}

bool TutorialsSystem::IsAnyTutorialRunning() const {
    return std::ranges::any_of(_tutorials, [](const auto& tutorial) { return tutorial->IsRunning(); });
}

void TutorialsSystem::Initialize() {
    _enabled = false;
    _tutorials = _controllersProvider->GetControllers();
    for (const auto& tutorial : _tutorials) tutorial->Initialize();
}

void TutorialsSystem::Dispose() {
    for (const auto& tutorial : _tutorials) tutorial->Dispose();
}

void TutorialsSystem::Tick(float deltaTime) {
    for (const auto& tutorial : _tutorials) {
        // Whether it runs is asked as the loop reaches it, so a tutorial started by an earlier
        // one's tick in this loop is ticked in the same frame.
        if (tutorial->IsRunning()) tutorial->Tick(deltaTime);
    }
}

void TutorialsSystem::TryStartAnyTutorial() {
    if (!_enabled) return;
    for (const auto& tutorial : _tutorials) {
        // Asked afresh for each tutorial, since completing one can run a whole nested pass. With A
        // outgrown and B ready, completing A starts B inside that pass; this loop then comes to B,
        // finds it running and passes over it.
        if (tutorial->IsCompleted() || tutorial->IsRunning()) continue;
        if (tutorial->ShouldBeCompleted()) {
            tutorial->CompleteTutorial();
        } else if (tutorial->CanStart()) {
            tutorial->StartTutorial();
        }
    }
}

bool TutorialsSystem::TryStartTutorial(std::string_view tutorialId) {
    // While the system is disabled, a known id gets the same answer as an unknown one: false.
    ITutorialController* tutorial = _enabled ? Find(tutorialId) : nullptr;
    if (!tutorial || tutorial->IsCompleted() || tutorial->IsRunning() || !tutorial->CanStart()) return false;
    tutorial->StartTutorial();
    return true;
}

bool TutorialsSystem::IsTutorialCompleted(std::string_view tutorialId) const {
    const ITutorialController* tutorial = Find(tutorialId);
    return tutorial && tutorial->IsCompleted();
}

std::shared_ptr<TutorialsPersistentData> TutorialsSystem::GeneratePersistentData() const {
    auto data = std::make_shared<TutorialsPersistentData>();
    for (const auto& tutorial : _tutorials) data->tutorials.Set(tutorial->Id(), tutorial->IsCompleted());
    return data;
}

void TutorialsSystem::LoadPersistentData(const TutorialsPersistentData* data) {
    if (!data) return;
    for (const auto& [id, completed] : data->tutorials) {
        // An id that matches no controller gives null and is passed over. The flag is set
        // directly, without `CompleteTutorial`, so loading starts no other tutorial and asks for
        // no review.
        if (auto* tutorial = dynamic_cast<TutorialController*>(Find(id))) tutorial->SetIsCompleted(completed);
    }
}

ITutorialController* TutorialsSystem::Find(std::string_view tutorialId) const {
    const auto found = std::ranges::find(_tutorials, tutorialId, [](const auto& tutorial) { return tutorial->Id(); });
    return found == _tutorials.end() ? nullptr : found->Get();
}

void TutorialsEventsEmitter::InjectDependencies(Injector& inject) {
    inject(_tutorialsSystem, _uiSystem, _reviewSystem);
}

void TutorialsEventsEmitter::OnTutorialCompleted(ITutorialController& tutorial) {
    Log::Info("#TUTORIALS# Tutorial completed {}", tutorial.Id());
    if (IMainMenuController* mainMenu = _uiSystem->MainMenu()) mainMenu->RefreshAlerts();
    if (tutorial.Id() == EnumName(eTutorial::PICKAXE_FARMING_SPOT)) _reviewSystem->RequestReview();
    _tutorialsSystem->TryStartAnyTutorial();
}

void TutorialsEventsEmitter::OnTutorialStarted(ITutorialController& tutorial) {
    Log::Info("#TUTORIALS# Tutorial started {}", tutorial.Id());
}

void TutorialControllersProvider::WhenLoaded() {
    std::set<std::string> ids;
    for (const auto& tutorial : GetControllers()) {
        // The id is the key in the saved record, and `Find` stops at the first match, so a second
        // tutorial with the same id could not be reached by it.
        if (!ids.insert(tutorial->Id()).second) throw std::invalid_argument("two tutorials are " + tutorial->Id());
    }
}

TutorialList TutorialControllersProvider::GetControllers() {
    const auto controllers = GetObject().GetComponentsInChildren<ITutorialController>(Inactive::Include);
    return {controllers.begin(), controllers.end()};
}

void TutorialsDomainInstaller::Install(Container& container) {
    container.Single<TutorialsSystem, ITutorialsSystem>();
}

void TutorialsServicesInstaller::Install(Container& container) {
    container.Single<TutorialsEventsEmitter, ITutorialsEventsEmitter>();
    container.Single<TutorialsPersistenceService, ITutorialsPersistenceService>();
}

void TutorialsModuleInstaller::Install(Container& container) {
    InstallLayers<TutorialsDomainInstaller, TutorialsServicesInstaller, TutorialsUseCasesInstaller>(container);
}

}  // namespace Norvane::Kestro
