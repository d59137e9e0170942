#pragma once

// Asks the player for a store review: through the platform's own flow when that is ready, and else with a popup.

#include "platform/engine.h"
#include "platform/sdk/review.h"

namespace Norvane::Core {
struct GameSettings;
}

namespace Norvane::Kestro {

class IKestroUISystem;

class IReviewSystem {
public:
    virtual ~IReviewSystem() = default;
    virtual bool HasPendingReview() const = 0;
    virtual void PrepareReview() = 0;
    virtual void RequestReview() = 0;
    virtual void EnableReview() = 0;
};

class IReviewController {
public:
    virtual ~IReviewController() = default;
    virtual void PrepareReview() = 0;
    /// Whether the platform's flow was launched.
    virtual bool RequestReview() = 0;
};

class IReviewFallback {
public:
    virtual ~IReviewFallback() = default;
    virtual bool ShouldShowReview() const = 0;
    virtual void RequestReview() = 0;
};

class ReviewAndroidController : public IReviewController, public Tracked {
public:
    void PrepareReview() override;
    bool RequestReview() override;

private:
    IReviewService& _reviewManager = GetReviewService();
    std::optional<ReviewRequest> _playReviewInfo;
};

/// For a target without a review flow.
class ReviewEditorController : public IReviewController {
public:
    void PrepareReview() override {}
    bool RequestReview() override { return false; }
};

class ReviewIOSController : public ReviewEditorController {};

class ReviewSystem : public IReviewSystem, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_reviewFallback); }
    void WhenInjected() override { PrepareReview(); }

    bool HasPendingReview() const override { return _hasPendingReview; }
    void PrepareReview() override;
    void RequestReview() override;
    void EnableReview() override { _hasPendingReview = true; }

private:
    IReviewFallback* _reviewFallback{};
    std::unique_ptr<IReviewController> _reviewController = std::make_unique<ReviewAndroidController>();
    bool _hasPendingReview = false;
};

/// Offers the store page. Only declining is remembered.
class ReviewFallback : public IReviewFallback, public Injectable {
public:
    static constexpr std::string_view kReviewPlayerPref = "HasReviewedTheGame";
    static constexpr std::string_view kTitleKey = "UI_REVIEW_TITLE";
    static constexpr std::string_view kMessageKey = "UI_REVIEW_DESCRIPTION_2";
    static constexpr std::string_view kRateKey = "UI_BUTTON_YES";
    static constexpr std::string_view kRejectKey = "UI_BUTTON_NO_MUCH";
    static constexpr std::string_view kSheetKey = "UI";

    void InjectDependencies(Injector& inject) override;

    bool ShouldShowReview() const override;
    void RequestReview() override;

private:
    IKestroUISystem* _uiSystem{};
    Core::GameSettings* _gameSettings{};
};

struct ReviewDomainInstaller {
    static void Install(Container& container);
};
struct ReviewServicesInstaller {
    static void Install(Container& container);
};
/// The services first, then the domain that uses them.
struct ReviewModuleInstaller {
    static void Install(Container& container);
};

}  // namespace Norvane::Kestro
