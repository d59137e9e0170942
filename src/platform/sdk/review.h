#pragma once

#include <functional>

#include "platform/core/enum_names.h"

namespace Norvane::Engine {

NAMED_ENUM(ReviewError, None, Unavailable, InvalidRequest, Internal);

/// Allows one launch of the review flow.
struct ReviewRequest {
    int ticket = 0;
};

/// The platform's in-app review flow. Completions run on the main thread, in a later frame.
class IReviewService {
public:
    virtual ~IReviewService() = default;
    /// The request is of use only without an error.
    virtual void Prepare(std::function<void(ReviewError, ReviewRequest)> completion) = 0;
    /// Gives the error when the launch fails at once; the completion is told of it all the same.
    virtual ReviewError Launch(ReviewRequest request, std::function<void(ReviewError)> completion) = 0;
};

/// The desktop's stand-in, an engine module. There is no store to review in, so it is unavailable unless told
/// otherwise.
class DesktopReview : public IReviewService {
public:
    void Prepare(std::function<void(ReviewError, ReviewRequest)> completion) override;
    ReviewError Launch(ReviewRequest request, std::function<void(ReviewError)> completion) override;

    int LaunchedFlows() const { return _launchedFlows; }

    ReviewError prepareError = ReviewError::Unavailable;
    ReviewError launchError = ReviewError::None;

private:
    int _lastTicket = 0, _openTicket = 0, _launchedFlows = 0;
};

/// The current runtime's review service.
IReviewService& GetReviewService();

}  // namespace Norvane::Engine
