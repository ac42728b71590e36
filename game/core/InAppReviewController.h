#pragma once
// Asks the store's in-app review flow: request a review ticket, and with it
// launch the flow and wait until it ends. A failed request ends silently.
//
// There is no app store on the desktop; LocalReviewClient stands in for it:
// a request is answered on the next frame, and the flow thanks the player in
// a message window (when the UI is up) for ReviewSeconds of real time.
// Tests hand in their own client through SetClientFactory.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/templates/fields.h"

struct ReviewInfo {
    std::string ticket;
};

class ReviewRequestOperation : public eng::AsyncOperation {
public:
    bool isError = false;
    std::shared_ptr<ReviewInfo> info;
};

class ReviewClient {
public:
    virtual ~ReviewClient() = default;
    // Completes later (never inside the call) with a ticket or an error.
    virtual std::shared_ptr<ReviewRequestOperation> RequestReviewFlow() = 0;
    // Completes when the flow has ended.
    virtual std::shared_ptr<eng::AsyncOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

class LocalReviewClient : public ReviewClient {
public:
    static constexpr float ReviewSeconds = 2.0f;
    static constexpr const char* ThanksText = "Thank you for rating the game!";
    std::shared_ptr<ReviewRequestOperation> RequestReviewFlow() override;
    std::shared_ptr<eng::AsyncOperation> LaunchReviewFlow(const ReviewInfo& info) override;
};

class InAppReviewController : public eng::Component {
public:
    using ClientFactory = std::function<std::unique_ptr<ReviewClient>()>;
    static eng::Handle<InAppReviewController> instance;

    std::unique_ptr<ReviewClient> _reviewManager;
    std::shared_ptr<ReviewInfo> _playReviewInfo;
    int launchedFlows = 0; // flows launched by this controller

    // Starts the review routine (a request already under way is replaced).
    void ShowRequestReview();
    bool IsReviewRunning() const { return _routine.IsRunning(); }

    // nullptr restores LocalReviewClient.
    static void SetClientFactory(ClientFactory factory);

    void Awake() override;
    void OnDestroy() override;

    static const eng::FieldTable& Fields();

private:
    eng::Routine _RequestReview();
    eng::RoutineHandle _routine;
};
