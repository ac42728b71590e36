/*
 * Keeps one on-screen counter in step with a resource chosen by resourceItemId. Start draws the
 * current value and subscribes to the scene controller's event for that id; from then on each
 * event runs Refresh, which reads the amount afresh from the stored record or the scene
 * controller. Refresh also sets the progress bar, and for energy the unlimited label and the
 * refill timer. The click handlers open the shop or, in development, raise some amounts through
 * the scene controller, while the punch methods animate the panel.
 */
#include "ui/ResourcePanelCtrl.h"

#include <charconv>
#include <cmath>
#include <string>

#include "config/__Config.h"
#include "core/LocalStore.h"
#include "core/RemoteConfig.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "engine/ui/text.h"
#include "ui/CountDownTimerCtrl.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/UIBindings.h"
#include "ui/UIController.h"

eng::Handle<ResourcePanelCtrl> ResourcePanelCtrl::fuelResourceInstance;

namespace {
// Gives the tween its starting number; text that is not wholly an int, an empty label included,
// counts as 0.
int ParseIntOr0(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return (ec == std::errc() && p == s.data() + s.size()) ? v : 0;
}

const StoreData* Record() { return LocalStore::instance ? &LocalStore::instance->storeData : nullptr; }

int ResourceMax(int id) {
    if (!Items::instance) return 0;
    const auto* r = Items::instance->GetResourceItem(id);
    return r ? r->max : 0;
}
} // namespace

// A missing maximum arrives as 0 and gives an empty bar instead of a division by zero. Values
// above 1 are possible here and are clamped by the progress panel.
float ResourcePanelCtrl::Fill(int count, int max) { return max > 0 ? float(count) / float(max) : 0.0f; }

std::string ResourcePanelCtrl::ExperienceText(int xp, int kingdoms) {
    // Each ten points make one level. With 10 kingdoms, 37 points read "37/40"; with 3 kingdoms
    // level 3 is already the last, so they read "30/30". With no kingdoms and fewer than ten
    // points the text is "0/0".
    const int k = xp / 10;
    if (k >= kingdoms) return std::to_string(10 * k) + "/" + std::to_string(10 * k);
    return std::to_string(xp) + "/" + std::to_string(10 * k + 10);
}

int ResourcePanelCtrl::SecondsToNextUnit(float period, int elapsed) {
    const int t = int(period); // truncated, as the refill counts whole periods
    if (t <= 0) return -1;
    // Rounds the elapsed time up to the next whole period: with 60 and 130 elapsed, 60 x 3 - 130 =
    // 50. An exact multiple gives a full period, not 0. The -1 above, for a period under one
    // second, means there is no countdown to show.
    return t * (elapsed / t + 1) - elapsed;
}

// Start and OnDestroy both look the event up here, so resourceItemId must not change while
// subscribed, or the unsubscribe would go to a different event. An id without an event gives null,
// and such a panel is drawn once by Start.
eng::Event<>* ResourcePanelCtrl::_Event() const {
    SceneController* sc = SceneController::instance.Get();
    if (!sc) return nullptr;
    switch (resourceItemId) {
    case 272: return &sc->OnChangeCashCountEvent;
    case 148: return &sc->OnChangeCoinCountEvent;
    case 257: return &sc->OnChangeEnergyCountEvent;
    case 155: return &sc->OnChangeXPCountEvent;
    case 678: return &sc->OnChangeKeyCountEvent;
    case 792: return &sc->OnChangeFoodCountEvent;
    case 151: return &sc->OnChangeCouragePointsCountEvent;
    case 152: return &sc->OnChangeRagePointsEvent;
    case 677: return &sc->OnChangeBonusEvent;
    case 793: return &sc->OnChangeTokenCountEvent;
    default: return nullptr;
    }
}

void ResourcePanelCtrl::Start() {
    SceneController* sc = SceneController::instance.Get();
    // Without both controllers the panel stays as the template has it and never subscribes.
    if (!sc || !UIController::instance.IsAlive()) return;
    Refresh();
    if (eng::Event<>* e = _Event()) {
        // The event can outlive the panel, so the callback holds a weak handle instead of this.
        eng::Handle<ResourcePanelCtrl> self(this);
        _subscription = e->Subscribe(
            [self] {
                if (ResourcePanelCtrl* p = self.Get()) p->Refresh();
            },
            Id());
        _eventOwner = sc;
        // Id 257 is the one handled as energy in Refresh and as fuel in this handle's name.
        if (resourceItemId == 257) fuelResourceInstance = this;
    }
}

