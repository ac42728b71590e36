#pragma once
// The flying-resource window: a short-lived popup that also serves callers
// as a delay. It calls the request's callback 0.5 s after it opens and
// closes itself 3 s after that (game time: both wait while the game is
// paused). It leaves the chrome as the window beneath set it. The icons'
// flight comes with the resource counters.
#include "engine/core/routine.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/WindowOptions.h"

class ResourceExpenditureWindowCtrl : public ClosableWindowCtrl {
public:
    // The window created last.
    static eng::Handle<ResourceExpenditureWindowCtrl> instance;
    eng::Handle<eng::GameObject> ItemsContainer;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void InitUI() override;
    void Init();

    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _Callback();
    std::shared_ptr<ResourceExpenditureWindowOptions> _options;
};
