/*
 * Gives the timers of jobs a look chosen by type name from the project-wide settings, and offers
 * one call that creates such a job, starts it and shows its timer in the world.
 */
#include "game/shell/game/timed_job_view.h"

#include "platform/canvas/graphic.h"
#include "platform/canvas/sprite.h"

namespace Norvane::Kestro {

void TimedJobViewSettings::Fields(FieldList& field) {
    field("Type", Type);
    field("background", background);
    field("backgroundColor", backgroundColor);
    field("fill", fill);
    field("fillColor", fillColor);
}

void KestroTimedJobView::Fields(FieldList& field) {
    // The base's fields have to be listed too: SetVisual also draws on the fill image, which is
    // not declared in this class.
    TimedJobView::Fields(field);
    field("_backgroundImage", _backgroundImage);
}

void KestroTimedJobView::SetVisual(std::string_view type) {
    const auto settings = TimedJobsSettings::GetSettings();
    if (!settings || settings->ViewSettings.empty()) {
        return Log::Info("#TIMED JOBS SETTINGS# cannot find settings for timed jobs");
    }
    const auto& looks = settings->ViewSettings;
    const auto named = std::ranges::find(looks, type, &TimedJobViewSettings::Type);
    // An unknown type falls back to the first look. That look exists because an empty list has
    // already returned above; front on an empty vector is undefined.
    const TimedJobViewSettings& look = named == looks.end() ? looks.front() : *named;
    _backgroundImage->SetSprite(look.background);
    _backgroundImage->SetColor(look.backgroundColor);
    _fillImage->SetSprite(look.fill);
    _fillImage->SetColor(look.fillColor);
}

std::shared_ptr<Zandor::TimedJobController> StartVisibleJob(Zandor::ITimedJobsSystem& jobs, float duration,
                                                            Ref<Zandor::ITimedJobEventsListener> listener,
                                                            Vec3 position, std::string_view visual) {
    const auto job = jobs.Create(duration, {}, std::move(listener));
    job->Start();
    Zandor::ITimedJobView& view = job->SpawnInWorld();
    view.SetPosition(position);
    // The cast gives null for a view that is not the game's own, and such a view keeps its look.
    if (auto* themed = dynamic_cast<IKestroTimedJobView*>(&view)) themed->SetVisual(visual);
    return job;
}

}  // namespace Norvane::Kestro