void ResourcePanelCtrl::OnDestroy() {
    // Only the scene controller this counter joined holds its subscription.
    if (_subscription && _eventOwner.IsAlive())
        if (eng::Event<>* e = _Event()) e->Unsubscribe(_subscription);
    _subscription = 0;
    // Another energy panel may have taken the handle since; it is cleared only while it still
    // points here.
    if (fuelResourceInstance.Get() == this) fuelResourceInstance.Reset();
}

void ResourcePanelCtrl::Refresh() {
    SceneController* sc = SceneController::instance.Get();
    const StoreData* record = Record();
    // Writes the number alone; unlike _SetCount it leaves FilledImage as it is.
    auto writeText = [this](int amount) {
        if (eng::Text* t = CountText.Get()) t->text = std::to_string(amount);
    };
    // Stays 0 for resources without a maximum, so a bar attached to such a panel is drawn empty.
    float fill = 0.0f;
    switch (resourceItemId) {
    case 148:
        if (record) _SetCount(record->coinCount, true);
        break;
    case 151:
        if (sc) {
            _SetCount(sc->currentCouragePoints(), false);
            fill = Fill(sc->currentCouragePoints(), ResourceMax(151));
        }
        break;
    case 152:
        if (sc) {
            _SetCount(sc->currentRagePoints(), false);
            fill = Fill(sc->currentRagePoints(), ResourceMax(152));
        }
        break;
    case 155:
        if (record) {
            // The number of entries under market item 680 caps the level shown by ExperienceText;
            // if that item is not found the cap is 0.
            int kingdoms = 0;
            if (Items::instance)
                if (const auto* list = Items::instance->GetMarketItem(680)) kingdoms = int(list->GetItems().size());
            if (eng::Text* t = CountText.Get()) t->text = ExperienceText(record->xp, kingdoms);
        }
        break;
    case 257:
        if (record) {
            _RefreshEnergy();
            const int cap = RemoteConfig::instance ? RemoteConfig::instance->GetEnergyMaxCount() : 0;
            fill = Fill(record->energyCount, cap);
        }
        break;
    case 272:
        if (record) _SetCount(record->cashCount, false);
        break;
    case 677:
        if (sc) _SetCount(sc->currentBonus(), false);
        break;
    case 678:
        if (record) writeText(record->keyCount);
        break;
    case 792:
        if (record) writeText(record->foodCount);
        break;
    case 793:
        if (record) writeText(record->tokenCount);
        break;
    default: break;
    }
    if (ProgressPanelCtrl* progress = Progress.Get()) progress->SetProgress(fill, false);
}

void ResourcePanelCtrl::_RefreshEnergy() {
    const StoreData* record = Record();
    SceneController* sc = SceneController::instance.Get();
    // The record is not checked here: Refresh calls this only after finding one.
    const int energy = record->energyCount;
    eng::Text* text = CountText.Get();
    if (text) text->text = std::to_string(energy);
    if (eng::GameObject* unlimited = UnlimitedLabel.Get()) {
        // The number and the unlimited label are never shown together: from UnlimitedEnergy
        // upwards the label replaces the number. A panel without that label keeps its number
        // visible.
        if (text) text->gameObject()->SetActive(energy < UnlimitedEnergy);
        unlimited->SetActive(energy >= UnlimitedEnergy);
    }
    CountDownTimerCtrl* timer = Timer.Get();
    if (!timer) return;
    const float period = RemoteConfig::instance ? RemoteConfig::instance->GetEnergyProductionTime() : 0.0f;
    // -1 hides the timer, and it stays so unless a refill is under way and the configured period
    // is at least one second.
    int seconds = -1;
    if (sc && sc->fuelRefilling) seconds = SecondsToNextUnit(period, sc->GetFuelProductionTime());
    timer->gameObject()->SetActive(seconds >= 0);
    if (seconds >= 0) timer->SetTime(seconds);
}

void ResourcePanelCtrl::_SetCount(int count, bool tweenNeeded) {
    eng::Text* text = CountText.Get();
    if (!tweenNeeded) {
        if (text) text->text = std::to_string(count);
    } else if (text) {
        // Read from the label, which may be halfway through an earlier count, so the number moves
        // on from there without a jump.
        const int from = ParseIntOr0(text->text);
        // The newer count starts from what is shown now, so the older one can go.
        _countTween.Kill();
        eng::Handle<eng::Text> label(text);
        _countTween = eng::Tweens::Value(from, count, 1.0f, [label](int v) {
            if (eng::Text* t = label.Get()) t->text = std::to_string(v);
        });
        _countTween.SetTarget(text->Id());
        if (resourceItemId == 148) {
            // The first count only fills the panel and stays silent; later coin updates play the
            // sound.
            if (_isLoaded) UIBindings::PlayEffect("coin_collection_2");
            _isLoaded = true;
        }
    }
    // Follows the real count at once, even while the label is still counting.
    if (eng::GameObject* filled = FilledImage.Get()) filled->SetActive(count > 0);
}

