/*
 * Runs a two-step review exchange as a single routine: wait for a ticket, then pass it to the
 * client and wait for the flow to end. ShowRequestReview restarts that routine, which obtains a
 * fresh client each time from the factory set through SetClientFactory, or a LocalReviewClient
 * when none is set. The client and the ticket are held in members so that they outlast the waits.
 */
#include "core/InAppReviewController.h"

#include "engine/core/log.h"
#include "engine/core/timers.h"
#include "ui/UIController.h"

eng::Handle<InAppReviewController> InAppReviewController::instance;

const eng::FieldTable& InAppReviewController::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<InAppReviewController>();
    return table;
}
PARKHAVEN_COMPONENT(InAppReviewController);

namespace {
InAppReviewController::ClientFactory& Factory() {
    static InAppReviewController::ClientFactory f;
    return f;
}
} // namespace

std::shared_ptr<ReviewRequestOperation> LocalReviewClient::RequestReviewFlow() {
    auto op = std::make_shared<ReviewRequestOperation>();
    // The lambda holds its own reference to op, so the operation lives until the timer fires even
    // if the waiting routine was stopped. info is filled before Complete because the routine reads
    // it on resuming.
    eng::Timers::After(0.0f, [op] {
        op->info = std::make_shared<ReviewInfo>(ReviewInfo{"local-review"});
        op->Complete();
    }, {.realTime = true});
    return op;
}

std::shared_ptr<eng::AsyncOperation> LocalReviewClient::LaunchReviewFlow(const ReviewInfo&) {
    auto op = std::make_shared<eng::AsyncOperation>();
    eng::Log::Info("Review: thanking the player (no store on this platform)");
    if (UIController* ui = UIController::instance.Get()) ui->ShowMessageWindow(ThanksText, ReviewSeconds);
    eng::Timers::After(ReviewSeconds, [op] { op->Complete(); }, {.realTime = true});
    return op;
}

void InAppReviewController::SetClientFactory(ClientFactory factory) { Factory() = std::move(factory); }

void InAppReviewController::Awake() { instance = this; }

void InAppReviewController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void InAppReviewController::ShowRequestReview() {
    StopRoutine(_routine);
    _routine = StartRoutine(_RequestReview());
}

eng::Routine InAppReviewController::_RequestReview() {
    _reviewManager = Factory() ? Factory()() : std::make_unique<LocalReviewClient>();
    // A custom factory may return null, which ends the routine before a request is made.
    if (!_reviewManager) co_return;
    auto request = _reviewManager->RequestReviewFlow();
    co_await request;
    if (request->isError || !request->info) co_return;
    _playReviewInfo = request->info;
    ++launchedFlows;
    auto flow = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
    co_await flow;
    _playReviewInfo.reset();
}
