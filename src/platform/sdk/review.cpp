/*
 * Plays the review flow with numbered tickets, which `Prepare` opens and a successful `Launch`
 * spends.
 */
#include "platform/sdk/review.h"

#include "platform/scene/runtime.h"

namespace Norvane::Engine {

void DesktopReview::Prepare(std::function<void(ReviewError, ReviewRequest)> completion) {
    // 0 stands for no ticket, so a failed `Prepare` also closes the one before.
    _openTicket = prepareError == ReviewError::None ? ++_lastTicket : 0;
    Runtime::Current().Post([completion, error = prepareError, ticket = _openTicket] { completion(error, {ticket}); });
}

ReviewError DesktopReview::Launch(ReviewRequest request, std::function<void(ReviewError)> completion) {
    const bool isOpen = request.ticket != 0 && request.ticket == _openTicket;
    // A launch that fails with `launchError` leaves the ticket open for another try; a spent
    // ticket gives `InvalidRequest`.
    const ReviewError error = isOpen ? launchError : ReviewError::InvalidRequest;
    if (error == ReviewError::None) {
        _openTicket = 0;
        ++_launchedFlows;
    }
    Runtime::Current().Post([completion, error] { completion(error); });
    return error;
}

IReviewService& GetReviewService() {
    return GetModule<DesktopReview>();
}

}  // namespace Norvane::Engine
