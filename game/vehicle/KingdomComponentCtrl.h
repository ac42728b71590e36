#pragma once
// The picture of the current kingdom inside the village: ten groups of
// buildings, the groups up to the level reached are shown.
//
// Progress is derived from the profile's experience: kingdom index xp / 10,
// level inside it xp % 10; the kingdoms are the ids of market list 680.
//
// Refresh(wait) hides the preview at once and shows the progress `wait`
// seconds later (game time). When a purchase has just completed a kingdom
// (wait > 0, level 0, not the last kingdom) the full kingdom is shown, the
// kingdom map opens in its new-kingdom sequence 1 s later and the village
// replaces this view by the next kingdom's.
//
// Timers started here are owned by this component: destroying the view
// cancels a pending refresh or map opening.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/timers.h"
#include "engine/tween/tween.h"
#include "ui/UIBehaviour.h"
#include "vehicle/LevelComponentCtrl.h"

namespace eng {
class CanvasGroup;
}

struct KingdomComponentOptions : UIBehaviourOptions {};

class KingdomComponentCtrl : public UIBehaviour {
public:
    int itemId = 0;
    // Element 0 is level 1, element 9 level 10.
    std::vector<LevelComponentCtrl> Levels;
    eng::Handle<eng::CanvasGroup> LightingLayers; // optional
    eng::Handle<eng::CanvasGroup> RaysLayers;     // optional
    int _currentUpgradeLevel = 0;

    // Base, Refresh(0), itemId = data.id, the overlay pulse.
    void SetData(UIBehaviourOptionsPtr data) override;
    void Refresh(float wait);
    // Shows groups 1..level (10 once every kingdom is complete).
    void SetLevel(int level, float tweenSpeed = 0.0f);
    void ShowNextUpgradePreview();
    void HideNextUpgradePreview();
    // World position of the first object of group `level` (1-based); zero
    // when the group has none.
    glm::vec3 GetLevelItemPosition(int level) const;
    void StartLightingAndRaysEffect(bool inverse);

    // Groups shown now (the highest g whose objects are all active), for
    // tests and tools.
    int ShownLevel() const;
    bool IsRefreshPending() const { return _refreshTimer.IsPending() || _mapTimer.IsPending(); }

    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    void _ApplyRefresh(float wait);
    eng::TimerHandle _refreshTimer;
    eng::TimerHandle _mapTimer;
    eng::Tween _pulse;
};
