#pragma once
// Flying resource icons: a short-lived popup (one object per request, on the
// popup layer, no sounds) opened by UIController::ShowResourceExpenditureWindow.
//
// A positive count flies that many icons (at most 10; half size above 1)
// from `from` (its position when the window opens; the container's template
// position without one) to the destination, one every 0.05-0.08 s of game
// time; each takes 1 s and bounces the destination's counter when it lands.
// A negative count pops as many icons (at most 10) in place and fades them
// out over 2 s; 0 shows nothing.
//
// The window doubles as a delay: the callback runs 0.5 s of game time after
// opening, exactly once, also when the window has gone before then (the
// call sits on the timer service, not on the window); the window closes
// itself 3 s after that (3.5 s in all). Both wait while the game is paused.
//
// Destination (GetTargetOfResource): the request's `target`, else by item
// id the chrome's CoinResourcePanel (148), DiamondResourcePanel (257),
// KeyResourcePanel (678) or BonusResourcePanel (677, 792, 793); none for
// other ids (icons fly to the world origin). Each icon reports its landing
// to the window it belongs to (a weak handle), never to a newer window.
//
// The chrome is left as the window beneath set it (InitUI does nothing).
#include <functional>
#include <memory>

#include "engine/core/routine.h"
#include "engine/core/timers.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/WindowOptions.h"

namespace eng {
class Animator;
class CanvasGroup;
class Image;
} // namespace eng
class ResourceExpenditureItemCtrl;

class ResourceExpenditureWindowCtrl : public ClosableWindowCtrl {
public:
    // The window created last.
    static eng::Handle<ResourceExpenditureWindowCtrl> instance;

    // The icon template (a ResourceExpenditureItemCtrl on its root).
    std::string ResourceExpenditureItem = "UI/Parts/ResourceExpenditureItem";
    eng::Handle<eng::GameObject> ItemsContainer;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;
    void InitUI() override;
    // Starts the icon routine and the callback's countdown.
    void Init();
    eng::GameObject* GetTargetOfResource(int resourceId) const;
    // An icon landed: the destination's counter bounces (when it has one).
    void OnResourceItemReachedTarget();

    // Icon count and scale for a requested count: |n| <= 10, scale 0.5 when
    // more than one icon flies.
    static int IconCount(int count);
    static float IconScale(int count);

    const std::shared_ptr<ResourceExpenditureWindowOptions>& windowOptions() const { return _options; }
    int iconsCreated() const { return _iconsCreated; }
    int landings() const { return _landings; }

    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _Init();
    eng::Routine _Close();

    std::shared_ptr<ResourceExpenditureWindowOptions> _options;
    int _iconsCreated = 0;
    int _landings = 0;
};

// One icon. SetData starts its animation.
class ResourceExpenditureItemCtrl : public eng::Component {
public:
    eng::Handle<eng::Image> Thumb;
    eng::Handle<eng::Transform> Container;
    eng::Handle<eng::CanvasGroup> CanvasGroup;

    void SetData(const ResourceExpenditureItemOptions& data);
    ResourceExpenditureWindowCtrl* window() const { return _window.Get(); }

    static const eng::FieldTable& Fields();

private:
    void _Fly(const ResourceExpenditureItemOptions& data, glm::vec3 end);
    void _Fade(const ResourceExpenditureItemOptions& data);
    eng::Handle<ResourceExpenditureWindowCtrl> _window;
};
