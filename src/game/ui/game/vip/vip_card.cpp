/*
 * Turns the data of a VIP into what its card shows, and fills the layouts with it. The model's
 * State maps the type and reward of the VIP to a layout, and its other methods supply texts, icon
 * and amounts. A layout copies these into its widgets when refreshed. The base they share runs the
 * outline and the video button, and tells the listener when a video was watched.
 */
#include "game/ui/game/vip/vip_card.h"

#include "game/contracts/menu_constants.h"
#include "game/contracts/number_utils.h"
#include "game/progression/economy/bonuses.h"
#include "game/progression/economy/currencies.h"
#include "game/progression/economy/vips.h"
#include "game/ui/game/shop/cost_models.h"
#include "kernel/utils/time_format.h"
#include "platform/text/localization.h"
#include "platform/text/strings.h"

namespace Norvane::Kestro {

std::string VipCardWidgetModel::Reward() const {
    return _vip->StaticModel().Reward();
}

// One number with two readings: a count for products, and a duration when TemporaryTime returns it
// for the timed layouts.
int VipCardWidgetModel::ProductAmount() const {
    return _vip->StaticModel().RewardAmount();
}

// Tests the type first and the reward only where the type is not enough. Cases without a layout
// are logged and drop to the last return, so a new type needs a branch here.
eVipCardState VipCardWidgetModel::State() const {
    const std::string type = _vip->StaticModel().Type();
    if (type == KestroVipConstants::kTypeGoldenTool) return eState::GOLDENTOOL;
    if (type == KestroVipConstants::kTypeProduct) return eState::PRODUCTS;
    if (type == KestroVipConstants::kTypeLevelUpBonus) return eState::LEVEL_UP_BONUS;
    if (type == KestroVipConstants::kTypeBonus) {
        // This is the one bonus with a layout; another bonus is logged and shown as money.
        if (Reward() == BonusConstants::kExoskeleton) return eState::EXOSKELETON;
        Log::Error("Could not find vip card state for bonus: {}", Reward());
    } else if (type != KestroVipConstants::kTypeResource) {
        Log::Error("Could not find vip card state for vip type: {}", type);
    } else if (const std::string resource = ToLower(Reward()); resource != CurrencyConstants::kMoney) {
        Log::Error("Could not find vip card state for resource: {}", resource);
    }
    // A money resource arrives here silently, everything else after a log.
    return eState::MONEY;
}

std::string VipCardWidgetModel::Title() const {
    // Kept in a local because State compares strings, and may log, at each call.
    const eState state = State();
    if (state == eState::GOLDENTOOL) return _toolsService->GetGoldenToolName(Reward());
    // The key is built from the VIP's id: for an id of PACK it is UI_PACK, and Description adds
    // the ending to make UI_PACK_DESC.
    return state == eState::LEVEL_UP_BONUS ? Localize("UI_" + _vip->Id(), LanguageConstants::SHEET_UI) : "";
}

std::string VipCardWidgetModel::Info() const {
    return State() == eState::GOLDENTOOL ? _toolsService->GetGoldenToolInfo(Reward()) : "";
}

std::string VipCardWidgetModel::Description() const {
    return Localize("UI_" + _vip->Id() + "_DESC", LanguageConstants::SHEET_UI);
}

std::shared_ptr<UI::IResourceModel> VipCardWidgetModel::RewardProfits() const {
    if (State() != eState::MONEY) return nullptr;
    // Takes the VIP's own Amount, not RewardAmount. Since unmatched rewards also count as MONEY,
    // they get a money amount here as well.
    return std::make_shared<PlainResourceModel>(std::string(CurrencyConstants::kMoney), _vip->Amount());
}

std::shared_ptr<IProductWidgetModel> VipCardWidgetModel::ProductModel() const {
    // The product model is given 0, as the real amount is shown by the layout's own label through
    // ProductAmount.
    return _container->Create<ProductWidgetModel>(Reward(), 0);
}

void VipCardBaseState::Fields(FieldList& field) {
    field("_outlinePattern", _outlinePattern);
    field("_videoButton", _videoButton);
}

void VipCardBaseState::InitializeInternal() {
    _outlinePattern->Initialize();
    _videoButton->Initialize();
}

void VipCardBaseState::SubscribeToEventsInternal() {
    _videoButton->SubscribeToEvents();
    // Nothing is granted here; the listener decides what a watched video is worth.
    _subscriptions += _videoButton->onVideoWatched.Connect([this] { _listener->OnVipVideoWatched(); });
}

void VipCardBaseState::TickInternal(float deltaTime) {
    _outlinePattern->Tick(deltaTime);
    _videoButton->Refresh();
}

void VipCardMoneyState::Fields(FieldList& field) {
    VipCardBaseState::Fields(field);
    field("_rewardProfitsWidget", _rewardProfitsWidget);
}

void VipCardMoneyState::RefreshInternal() {
    // Not null while this layout matches the model, since RewardProfits tests for the same state
    // that selects it.
    _rewardProfitsWidget->SetData(_model->RewardProfits());
    _rewardProfitsWidget->Refresh();
}

void VipCardTimedState::Fields(FieldList& field) {
    VipCardBaseState::Fields(field);
    field("_timeLabel", _timeLabel);
}

void VipCardTimedState::RefreshInternal() {
    _timeLabel->SetText(Core::IntExtensions::ToShortReadableTime(_model->TemporaryTime(), 2));
}

void VipCardGoldenToolState::Fields(FieldList& field) {
    VipCardTimedState::Fields(field);
    field("_toolImage", _toolImage);
    field("_titleLabel", _titleLabel);
    field("_infoLabel", _infoLabel);
}

void VipCardGoldenToolState::RefreshInternal() {
    // Fills the time label, which this override would otherwise leave out of date.
    VipCardTimedState::RefreshInternal();
    _titleLabel->SetText(_model->Title());
    _toolImage->SetSprite(_model->Icon());
    _infoLabel->SetText(_model->Info());
}

void VipCardProductsState::Fields(FieldList& field) {
    VipCardBaseState::Fields(field);
    field("_productWidget", _productWidget);
    field("_productAmountLabel", _productAmountLabel);
}

void VipCardProductsState::RefreshInternal() {
    // The new model has to be set before the refresh that draws it.
    _productWidget->SetData(_model->ProductModel());
    _productWidget->Refresh();
    _productAmountLabel->SetText(NumberUtils::ToReadableValue(_model->ProductAmount()));
}

void VipCardLevelUpBonusState::Fields(FieldList& field) {
    VipCardBaseState::Fields(field);
    field("_title", _title);
    field("_description", _description);
}

void VipCardLevelUpBonusState::RefreshInternal() {
    _title->SetText(_model->Title());
    _description->SetText(_model->Description());
}

}  // namespace Norvane::Kestro
