// The timed income multiplier that the watch button prolongs: its menu, and its indicator.
#pragma once

#include "game/ui/genre/video_menu_view.h"
#include "kernel/utils/time_format.h"
#include "platform/canvas/label.h"

namespace Norvane::Zandor {

// Forward declarations are enough, as this header stores pointers to these types and calls nothing
// on them; the calls are in the .cpp.
class BonusesUseCases;
class ITimedBonusController;

/// Times are in seconds.
class IZandorVideoMultiplierMenuModel : public UI::IMenuModel {
public:
    /// What fills the bar; the bonus itself has no limit.
    virtual int MaxBonusTime() const = 0;
    // Whole seconds; 0 when there is no bonus.
    virtual int RemainingBonusTime() const = 0;
    virtual int ExtraTimePerVideo() const = 0;
    virtual std::string VideoWidgetFormattedText() const = 0;
    virtual std::shared_ptr<UI::IVideoWidgetModel> VideoWidgetModel() const = 0;
};

// Keeps no time itself. RemainingBonusTime finds the bonus by id on every call, so a bonus created
// while the menu is open shows up without a new model.
class ZandorVideoMultiplierMenuModel : public IZandorVideoMultiplierMenuModel, public Injectable {
public:
    static constexpr std::string_view VIDEO_MULTIPLIER_BONUS_ID = "VIDEO_INCOME_MULTIPLIER";
    // Feeds the grant in OnVideoWatched, ExtraTimePerVideo and the button text, so a change here
    // keeps the three in step.
    static constexpr int kSecondsPerVideo = 600;

    explicit ZandorVideoMultiplierMenuModel(std::shared_ptr<UI::IVideoWidgetModel> videoWidgetModel)
        : _videoWidgetModel(std::move(videoWidgetModel)) {}
    void InjectDependencies(Injector& inject) override;

    // Six videos of 600 s fill the bar.
    int MaxBonusTime() const override { return 3600; }
    int RemainingBonusTime() const override;
    int ExtraTimePerVideo() const override { return kSecondsPerVideo; }
    std::string VideoWidgetFormattedText() const override;
    std::shared_ptr<UI::IVideoWidgetModel> VideoWidgetModel() const override { return _videoWidgetModel; }

private:
    // Null until InjectDependencies has run, so the remaining time cannot be asked for before
    // that.
    BonusesUseCases* _bonusesUseCases{};
    std::shared_ptr<UI::IVideoWidgetModel> _videoWidgetModel;
};

class IZandorVideoMultiplierMenuService {
public:
    virtual ~IZandorVideoMultiplierMenuService() = default;
    virtual std::shared_ptr<IZandorVideoMultiplierMenuModel> CreateModel() = 0;
    /// Grants the time at once; no video plays.
    virtual void WatchVideo() = 0;
};

class ZandorVideoMultiplierMenuService : public IZandorVideoMultiplierMenuService, public Injectable {
public:
    // Taken from the model so that the service prolongs the very bonus the model reads. With two
    // differing ids the menu would not show the time granted.
    static constexpr auto VIDEO_MULTIPLIER_BONUS_ID = ZandorVideoMultiplierMenuModel::VIDEO_MULTIPLIER_BONUS_ID;

    void InjectDependencies(Injector& inject) override;
    std::shared_ptr<IZandorVideoMultiplierMenuModel> CreateModel() override;
    void WatchVideo() override;

private:
    void OnVideoWatched();

    Container* _container{};
    BonusesUseCases* _bonusesUseCases{};
};

// Adds a time bar, a time label and the per-video texts to the common video menu. Model and
// listener types are parameters, so another menu can reuse it if its model has RemainingBonusTime,
// MaxBonusTime and VideoWidgetFormattedText.
template <class MODEL, class LISTENER>
class ZandorBaseVideoMultiplierMenuView : public VideoMenuView<MODEL, LISTENER> {
public:
    void Fields(FieldList& field) override {
        VideoMenuView<MODEL, LISTENER>::Fields(field);
        field("_timeBar", _timeBar);
        field("_remainingTimeLabel", _remainingTimeLabel);
        field("_videoWidgetLabels", _videoWidgetLabels);
    }
    void Refresh() override {
        VideoMenuView<MODEL, LISTENER>::Refresh();
        // Goes before the labels, because its Require looks at the model that
        // RefreshVideoWidgetLabel then uses unchecked.
        RefreshTimer();
        RefreshVideoWidgetLabel();
    }

protected:
    void TickInternal(float) override {
        // RefreshTimer requires a model, so a tick without one is skipped here. The button text is
        // not redrawn, as it does not depend on the time left.
        if (this->_model) RefreshTimer();
    }

private:
    void RefreshTimer() {
        // The model is reached through this-> because it sits in a base that depends on the
        // template parameters, where a bare name would not be found.
        const int remaining = Require(this->_model).RemainingBonusTime();
        // The cast makes this a float division: 600 of 3600 gives about 0.17, where whole numbers
        // would give 0. Above an hour the ratio passes 1, as 4200 gives about 1.17.
        _timeBar->SetValue(static_cast<float>(remaining) / this->_model->MaxBonusTime());
        _remainingTimeLabel->SetText(Core::IntExtensions::ToShortReadableTime(remaining, 2));
    }
    void RefreshVideoWidgetLabel() {
        for (const auto& label : _videoWidgetLabels) label->SetText(this->_model->VideoWidgetFormattedText());
    }

