#pragma once
// The boss card (template UI/Parts/BossItem) of the bosses window: name,
// portrait, level bar, the fight's rewards, the rank it needs and its energy
// price. The level L a card shows and the boss fights at is the preference
// "boss_level_" + id (1 when absent); a won boss battle raises it. From the
// last level on the card shows its completed panel.
//
// Fight pays `Items::missionCost` energy; only when paid it closes the
// window above it and starts the boss battle.
#include "ui/UIBehaviour.h"

namespace eng {
class Image;
class Text;
} // namespace eng
class ProgressPanelCtrl;
class ResourceItemCtrl;

class BossItemCtrl : public UIBehaviour {
public:
    eng::Handle<eng::Image> Thumb;
    eng::Handle<eng::Text> NameText;
    eng::Handle<ProgressPanelCtrl> LevelProgressBar;
    eng::Handle<eng::GameObject> RewardsDetails;
    eng::Handle<eng::GameObject> RewardsPanel;
    eng::Handle<eng::GameObject> FightButton;
    eng::Handle<eng::GameObject> NeedPlayerRankPanel;
    eng::Handle<eng::GameObject> CompletedPanel;
    eng::Handle<eng::Text> NeedPlayerRankInfoText;
    eng::Handle<ResourceItemCtrl> FightButtonResourceItem;
    int bossId = 0;

    void SetData(UIBehaviourOptionsPtr data) override;
    void Refresh() { LoadMissionDetails(); }
    void LoadMissionDetails();
    void OnClickFightButton();
    int level() const { return _level; }

    // The rank the boss's level L needs (0 when L has no level record).
    static int RankNeeded(int bossId, int level);

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    int _level = 1;
};
