/*
 * Shows how far the current kingdom is built by switching groups of objects on and off, and
 * previews the next group. SetData and Refresh lead to _ApplyRefresh, directly or through a timer,
 * which picks a level from the experience and passes it to SetLevel. The preview methods work on
 * the group after _currentUpgradeLevel, so that field has to match the shown picture when they
 * run. Independently, a tween that restarts itself in alternating directions cross-fades the two
 * overlays.
 */
#include "vehicle/KingdomComponentCtrl.h"

#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "ui/UIController.h"
#include "ui/VillageWindowCtrl.h"

namespace {
int KingdomCount() { return LevelComponentCtrl::KingdomCount(); }
int KingdomIndex() { return LevelComponentCtrl::KingdomIndex(); }
int Xp() { return LocalStore::instance ? LocalStore::instance->storeData.xp : 0; }
} // namespace

void KingdomComponentCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    Refresh(0.0f);
    // Null options leave itemId as it was, while the refresh and the pulse still run.
    if (data) itemId = data->id;
    StartLightingAndRaysEffect(false);
}

void KingdomComponentCtrl::Refresh(float wait) {
    // Must come before the level is recomputed, because the old level names the previewed group.
    // When xp goes from 3 to 4, this hides group 4; with the new level it would hide group 5
    // instead.
    HideNextUpgradePreview();
    _currentUpgradeLevel = Xp() % 10;
    // A newer call replaces a waiting one, so at most one refresh is pending.
    _refreshTimer.Cancel();
    if (wait <= 0.0f) {
        _ApplyRefresh(wait);
        return;
    }
    eng::Handle<KingdomComponentCtrl> self(this);
    _refreshTimer = eng::Timers::After(wait, [self, wait] {
        if (KingdomComponentCtrl* k = self.Get()) k->_ApplyRefresh(wait);
    }, {.realTime = false, .owner = Id()});
}

void KingdomComponentCtrl::_ApplyRefresh(float wait) {
    const int xp = Xp();
    const int k = KingdomIndex();
    const int n = KingdomCount();
    // Read again because the experience can change while the timer waits.
    _currentUpgradeLevel = xp % 10;
    if (k < n) {
        // Level 0 above xp 9 means either that a kingdom was just finished or that the next one is
        // being opened untouched, and only `wait` tells them apart. With xp 20 and kingdoms left,
        // wait 1 goes on to the completion below, while wait 0 shows level 0, the unbuilt new
        // kingdom.
        if (xp <= 9 || _currentUpgradeLevel != 0 || wait <= 0.0f) {
            SetLevel(_currentUpgradeLevel);
            return;
        }
        // A purchase has just completed this kingdom.
        SetLevel(10);
        // Keeps a second completion within the same second from opening the map twice.
        _mapTimer.Cancel();
        _mapTimer = eng::Timers::After(1.0f, [] {
            if (UIController* ui = UIController::instance.Get()) ui->ShowMapsWindow(true);
            if (VillageWindowCtrl* v = VillageWindowCtrl::instance.Get()) v->Refresh();
        }, {.realTime = false, .owner = Id()});
    } else if (k == n && xp == 10 * n) {
        // The very last completion, such as xp 50 with five kingdoms. At any higher xp the groups
        // are left as they are.
        SetLevel(10);
    }
}

void KingdomComponentCtrl::SetLevel(int level, float) {
    LevelComponentCtrl::ShowGroups(Levels, level, 10);
}

// Counts up from the first group and stops at the first one with a hidden object. Groups without
// live objects are passed over: with 1 and 2 active, 3 empty, 4 active and 5 hidden, the result is
// 4.
int KingdomComponentCtrl::ShownLevel() const {
    int shown = 0;
    for (size_t g = 0; g < Levels.size(); ++g) {
        bool any = false, all = true;
        for (auto& h : Levels[g].gameObjects)
            if (eng::GameObject* go = h.Get()) {
                any = true;
                all = all && go->activeSelf();
            }
        if (!any) continue;
        if (!all) break;
        shown = int(g) + 1;
    }
    return shown;
}

