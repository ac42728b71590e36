// Weak stand-ins for the stage callbacks whose bodies come with the battle
// stage (battle/play/StageItemBattle.cpp); its definitions replace these at
// link time. Until then a unit's report reaches no stage logic.
#include "vehicle/StageItemBaseCtrl.h"

[[gnu::weak]] void StageItemBaseCtrl::OnMissionLoaded() {}
[[gnu::weak]] void StageItemBaseCtrl::InstantiateLinkedBoss() {}
[[gnu::weak]] void StageItemBaseCtrl::OnUserUnitReachedTrench(SceneItemBaseCtrl*) {}
[[gnu::weak]] void StageItemBaseCtrl::OnEnemyUnitReachedTrench(SceneItemBaseCtrl*) {}
[[gnu::weak]] void StageItemBaseCtrl::OnUnitKilled(SceneItemBaseCtrl*) {}
[[gnu::weak]] void StageItemBaseCtrl::ShakeTruck() {}
