// UIController, the hub's battle entries: what the village's BATTLE panel
// opens. A desktop player has no other way into the battle mode.
#include "battle/play/BossesWindowCtrl.h"
#include "battle/play/HubBattlePanelCtrl.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "data/MissionData.h"
#include "engine/core/invoke.h"
#include "engine/prefs/prefs.h"
#include "multiplayer/MultiplayerController.h"
#include "ui/UIController.h"
#include "ui/VillageWindowCtrl.h"
#include "ui/WindowOptions.h"

namespace {
// The entries open over the hub as its own buttons' windows do (a closed
// screen uncovers the village); the panel folds away.
void LeaveHub() {
    // Both lookups are checked, so an entry still opens its own window when there is no village
    // window or no panel inside it.
    if (VillageWindowCtrl* v = VillageWindowCtrl::instance.Get())
        if (HubBattlePanelCtrl* p = v->gameObject()->GetComponentInChildren<HubBattlePanelCtrl>(true)) p->Hide();
}
} // namespace

void UIController::ShowBossesWindow() {
    auto o = std::make_shared<ClosableWindowOptions>();
    o->noQueue = true;
    o->singleton = "bosses_window";
    o->showMenuButton = true;
    o->showDiamondResourcePanel = true;
    _ShowWindow(BossesWindow, o);
}

// Finds the lowest mission number from 1 to 100 with no stored win. The win is stored under the
// record's itemId while the mission number is returned: if mission 3 had itemId 40,
// "battle_won_40" is read and 3 comes back. Where there is no record, the number itself serves as
// the id.
int UIController::NextBattleCampaignMission() {
    for (int n = 1; n <= 100; ++n) {
        const Data::MissionItemData* record = Items::instance ? Items::instance->GetMissionItem(n) : nullptr;
        const int id = record ? record->itemId : n;
        if (eng::Prefs::GetInt("battle_won_" + std::to_string(id), 0) == 0) return n;
    }
    // With all hundred won, the last mission is offered again, so the deck window gets a valid
    // number in every case.
    return 100;
}

void UIController::OnClickBattleCampaignButton() {
    LeaveHub();
    ShowDeckWindow(NextBattleCampaignMission());
}
void UIController::OnClickBossesButton() {
    LeaveHub();
    ShowBossesWindow();
}
void UIController::OnClickCustomBattleButton() {
    LeaveHub();
    ShowCustomBattleWindow();
}
void UIController::OnClickQuickGameButton() {
    // The quick game against the simulated player, as --play-battle quick.
    LeaveHub();
    // Without a multiplayer controller the panel has already folded away and nothing else happens.
    if (MultiplayerController* mc = MultiplayerController::instance.Get()) mc->StartNPCQuickGame();
}
void UIController::OnClickLocalGameButton() {
    LeaveHub();
    ShowMultiplayerWindow();
}
void UIController::OnClickTroopsButton() {
    LeaveHub();
    ShowTroopsWindow();
}
void UIController::OnClickTruckButton() {
    LeaveHub();
    ShowTruckWindow();
}

const eng::InvokeTable* UIController::GetInvokeTable() const {
    using U = UIController;
    // Built on the first call and then shared by every UIController. The quoted names are plain
    // strings, so renaming a method does not rename its entry, and whatever looks up the old name
    // depends on the string staying the same.
    static const auto table = eng::MakeInvokeTable<U>({
        {"OnClickBattleCampaignButton", &U::OnClickBattleCampaignButton},
        {"OnClickBossesButton", &U::OnClickBossesButton},
        {"OnClickCustomBattleButton", &U::OnClickCustomBattleButton},
        {"OnClickQuickGameButton", &U::OnClickQuickGameButton},
        {"OnClickLocalGameButton", &U::OnClickLocalGameButton},
        {"OnClickTroopsButton", &U::OnClickTroopsButton},
        {"OnClickTruckButton", &U::OnClickTruckButton},
    });
    return &table;
}

// ---- the village's battle panel ----
void HubBattlePanelCtrl::Toggle() { gameObject()->SetActive(!gameObject()->activeSelf()); }
// Sets the state outright instead of flipping it, so hiding a panel that is already hidden leaves
// it hidden, where Toggle would open it.
void HubBattlePanelCtrl::Hide() { gameObject()->SetActive(false); }

const eng::InvokeTable* HubBattlePanelCtrl::GetInvokeTable() const {
    using H = HubBattlePanelCtrl;
    static const auto table = eng::MakeInvokeTable<H>({{"Toggle", &H::Toggle}, {"Hide", &H::Hide}});
    return &table;
}

const eng::FieldTable& HubBattlePanelCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<HubBattlePanelCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(HubBattlePanelCtrl);