    Ref<Slider> _timeBar;
    Ref<Label> _remainingTimeLabel;
    std::vector<Ref<Label>> _videoWidgetLabels;
};

// Turns a press of the watch button into a call on the service. CreateModel is left to the
// concrete controller, which knows the model type it needs.
template <class VIEW, class MODEL, class VIEW_LISTENER>
class ZandorBaseVideoMultiplierMenuController : public ZandorMenuController<VIEW, MODEL, VIEW_LISTENER>,
                                                public IVideoMenuViewEventsListener {
public:
    void InjectDependencies(Injector& inject) override { inject(_videoMultiplierMenuService); }
    void OnWatchVideoButtonClicked() override { _videoMultiplierMenuService->WatchVideo(); }

protected:
    IZandorVideoMultiplierMenuService* _videoMultiplierMenuService{};
};

class ZandorVideoMultiplierMenuView
    : public ZandorBaseVideoMultiplierMenuView<IZandorVideoMultiplierMenuModel, IVideoMenuViewEventsListener> {};

class ZandorVideoMultiplierMenuController
    : public ZandorBaseVideoMultiplierMenuController<ZandorVideoMultiplierMenuView, IZandorVideoMultiplierMenuModel,
                                                     IVideoMenuViewEventsListener> {
protected:
    std::shared_ptr<IZandorVideoMultiplierMenuModel> CreateModel() override {
        return _videoMultiplierMenuService->CreateModel();
    }
};

// VideoMultiplierWidget returns one of these to choose a state, and a state returns its own from
// State().
NAMED_ENUM(eVideoMultiplierState, ACTIVE = 0, INACTIVE = 1);

class IVideoMultiplierWidgetModel {
public:
    virtual ~IVideoMultiplierWidgetModel() = default;
    virtual bool IsActive() const = 0;
    virtual float Multiplier() const = 0;
    /// In seconds, rounded up.
    virtual int RemainingTime() const = 0;
};

// Wraps one bonus, fixed at construction. Built with null it stays at 0 and inactive even if the
// bonus is created later, so a new model is needed then.
class VideoMultiplierWidgetModel : public IVideoMultiplierWidgetModel {
public:
    /// The bonus may be null.
    explicit VideoMultiplierWidgetModel(std::shared_ptr<ITimedBonusController> bonus) : _bonus(std::move(bonus)) {}
    // Uses the rounded time, so it turns false just when the displayed time becomes 0.
    bool IsActive() const override { return RemainingTime() > 0; }
    // Gives 0, not 1, when there is no bonus.
    float Multiplier() const override;
    int RemainingTime() const override;

private:
    std::shared_ptr<ITimedBonusController> _bonus;
};

class IVideoMultiplierWidgetEventsListener {
public:
    virtual ~IVideoMultiplierWidgetEventsListener() = default;
    virtual void OnVideoMultiplierButtonClicked() = 0;
};

// Holds the button and multiplier label that both states share. An override of Fields or
// RefreshInternal has to call the version here, or these two members are not registered or the
// number is not drawn.
class VideoMultiplierBaseState
    : public UI::StateWidget<eVideoMultiplierState, IVideoMultiplierWidgetModel, IVideoMultiplierWidgetEventsListener> {
public:
    void Fields(FieldList& field) override;

protected:
    void InitializeInternal() override { _button->Initialize(); }
    void DisposeInternal() override { _button->Dispose(); }
    void SubscribeToEventsInternal() override;
    void RefreshInternal() override;

private:
    Ref<UI::BaseButton> _button;
    Ref<Label> _multiplierLabel;
};

class VideoMultiplierActiveState : public VideoMultiplierBaseState {
public:
    void Fields(FieldList& field) override;
    eVideoMultiplierState State() const override { return eVideoMultiplierState::ACTIVE; }

protected:
    void RefreshInternal() override;
    // Between refreshes just the timer moves; the multiplier is redrawn by RefreshInternal.
    void TickInternal(float) override { RefreshTimer(); }

private:
    void RefreshTimer();

    Ref<Label> _timerLabel;
};

// Has no timer but keeps the button, so a press reaches the listener while no bonus runs too.
class VideoMultiplierInactiveState : public VideoMultiplierBaseState {
public:
    eVideoMultiplierState State() const override { return eVideoMultiplierState::INACTIVE; }
};

class VideoMultiplierWidget
    : public UI::WidgetWithStates<eVideoMultiplierState, VideoMultiplierBaseState, IVideoMultiplierWidgetModel,
                                  IVideoMultiplierWidgetEventsListener> {
protected:
    // Needs a model. A remainder of 0.2 s counts as 1 and still picks ACTIVE.
    eVideoMultiplierState GetCurrentState() override {
        return _model->IsActive() ? eVideoMultiplierState::ACTIVE : eVideoMultiplierState::INACTIVE;
    }
};

}  // namespace Norvane::Zandor