void KingdomComponentCtrl::ShowNextUpgradePreview() {
    // Every kingdom complete: there is no next building, and group 1 is built.
    if (KingdomIndex() >= KingdomCount()) return;
    const int next = _currentUpgradeLevel + 1;
    if (next > 10 || next > int(Levels.size())) return;
    for (auto& h : Levels[size_t(next - 1)].gameObjects) {
        eng::GameObject* go = h.Get();
        if (!go) continue;
        eng::Transform* t = go->transform();
        // The target size is taken from the object itself, with x standing for all axes, so the
        // object must be at its resting size here. HideNextUpgradePreview ensures that by
        // completing a running tween before it deactivates the object.
        const float rest = t->localScale.x;
        t->localScale = glm::vec3(0.0f);
        go->SetActive(true);
        eng::Tweens::Scale(t, rest, 0.3f).SetEase(eng::Ease::OutBack);
    }
}

void KingdomComponentCtrl::HideNextUpgradePreview() {
    // With every kingdom complete the level is 0 again (50 % 10), so going on would hide group 1
    // of a finished picture.
    if (KingdomIndex() >= KingdomCount()) return;
    const int next = _currentUpgradeLevel + 1;
    if (next < 1 || next > int(Levels.size())) return;
    for (auto& h : Levels[size_t(next - 1)].gameObjects)
        if (eng::GameObject* go = h.Get()) {
            // A preview still popping in ends at its resting size.
            eng::Tweens::Complete(go->transform());
            go->SetActive(false);
        }
}

glm::vec3 KingdomComponentCtrl::GetLevelItemPosition(int level) const {
    if (level < 1 || level > int(Levels.size())) return glm::vec3(0.0f);
    for (auto& h : Levels[size_t(level - 1)].gameObjects)
        if (eng::GameObject* go = h.Get()) return go->transform()->position();
    return glm::vec3(0.0f);
}

void KingdomComponentCtrl::StartLightingAndRaysEffect(bool inverse) {
    // With neither overlay present, the endless tween is not started at all.
    if (!LightingLayers && !RaysLayers) return;
    // SetData can run again on the same view; without this, two chains would write the same
    // alphas.
    _pulse.Kill();
    eng::Handle<KingdomComponentCtrl> self(this);
    _pulse = eng::Tweens::Value(inverse ? 1.0f : 0.0f, inverse ? 0.0f : 1.0f, 2.0f, [self](float v) {
        KingdomComponentCtrl* k = self.Get();
        if (!k) return;
        if (eng::CanvasGroup* l = k->LightingLayers.Get()) l->alpha = v;
        if (eng::CanvasGroup* r = k->RaysLayers.Get()) r->alpha = 1.0f - v;
    });
    _pulse.SetTarget(Id()).OnComplete([self, inverse] {
        // Each run starts the opposite one: lighting rises from 0 to 1 in 2 s, then falls back in
        // 2 s, with the rays mirrored. The chain goes on until the tween is killed.
        if (KingdomComponentCtrl* k = self.Get()) k->StartLightingAndRaysEffect(!inverse);
    });
}

void KingdomComponentCtrl::OnDestroy() {
    _refreshTimer.Cancel();
    _mapTimer.Cancel();
    _pulse.Kill();
    UIBehaviour::OnDestroy();
}

const eng::FieldTable& KingdomComponentCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<KingdomComponentCtrl>()
        .Base<UIBehaviour>()
        .Add("Levels", &KingdomComponentCtrl::Levels)
        .Add("LightingLayers", &KingdomComponentCtrl::LightingLayers)
        .Add("RaysLayers", &KingdomComponentCtrl::RaysLayers);
    return table;
}

PARKHAVEN_COMPONENT(KingdomComponentCtrl);
