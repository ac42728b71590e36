// StageItemBaseCtrl, stage events: old-rule waves, the timeout catastrophe,
// the truck's shake, rain and unit dialogues. Every routine is the stage's
// and stops with it.
#include <cmath>

#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "data/MissionData.h"
#include "engine/core/time.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
SceneController* SC() { return SceneController::instance.Get(); }

// m and d of the wave formulas.
void WaveTerms(const StageItemBaseCtrl& stage, float& m, float& d) {
    m = 0.0f;
    d = 0.0f;
    SceneController* sc = SC();
    if (!sc) return;
    if (sc->currentMissionType == Data::MissionType::STARTER) {
        m = float(sc->currentMission);
        if (const Data::MissionItemData* r = stage.missionData()) d = float(int(r->difficulty));
    } else if (sc->currentMissionType == Data::MissionType::ADVANCE_PARKING) {
        const Data::MissionItemData* r =
            Items::instance ? Items::instance->GetLinkedMissionItemFromBossId(sc->currentMission) : nullptr;
        if (r) d = float(int(r->difficulty));
    }
}
} // namespace

int StageItemBaseCtrl::GetUnitsCountPerWave() const {
    float m, d;
    WaveTerms(*this, m, d);
    return int(d) + int(std::ceil(m / 18.0f + 2.0f));
}

float StageItemBaseCtrl::GetWaveRepeatationTime() const {
    float m, d;
    WaveTerms(*this, m, d);
    return 15.0f - m / 12.0f - d;
}

void StageItemBaseCtrl::OnTimeout() {
    SceneController* sc = SC();
    if (sc && sc->warEnded) return;
    StartTimeoutCatastrophe();
}

void StageItemBaseCtrl::StartTimeoutCatastrophe() {
    isTimedout = true;
    StopRoutine(_TimeoutCatastropheCoroutine);
    _TimeoutCatastropheCoroutine = StartRoutine(_TimeoutCatastropheRoutine());
}

eng::Routine StageItemBaseCtrl::_TimeoutCatastropheRoutine() {
    for (int round = 0; round < 5; ++round) co_await eng::WaitForSeconds{4.0f};
}

void StageItemBaseCtrl::StartUnitWaves() {
    StopRoutine(_unitWavesCoroutine);
    _unitWavesCoroutine = StartRoutine(_UnitWavesRoutine());
}

eng::Routine StageItemBaseCtrl::_UnitWavesRoutine() {
    if (bossId != -1) co_await eng::WaitForSeconds{2.0f};
}

eng::GameObject* StageItemBaseCtrl::CreateDynamicItem(const std::string& itemName) {
    SceneController* sc = SC();
    StageItemBaseCtrl* stage = sc ? sc->stage.Get() : nullptr;
    if (!sc || !stage) return nullptr;
    const std::string path = sc->GetDynamicsItemPrefabByName(itemName);
    if (path.empty()) return nullptr;
    eng::Transform* parent = stage->Art ? stage->Art->transform() : stage->transform();
    return Utils::CreateInstance(path, parent, true);
}

void StageItemBaseCtrl::StartRain() {
    if (eng::GameObject* rain = CreateDynamicItem("RainItem")) rain->transform()->localPosition = glm::vec3(0.0f);
}

void StageItemBaseCtrl::InstantiateTruck() { StartRoutine(_WaitRoutine(bossId == -1 ? 2.5f : 0.0f)); }
void StageItemBaseCtrl::CreateStationaryEnemyItems() { StartRoutine(_WaitRoutine(1.0f)); }

eng::Routine StageItemBaseCtrl::_WaitRoutine(float seconds) { co_await eng::WaitForSeconds{seconds}; }

void StageItemBaseCtrl::StartUnitDialogues() {}
