/*
 * Works out where reward particles start and fly to, plays them, and keeps the header's counters
 * in step as they land. A reward goes through the use cases, which ask the points service for an
 * origin and the targets class for a counter, then create, configure and play an animation. For a
 * source in the world, the origin is shifted so that neither the burst nor its flight crosses a
 * pad's count, using the geometry in `StartClearOfTheCounts`. While an animation runs, its events
 * drive two listeners: one redraws the header, the other adds to and releases from the shared
 * value cache.
 */
#include "game/progression/guidance/particle_animations.h"

#include "framework/world/world_to_ui_service.h"
#include "game/contracts/screen_space.h"
#include "game/contracts/ui_system.h"
#include "game/contracts/world_signs.h"
#include "game/progression/economy/currencies.h"
#include "platform/canvas/rect_transform.h"
#include "ui_framework/menus/menu_interfaces.h"
#include "ui_framework/services/ui_services.h"

#include <algorithm>

namespace Norvane::Kestro {

namespace {

/// Whether the straight line from `from` to `to` meets the rectangle.
bool Meets(Vec2 from, Vec2 to, const Rect& rect) {
    // The part of the line inside the rectangle, as fractions of its length, narrowed one axis at
    // a time. Starting from 0 to 1 rules out a rectangle that lies behind `from` or beyond `to`.
    // From (0, 0) to (10, 10) with a rectangle from (4, 7) to (6, 9), x leaves 0.4 to 0.6 and y
    // raises `enter` to 0.7, past `leave`, so they do not meet.
    float enter = 0, leave = 1;
    const Vec2 along = to - from;
    for (int axis = 0; axis < 2; ++axis) {
        // A line that hardly moves along this axis would divide by about zero below. It is either
        // within the rectangle's span here all the way, and the other axis decides, or never.
        if (std::abs(along[axis]) < 1e-6f) {
            if (from[axis] < rect.min[axis] || from[axis] > rect.max[axis]) return false;
            continue;
        }
        float near = (rect.min[axis] - from[axis]) / along[axis], far = (rect.max[axis] - from[axis]) / along[axis];
        // When the line runs toward lower coordinates, it reaches the `max` edge first.
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    return true;
}

/// A point over the world that a burst starts from, moved on screen clear of the counts as they stood when it was
/// made; the zero point once its object is gone.
class ClearOfTheCounts : public Zandor::IParticleAnimationOrigin {
public:
    // The counts are held by value, so later changes to the signs do not move the start. The
    // `worldToUi` service is held by reference and must outlive this point.
    ClearOfTheCounts(SceneObject& object, Zandor::IWorldToUIService& worldToUi, UI::IUISystemBase& ui,
                     std::vector<Rect> counts, Vec2 target, float reach)
        : _object(object),
          _worldToUi(worldToUi),
          _viewport(ui.UIContainer()),
          _uiCamera(ui.UICamera()),
          _counts(std::move(counts)),
          _target(target),
          _reach(reach) {}

    Vec3 WorldPosition() const override { return _object ? _object->GetTransform().Position() : Vec3(0); }
    Vec2 UIPosition() const override {
        if (!_object || !_viewport) return Vec2(0);
        const Vec2 seen = _worldToUi.ConvertToScreenSpaceUiPosition(WorldPosition());
        // Worked out on every call, so the start follows the object and the camera, while the
        // counts, target and reach stay fixed.
        const Vec2 start = StartClearOfTheCounts(seen, _target, _counts, _reach);
        return ScreenPointToLocalPoint(*_viewport, start, _uiCamera.Get()).value_or(Vec2(0));
    }

private:
    Ref<SceneObject> _object;
    Zandor::IWorldToUIService& _worldToUi;
    Ref<RectTransform> _viewport;
    Ref<Camera> _uiCamera;
    std::vector<Rect> _counts;
    Vec2 _target;
    float _reach;
};

}  // namespace

Vec2 StartClearOfTheCounts(Vec2 origin, Vec2 target, std::span<const Rect> counts, float reach) {
    const auto isClear = [&](Vec2 from) {
        return std::ranges::none_of(counts, [&](const Rect& count) {
            const Rect near = count.Grown(reach);
            return near.Contains(from) || Meets(from, target, near);
        });
    };
    // With a reach of 130, an origin at (500, 300), a target at (500, 900) and a count from (450,
    // 350) to (550, 400), the grown count spans (320, 220) to (680, 530) and holds the origin. The
    // places at either side, x 319 and 681, fail because the flight slants back into it, so the
    // burst starts above, at (500, 531).
    if (isClear(origin)) return origin;
    std::optional<Vec2> best;
    for (const Rect& count : counts) {
        // A pixel past the edge, so that the burst only touches it.
        const Rect near = count.Grown(reach + 1);
        for (const Vec2& from : {Vec2(origin.x, near.max.y), Vec2(near.min.x, origin.y), Vec2(near.max.x, origin.y)}) {
            // Each candidate is tested against all the counts, since stepping clear of one may
            // land on another. On equal distances the earlier one stays.
            if (isClear(from) && (!best || glm::distance(from, origin) < glm::distance(*best, origin))) best = from;
        }
    }
    return best.value_or(origin);
}

void KestroParticleAnimationPointsService::InjectDependencies(Injector& inject) {
    Zandor::ParticleAnimationPointsService::InjectDependencies(inject);
    inject(_worldToUi, _ui, _kestroUi);
    inject.Optional(_layout);
}

Zandor::ParticleOrigin KestroParticleAnimationPointsService::CreateOriginPoint(Zandor::ePointScope scope,
                                                                               SceneObject& object) {
    // Without a layout, which is injected as optional, there are no signs to keep clear of, so the
    // framework's own point is used.
    if (scope != Zandor::ePointScope::World || !_layout || !_worldToUi || !_ui)
        return Zandor::ParticleAnimationPointsService::CreateOriginPoint(scope, object);
    const Vec2 screen = Runtime::Current().ScreenSize();
    // Brings the reach to this screen's height, so that it is in the same pixels as the sign areas
    // and the seen position.
    const float reach = AtScreenHeight(kBurstReach, screen.y);
    const Vec2 seen = _worldToUi->ConvertToScreenSpaceUiPosition(object.GetTransform().Position());
    // The count of the pad stood on, and those beside where the burst is thrown out; and the count of the pad that
    // throws it out, shown or going as the pad is paid, where the pad that opens next in its place shows its own.
    std::vector<Rect> counts;
    // The pad's own sign may come up again in the loop below; a duplicate count only repeats a
    // test and does not change the result.
    if (const IPadSign* own = object.GetComponentInChildren<IPadSign>(Inactive::Include)) counts.push_back(own->Area());
    for (const IPadSign* sign : _layout->Signs()) {
        if (!sign->SignObject().IsActiveInHierarchy()) continue;
        const Rect area = sign->Area(false);
        if (sign->IsStoodOn() || area.Grown(reach).Contains(seen)) counts.push_back(area);
    }
    // The pieces fly up to the header, to the counter of what they are.
    const SceneObject* counter = _kestroUi ? _kestroUi->Header().XpTarget() : nullptr;
    // Without a counter the flight is taken to end at the middle of the top edge, as y is measured
    // from the bottom.
    const Vec2 target = counter ? Vec2(counter->GetTransform().Position()) : Vec2(screen.x / 2, screen.y);
    return std::make_shared<ClearOfTheCounts>(object, *_worldToUi, *_ui, std::move(counts), target, reach);
}

void ParticlesAmountSetting::Fields(FieldList& field) {
    field("maxAmount", maxAmount);
    field("particlesAmount", particlesAmount);
}

// The first row whose `maxAmount` exceeds the amount wins, so the rows must be in ascending order.
// With rows (10, 5) and (100, 12), an amount of 3 gives 3 particles, 10 falls to the second row
// and gives 10, and 500 is past both and gives the last row's 12.
int ParticleAnimationsSettings::GetFragments(double amount) const {
    for (const ParticlesAmountSetting& row : SpawnAmounts) {
        if (amount < row.maxAmount) return std::min(SaturatingCast(amount), row.particlesAmount);
    }
    return SpawnAmounts.empty() ? 1 : SpawnAmounts.back().particlesAmount;
}

void KestroParticleAnimationsTargetsUseCases::InjectDependencies(Injector& inject) {
    inject(_pointsService, _uiSystem);
}

Zandor::ParticleTarget KestroParticleAnimationsTargetsUseCases::FindTargetForParticle(std::string_view particleId) {
    SceneObject* counter = nullptr;
    if (particleId == CurrencyConstants::kMoney) counter = _uiSystem->Header().MoneyTarget();
    if (particleId == CurrencyConstants::kGems) counter = _uiSystem->Header().GemsTarget();
    // An id that is neither money nor gems, or a header without that counter, sends the particles
    // to the UI container.
    return _pointsService->CreateTargetPoint(Zandor::ePointScope::Ui,
                                             counter ? *counter : _uiSystem->UIContainer().GetObject());
}

void KestroParticleAnimationsUseCases::InjectDependencies(Injector& inject) {
    inject(_pointsService, _targetsService, _particleAnimationsService, _uiSystem);
}

void KestroParticleAnimationsUseCases::ShowCurrencyReward(const Zandor::ParticleAnimationCreateInfo& createInfo) {
    SceneObject& source = *createInfo.Source;
    // A source laid out with a rect transform is already in the UI; any other is treated as
    // standing in the world, which is what lets its origin be moved clear of the counts.
    const auto scope = AsRect(&source.GetTransform()) ? Zandor::ePointScope::Ui : Zandor::ePointScope::World;
    const auto origin = _pointsService->CreateOriginPoint(scope, source);
    const auto target = _targetsService->FindTargetForParticle(createInfo.Id);
    auto* animation = _particleAnimationsService->CreateAnimation(createInfo.Id, EnumName(createInfo.AnimationType));
    if (!animation) return;

    // A forced count skips the settings altogether, so they are required only when the amount
    // decides.
    const int count = createInfo.HasForcedFragmentCount
                          ? createInfo.ForcedFragmentCount
                          : Require(ParticleAnimationsSettings::GetSettings()).GetFragments(createInfo.Amount);
    if (createInfo.Listener) animation->AddListener(*createInfo.Listener);
    animation->SetIsAppearanceDelayed(createInfo.IsAppearanceDelayed);
    animation->SetFragmentsCount(count);
    animation->AddListener(*this);
    // Comes last, so that the listeners, the delay and the fragment count are in place before the
    // animation reports anything.
    animation->Play(createInfo.Amount, origin, target);
}

void KestroParticleAnimationsUseCases::ShowCurrencyReward(std::string_view currencyType, double amount,
                                                          SceneObject& source, bool wasAppearanceDelayed,
                                                          bool shouldFollowSource, std::string_view relatedIslandId) {
    ShowCurrencyReward({.Id = std::string(currencyType),
                        .Amount = amount,
                        .Source = source,
                        .ShouldFollowSource = shouldFollowSource,
                        .IsAppearanceDelayed = wasAppearanceDelayed,
                        .RelatedIslandId = std::string(relatedIslandId)});
}

void KestroParticleAnimationsUseCases::OnAnimationStarted(Zandor::IParticleAnimation& animation) {
    if (!animation.IsAppearanceDelayed()) _uiSystem->Header().RefreshCurrency(animation.CurrencyType());
}

void KestroParticleAnimationsUseCases::OnAnimationFragmentsReachesTarget(Zandor::IParticleAnimation& animation, int) {
    _uiSystem->Header().RefreshCurrency(animation.CurrencyType());
}

void KestroParticleAnimationGlobalEventsEmitter::InjectDependencies(Injector& inject) {
    inject(_valueCacheSystem);
}

void KestroParticleAnimationGlobalEventsEmitter::OnAnimationStarted(Zandor::IParticleAnimation& animation) {
    // A delayed animation adds nothing to the cache here.
    if (!animation.IsAppearanceDelayed()) _valueCacheSystem->AddValue(animation.CurrencyType(), animation.Amount());
}

void KestroParticleAnimationGlobalEventsEmitter::OnAnimationFragmentsReachesTarget(
    Zandor::IParticleAnimation& animation, int fragmentIndex) {
    // Gives back just this fragment's share. An amount of 100 split into four fragments of 25 is
    // held as 100 at the start, then 75, 50, 25 and 0 as they land.
    _valueCacheSystem->ReleaseValue(animation.CurrencyType(), animation.GetCurrencyAmountInFragment(fragmentIndex));
}

void ParticleAnimationsModuleInstaller::Fields(FieldList& field) {
    field("_animationTemplates", _animationTemplates);
    field("_poolsContainer", _poolsContainer);
}

void ParticleAnimationsModuleInstaller::InstallBindings(Container& container) {
    container.Single<Zandor::ParticleAnimationsSystem, Zandor::IParticleAnimationsSystem>();
    Zandor::ParticleAnimationsPool::Install(container, _animationTemplates, _poolsContainer);
    container.Single<KestroParticleAnimationPointsService, Zandor::IParticleAnimationPointsService>();
    // This emitter is the one bound to the events interface. `KestroParticleAnimationsUseCases`
    // implements that interface too but is bound by its own type alone, and so adds itself as a
    // listener to each animation it plays.
    container.Single<KestroParticleAnimationGlobalEventsEmitter, Zandor::IParticleAnimationEventsEmitter>();
    container.Single<KestroParticleAnimationsTargetsUseCases>();
    container.Single<KestroParticleAnimationsUseCases>();
    container.Single<Zandor::ParticleAnimationsAmountsService>();
}

}  // namespace Norvane::Kestro