void ResourcePanelCtrl::PunchScale() {
    eng::Transform* t = transform();
    // Earlier tweens are finished first so that punches do not pile up: icons can land 0.05 to
    // 0.08 s apart, while one punch lasts 0.5 s.
    eng::Tweens::Complete(t);
    eng::Tweens::PunchScale(t, glm::vec3(0.2f), 0.5f, 1, 1.0f).OnComplete([h = eng::Handle<eng::Transform>(t)] {
        // Puts the scale back to exactly 1, so no remainder carries into the next punch.
        if (eng::Transform* tr = h.Get()) tr->localScale = glm::vec3(1.0f);
    });
}

void ResourcePanelCtrl::PunchScaleAndRotation() {
    eng::Transform* t = transform();
    eng::Tweens::Complete(t);
    eng::Handle<eng::Transform> h(t);
    eng::Tweens::PunchScale(t, glm::vec3(0.2f), 2.0f, 1, 1.0f).OnComplete([h] {
        if (eng::Transform* tr = h.Get()) tr->localScale = glm::vec3(1.0f);
    });
    // Shakes around z only, for the same 2 s as the punch. Each tween restores its own property at
    // the end, scale to 1 and angles to 0.
    eng::Tweens::ShakeRotation(t, 2.0f, glm::vec3(0.0f, 0.0f, 60.0f), 5).OnComplete([h] {
        if (eng::Transform* tr = h.Get()) tr->SetLocalEulerAngles(glm::vec3(0.0f));
    });
}

void ResourcePanelCtrl::_ShowShopWindow() {
    if (UIController* ui = UIController::instance.Get()) ui->ShowShopWindow();
}

void ResourcePanelCtrl::OnClickCoinResourcePanel() { _ShowShopWindow(); }

void ResourcePanelCtrl::OnClickCashResourcePanel() {
    SceneController* sc = SceneController::instance.Get();
    // In development a click adds 50 cash through the scene controller; otherwise, or when the
    // controller or the record is absent, it opens the shop.
    if (__Config::IsDevelopment() && sc && Record()) sc->UpdateCash(Record()->cashCount + 50);
    else _ShowShopWindow();
}

void ResourcePanelCtrl::OnClickFuelResourcePanel() {
    SceneController* sc = SceneController::instance.Get();
    if (__Config::IsDevelopment() && sc && Record()) sc->UpdateEnergy(Record()->energyCount + 2);
    else _ShowShopWindow();
}

void ResourcePanelCtrl::OnClickCourageResourcePanel() {
    SceneController* sc = SceneController::instance.Get();
    // Unlike cash and fuel there is no shop to fall back on: outside development the click does
    // nothing. The rage handler works the same way.
    if (__Config::IsDevelopment() && sc) sc->SetCurrentCouragePoints(sc->currentCouragePoints() + 10);
}

void ResourcePanelCtrl::OnClickRageResourcePanel() {
    SceneController* sc = SceneController::instance.Get();
    if (__Config::IsDevelopment() && sc) sc->SetCurrentRagePoints(sc->currentRagePoints() + 10);
}

const eng::InvokeTable* ResourcePanelCtrl::GetInvokeTable() const {
    // Built on the first call and shared by all panels, so it must not depend on the instance.
    static const auto table = eng::MakeInvokeTable<ResourcePanelCtrl>({
        {"OnClickCoinResourcePanel", &ResourcePanelCtrl::OnClickCoinResourcePanel},
        {"OnClickCashResourcePanel", &ResourcePanelCtrl::OnClickCashResourcePanel},
        {"OnClickFuelResourcePanel", &ResourcePanelCtrl::OnClickFuelResourcePanel},
        {"OnClickCourageResourcePanel", &ResourcePanelCtrl::OnClickCourageResourcePanel},
        {"OnClickRageResourcePanel", &ResourcePanelCtrl::OnClickRageResourcePanel},
    });
    return &table;
}

const eng::FieldTable& ResourcePanelCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ResourcePanelCtrl>()
        .Add("resourceItemId", &ResourcePanelCtrl::resourceItemId)
        .Add("CountText", &ResourcePanelCtrl::CountText)
        .Add("Progress", &ResourcePanelCtrl::Progress)
        .Add("Timer", &ResourcePanelCtrl::Timer)
        .Add("FilledImage", &ResourcePanelCtrl::FilledImage)
        .Add("UnlimitedLabel", &ResourcePanelCtrl::UnlimitedLabel);
    return table;
}

PARKHAVEN_COMPONENT(ResourcePanelCtrl);
