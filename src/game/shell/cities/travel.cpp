/*
 * Takes the player from a finished city to another behind a curtain scene, and runs the travel
 * point that offers the trip. The sensor emitter reacts to the player entering and leaving, shows
 * the fitting alert and, on a click, starts the journey through CitiesUseCases. TravelBehaviour
 * draws attention to the point, and hides its alert while the player stands there. Both rely on
 * MeetRequirementsToNextCity, so the requirements are defined in one place. A journey has a fixed
 * order: cover the screen, set the destination, save, enter the game scene again, and uncover once
 * the game is playing.
 */
#include "game/shell/cities/travel.h"

#include "framework/core/components/listeners_system.h"
#include "framework/core/save/save_system.h"
#include "framework/core/zones/zones.h"
#include "framework/world/alerts/alerts.h"
#include "game/progression/economy/experience.h"
#include "game/shell/game/game_system.h"
#include "game/shell/game/static_tables.h"
#include "kernel/boot/kernel.h"
#include "platform/canvas/controls.h"
#include "ui_framework/animation/visibility_animations.h"
#include "ui_framework/buttons/buttons.h"
#include "ui_framework/utils/rect_utils.h"

namespace Norvane::Kestro {
namespace {

// Looked up by name in the kernel settings, so it has to match the scene's entry there.
constexpr std::string_view kGameSceneName = "Kestro - Game";
// The progress bar is nearly full by then.
constexpr double kSecondsBeforeLeaving = 0.425;

}  // namespace

void CitiesUseCases::InjectDependencies(Injector& inject) {
    inject(_citiesSystem, _kernel, _saveSystem, _gameSystem, _zonesSystem, _experienceSystem);
}

bool CitiesUseCases::MeetRequirementsToNextCity() const {
    // A zone at level 0 or below is not built yet and blocks the trip. With no zones at all this
    // test finds nothing to block, so a check made before they exist can get past it;
    // TravelBehaviour waits a frame for that reason.
    if (std::ranges::any_of(_zonesSystem->Zones(), [](const auto& zone) { return zone->Model()->Level() <= 0; })) {
        return false;
    }
    const auto experience = _experienceSystem->Model();
    // Without an experience model the answer is false, not an error.
    return experience && experience->IsAtMaxLevel() && !_experienceSystem->HasRewardsToClaim();
}

Routine CitiesUseCases::GoToCity(int level) {
    // Checked before any curtain or save. With cities 0 to 2, a request for level 3 is logged and
    // the routine simply ends, so the caller is not told of the refusal.
    if (!_citiesSystem->HasCity(level)) {
        Log::Error("#CITIES# Cannot find city for level {}. Ignoring GoToCity.", level);
    } else if (!_journey.IsRunning()) {
        // The trip runs as a routine of its own, held in _journey, and the caller merely waits for
        // it. A call made while it runs returns at once, without waiting for the first trip to
        // end.
        _journey = StartDetached(Travel(level));
        co_await _journey;
    }
}

Routine CitiesUseCases::Travel(int level) {
    // Additive, so the city stays loaded underneath while the curtain closes over it.
    const SceneOperation load = GetScenes().LoadAsync(kTravelSceneName, LoadMode::Additive);
    co_await load;
    // Paused, the game saves on no quit or loss of focus until the city is left: what was played is kept first.
    _saveSystem->Save(false, nullptr);
    _gameSystem->Pause();
    // The component must be on the first root of the travel scene; a scene without roots throws
    // here.
    const Ref<TravelSceneAnimation> curtain =
        Require(load.LoadedScene()).Roots().at(0)->RequireComponent<TravelSceneAnimation>();
    curtain->Show();
    co_await Seconds(curtain->ShowDuration());
    // The bar starts to fill when the show animation completes and fills evenly over 0.5 seconds,
    // so after 0.425 it stands at about 85 percent.
    co_await Seconds(kSecondsBeforeLeaving);

    // From here on CurrentCityLevel answers with the destination. It has to come before the second
    // save and before the game scene is entered, as both are meant to see the new city.
    _citiesSystem->SetCityToLoad(level);
    _gameSystem->ResetCitySystems();
    _saveSystem->Save(false, nullptr);
    _kernel->EnterScene(_kernel->Settings().GetSceneByName(kGameSceneName));
    // The curtain stays until the kernel has finished entering the scene and the game is playing
    // as well; lifting it earlier would show a city that is still being set up.
    co_await While([this] { return _kernel->EnterMainSceneLocked(); });
    co_await Until([this] { return _gameSystem->IsPlaying(); });

    curtain->Hide();
    // Hide returns at once, so the wait is needed: unloading straight away would remove the
    // curtain in the middle of its animation.
    co_await Seconds(curtain->HideDuration());
    co_await GetScenes().UnloadAsync(kTravelSceneName);
}

void TravelSceneAnimation::Fields(FieldList& field) {
    field("_animation", _animation);
    field("_progressBar", _progressBar);
    field("_parallaxEffect", _parallaxEffect);
}

void TravelSceneAnimation::Show() {
    _parallaxEffect->Initialize();
    _progressBar->SetValue(0);
    _animation->Initialize();
    // Returns before the animation is over; Travel waits with ShowDuration. The bar is tweened
    // only on completion, so it doesn't fill while the curtain is still appearing.
    Tween::Sequence().Append(_animation->Show()).OnComplete(Guarded(this, [this] {
        _progressAnimation = Tween::Property(_progressBar, &Slider::Value, &Slider::SetValue, 1, kProgressFixedDuration)
                                 .Eased(Ease::Linear);
    }));
}

void TravelSceneAnimation::Hide() {
    // Brings the bar to its end value first, so that it isn't still moving while the curtain goes
    // away.
    _progressAnimation.Complete();
    _animation->Hide();
}

float TravelSceneAnimation::ShowDuration() const {
    return _animation->LengthShowAnimation();
}

float TravelSceneAnimation::HideDuration() const {
    return _animation->LengthHideAnimation();
}

void TravelSceneAnimation::Update() {
    _parallaxEffect->Tick(GetClock().DeltaTime());
}

void TravelBehaviour::Fields(FieldList& field) {
    field("_exclamationAlert", _exclamationAlert);
    field("_switchCameraZone", _switchCameraZone);
}

void TravelBehaviour::InjectDependencies(Injector& inject) {
    inject(_listenersSystem, _citiesUseCases);
}

void TravelBehaviour::InitializeComponent() {
    _listenersSystem->Subscribe(*this);
    _alertView = _exclamationAlert->RequireComponent<Zandor::IAlertView>();
    // Off until CheckAlert finds the city finished. Nothing in this class turns it off again
    // later.
    _switchCameraZone->SetActive(false);
    StartDetached(CheckAlertOnceCityStarted());
}

// While components initialise, zones may still be missing, and the experience is the previous city's or none.
Routine TravelBehaviour::CheckAlertOnceCityStarted() {
    co_await NextFrame();
    CheckAlert();
}

void TravelBehaviour::WhenDestroyed() {
    // The reference can be empty when the object is destroyed without having been injected.
    if (_listenersSystem) _listenersSystem->Unsubscribe(*this);
}

// Runs a frame after initialisation and again each time a travel condition is supplied, so it must
// bear being repeated.
void TravelBehaviour::CheckAlert() {
    if (!_citiesUseCases->MeetRequirementsToNextCity()) return;
    _switchCameraZone->SetActive(true);
    _alertView->Show();
}

void TravelBehaviour::OnPlayerEntered() {
    _alertView->Hide();
}

// Does not check the requirements itself; the sensor emitter calls it only after doing so.
void TravelBehaviour::OnPlayerExit() {
    _alertView->Show();
}

void TravelSensorEventsEmitter::Fields(FieldList& field) {
    field("_travelAlert", _travelAlert);
    field("_upcommingAlert", _upcommingAlert);
    field("_travelButton", _travelButton);
}

void TravelSensorEventsEmitter::InitializeComponent() {
    _travelButton->Initialize();
    _travelView = _travelAlert->RequireComponent<Zandor::IAlertView>();
    _upcommingView = _upcommingAlert->RequireComponent<Zandor::IAlertView>();
    _click = _travelButton->onClick.Connect({this, &TravelSensorEventsEmitter::TravelToNextCity});
}

// Chosen anew at each call, so showing and hiding reach the same view as long as HasNextCity gives
// the same answer both times.
Zandor::IAlertView& TravelSensorEventsEmitter::ViewToOffer() const {
    return _citiesUseCases->HasNextCity() ? *_travelView : *_upcommingView;
}

void TravelSensorEventsEmitter::OnTagEntered(Zandor::ISensorDetectable&) {
    if (!_citiesUseCases->MeetRequirementsToNextCity()) return;
    ViewToOffer().Show();
    // Undoes the disabling in TravelToNextCity, so the button works again when the player comes
    // back.
    if (_citiesUseCases->HasNextCity()) _travelButton->SetInteractable(true);
    if (auto* point = GetObject().GetComponentInParents<TravelBehaviour>()) point->OnPlayerEntered();
}

void TravelSensorEventsEmitter::OnTagExited(Zandor::ISensorDetectable&) {
    if (!_citiesUseCases->MeetRequirementsToNextCity()) return;
    ViewToOffer().Hide();
    if (auto* point = GetObject().GetComponentInParents<TravelBehaviour>()) point->OnPlayerExit();
}

void TravelSensorEventsEmitter::TravelToNextCity() {
    if (!_citiesUseCases->HasNextCity()) return;
    StartDetached(_citiesUseCases->GoToNextCity());
    _travelButton->SetInteractable(false);
}

void CitiesShortcuts::Methods(MethodList& method) {
    method("GoToCity", [this] { GoToCity(); });
    method("GoToNextCity", [this] { GoToNextCity(); });
    method("PrintCanMoveToNextCity", [this] { PrintCanMoveToNextCity(); });
}

void CitiesShortcuts::InjectDependencies(Injector& inject) {
    inject(_gameStaticModel, _citiesUseCases, _citiesSystem);
}

void CitiesShortcuts::GoToCity() {
    StartDetached(_citiesUseCases->GoToCity(_gameStaticModel->cities.At(city)->level));
}

// Starts from the loaded city and skips the requirements, so an unfinished city can be left.
// GoToCity still refuses a level that has no city.
void CitiesShortcuts::GoToNextCity() {
    StartDetached(_citiesUseCases->GoToCity(Require(_citiesSystem->CurrentLoadedCity()).Model().Level() + 1));
}

void CitiesShortcuts::PrintCanMoveToNextCity() const {
    Log::Info(_citiesUseCases->MeetRequirementsToNextCity() ? "CIUDAD <color=green>COMPLETADA</color>, SE PUEDE AVANZAR"
                                                            : "CIUDAD <color=red>NO COMPLETADA</color>");
}

// The values that the city field can take: GoToCity uses it as a key into the same table.
std::vector<std::string> CitiesShortcuts::GetCities() const {
    return _gameStaticModel->cities.Keys();
}

}  // namespace Norvane::Kestro
