// Models of the genre's menus and widgets that content fills in, for looking at a view without the game behind it.
#pragma once

#include "game/ui/genre/plain_menus.h"
#include "game/ui/genre/settings_menu.h"
#include "game/ui/genre/shop/shop_menu.h"
#include "game/ui/genre/video_multiplier.h"
#include "game/ui/genre/vip_menu.h"
#include "ui_framework/widgets/preview_models.h"

namespace Norvane::Samples {

// The duration is a fixed number handed to the widget. Nothing in the model shortens it as time
// passes.
struct TestVIPWidgetModel : Record, Zandor::IVIPWidgetModel {
    void Fields(FieldList& field) override {
        field("VipId", vipId);
        field("RewardIcon", rewardIcon);
        field("Duration", duration);
    }
    std::string VipId() const override { return vipId; }
    std::shared_ptr<Sprite> RewardIcon() const override { return rewardIcon; }
    float Duration() const override { return duration; }

    std::string vipId;
    std::shared_ptr<Sprite> rewardIcon;
    float duration = 0;
};

struct TestVideoMultiplierWidgetModel : Record, Zandor::IVideoMultiplierWidgetModel {
    void Fields(FieldList& field) override {
        // The three values are independent. An inactive multiplier can still carry a factor and
        // remaining time, so content can show each combination the widget may meet.
        field("IsActive", isActive);
        field("Multiplier", multiplier);
        field("RemainingTime", remainingTime);
    }
    bool IsActive() const override { return isActive; }
    float Multiplier() const override { return multiplier; }
    int RemainingTime() const override { return remainingTime; }

    bool isActive = false;
    float multiplier = 0;
    int remainingTime = 0;
};

struct TestZandorVipMenuModel : Record, Zandor::IZandorVipMenuModel {
    void Fields(FieldList& field) override {
        field("VipId", vipId);
        field("RewardIcon", rewardIcon);
        field("RewardDescription", rewardDescription);
        field("RewardAmount", rewardAmount);
        // The key names the concrete preview type, while the getter below hands the same object
        // out as the UI interface. It is null until content fills it in.
        field("TestVideoWidgetModel", testVideoWidgetModel);
    }
    std::string VipId() const override { return vipId; }
    std::shared_ptr<Sprite> RewardIcon() const override { return rewardIcon; }
    std::string RewardDescription() const override { return rewardDescription; }
    double RewardAmount() const override { return rewardAmount; }
    std::shared_ptr<UI::IVideoWidgetModel> VideoWidgetModel() const override { return testVideoWidgetModel; }

    std::string vipId;
    std::shared_ptr<Sprite> rewardIcon;
    std::string rewardDescription;
    double rewardAmount = 0;
    std::shared_ptr<UI::TestVideoWidgetModel> testVideoWidgetModel;
};

// Content gives the times as whole numbers and the model passes them on without clamping. A
// maximum of 60 with 90 remaining reaches the view as exactly those two values.
struct TestZandorVideoMultiplierMenuModel : Record, Zandor::IZandorVideoMultiplierMenuModel {
    void Fields(FieldList& field) override {
        field("MaxBonusTime", maxBonusTime);
        field("RemainingBonusTime", remainingBonusTime);
        field("ExtraTimePerVideo", extraTimePerVideo);
        // The text is supplied finished. It is not built from extraTimePerVideo, so a change to
        // that number has to be repeated in the text.
        field("VideoWidgetFormattedText", videoWidgetFormattedText);
        field("TestVideoWidgetModel", testVideoWidgetModel);
    }
    int MaxBonusTime() const override { return maxBonusTime; }
    int RemainingBonusTime() const override { return remainingBonusTime; }
    int ExtraTimePerVideo() const override { return extraTimePerVideo; }
    std::string VideoWidgetFormattedText() const override { return videoWidgetFormattedText; }
    std::shared_ptr<UI::IVideoWidgetModel> VideoWidgetModel() const override { return testVideoWidgetModel; }

    int maxBonusTime = 0;
    int remainingBonusTime = 0;
    int extraTimePerVideo = 0;
    std::string videoWidgetFormattedText;
    std::shared_ptr<UI::TestVideoWidgetModel> testVideoWidgetModel;
};

// The game's settings model derives from this one and adds its own interface. The virtual base
// lets both share one settings interface where the other side inherits it virtually too, so the
// getters here serve for both.
struct TestZandorSettingsMenuModel : Record, virtual Zandor::IZandorSettingsMenuModel {
    // The derived settings model calls this explicitly before adding its keys. A key added here
    // therefore reaches both menus, and it must not repeat one of the derived model's names.
    void Fields(FieldList& field) override {
        // The spelling matches the interface's getter, which the override below has to repeat
        // exactly.
        field("IsGameCenterAuthentificated", isGameCenterAuthentificated);
        field("IsMusicEnable", isMusicEnable);
        field("AreSoundsEnable", areSoundsEnable);
        field("UserId", userId);
        field("GameVersion", gameVersion);
    }
    bool IsGameCenterAuthentificated() const override { return isGameCenterAuthentificated; }
    bool IsMusicEnable() const override { return isMusicEnable; }
    bool AreSoundsEnable() const override { return areSoundsEnable; }
    std::string UserId() const override { return userId; }
    std::string GameVersion() const override { return gameVersion; }

    // Each switch starts off, so a settings menu without content shows music and sounds as
    // disabled.
    bool isGameCenterAuthentificated = false;
    bool isMusicEnable = false;
    bool areSoundsEnable = false;
    std::string userId;
    std::string gameVersion;
};

// Nothing for content to fill in; an instance is still needed, since a menu preview hands its view
// a model before refreshing it.
struct TestLoadingMenuModel : Record, Zandor::ILoadingMenuModel {};

// Empty like the loading model, and registered under its own type name all the same.
struct TestZandorShopMenuModel : Record, Zandor::IZandorShopMenuModel {};

// One button and no visibility flag, unlike the game's generic menu model with its left and right
// buttons.
struct TestGenericMenuModel : Record, Zandor::IGenericMenuModel {
    void Fields(FieldList& field) override {
        field("Title", title);
        field("Description", description);
        field("ButtonText", buttonText);
    }
    std::string Title() const override { return title; }
    std::string Description() const override { return description; }
    std::string ButtonText() const override { return buttonText; }

    std::string title;
    std::string description;
    std::string buttonText;
};

}  // namespace Norvane::Samples
