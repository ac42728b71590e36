/*
 * Drives one crossword cell. SetData wipes it back to hidden, Reveal flips the logical state at
 * once and leaves the label, colour and effects to _Show, which runs either immediately or from a
 * staggered timer. A reward put on a hidden cell is paid when a non-instant _Show(true) runs and
 * dropped without pay by an instant one. Hints change the look but leave `revealed` alone, so a
 * hinted cell can still be revealed and pay later. Callbacks go through handles, so a cell
 * destroyed in between is skipped.
 */
#include "wordgame/DisplayComponentItemCtrl.h"

#include <cctype>

#include "core/SceneController.h"
#include "data/Items.h"
#include "engine/render/render_fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ui/ResourceItemCtrl.h"
#include "ui/UIController.h"

namespace {
// letter() returns this by reference when the cell has no data, so it must outlive the call; such
// a cell then counts as a blank.
const std::string kEmpty = "#";
void SetShown(const eng::Handle<eng::GameObject>& h, bool shown) {
    if (eng::GameObject* go = h.Get()) go->SetActive(shown);
}
} // namespace

const std::string& DisplayComponentItemCtrl::letter() const { return _data ? _data->letter : kEmpty; }

bool DisplayComponentItemCtrl::IsLetter() const {
    const std::string& l = letter();
    return !l.empty() && l != "#" && l != "-";
}

bool DisplayComponentItemCtrl::LetterShown() const { return Text && Text->gameObject()->activeSelf(); }

// Options of another type leave the cell untouched. Old timers are cancelled before the new letter
// goes in, otherwise a late reveal of the last level could uncover it.
void DisplayComponentItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    auto o = OptionsAs<DisplayComponentItemOptions>(data);
    if (!o) return;
    _CancelSteps();
    _data = o;
    SetShown(Container, IsLetter());
    if (eng::Text* t = Text.Get()) {
        std::string upper = o->letter;
        // toupper is undefined for negative values, hence the cast through unsigned char. The
        // stored letter keeps its own case; this changes the label alone.
        for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
        t->text = upper;
    }
    SetShown(StarParticles, false);
    SetShown(CloudParticles, false);
    // Hidden at once: a grid being built schedules nothing per cell.
    Reveal(false, 0, true, 0.0f);
    revealedAsHint = false;
    // Has to follow the Reveal(false) above: SetAvailableResource returns early while `revealed`
    // is true, and an old icon would stay.
    SetAvailableResource(-1, 0);
}

void DisplayComponentItemCtrl::Reveal(bool isTrue, int index, bool instant, float delay) {
    revealed = isTrue;
    // The latest call wins: a reveal still waiting must not undo it. With delay 0.45 and index 3
    // the new one shows after 0.60 s.
    _revealStep.Cancel();
    if (instant) {
        _Show(isTrue, true);
        return;
    }
    eng::Handle<DisplayComponentItemCtrl> self(this);
    _revealStep = eng::Timers::After(delay + 0.05f * float(index), [self, isTrue] {
        if (DisplayComponentItemCtrl* c = self.Get()) c->_Show(isTrue, false);
    }, {.realTime = false, .owner = Id()});
}

void DisplayComponentItemCtrl::_Show(bool isTrue, bool instant) {
    if (eng::Text* t = Text.Get()) {
        t->gameObject()->SetActive(isTrue);
        // Black also takes back the white that RevealAsHint gave the label.
        t->color = eng::Color::Black();
    }
    if (eng::Image* bg = BG.Get()) bg->color = isTrue ? EnableColor : DisableColor;
    if (instant) {
        // Shown without effects (restored progress): its reward was paid, or
        // is not paid again, so its icon goes.
        if (isTrue && availableResource != -1) {
            if (ResourceItemCtrl* icon = AvailableResource.Get()) icon->gameObject()->SetActive(false);
            availableResource = -1;
        }
        return;
    }
    DoPunchScale(0.2f);
    if (isTrue) {
        ClaimAvailableResource();
        _ShowFor(CloudParticles, 4.0f, _cloudHide);
    }
}

void DisplayComponentItemCtrl::_ShowFor(eng::Handle<eng::GameObject>& effect, float seconds, eng::TimerHandle& timer) {
    SetShown(effect, true);
    timer.Cancel();
    // The callback takes its own copy of the handle and resolves it when it fires. Cancelling the
    // old timer first gives a repeated effect its full time again.
    eng::Handle<eng::GameObject> e = effect;
    timer = eng::Timers::After(seconds, [e] {
        if (eng::GameObject* go = e.Get()) go->SetActive(false);
    }, {.realTime = false, .owner = Id()});
}

void DisplayComponentItemCtrl::RevealAsHint(bool isTrue) {
    if (eng::Text* t = Text.Get()) {
        t->gameObject()->SetActive(isTrue);
        t->color = eng::Color::White();
    }
    if (eng::Image* bg = BG.Get()) bg->color = isTrue ? HintColor : DisableColor;
    revealedAsHint = true;
    _ShowFor(StarParticles, 4.0f, _starHide);
}

void DisplayComponentItemCtrl::SetAvailableResource(int resourceId, int count) {
    // A cell already revealed takes no reward, since its claim has passed. An id of -1 means none
    // and hides the icon.
    if (revealed) return;
    availableResource = resourceId;
    availableResourceCount = count;
    ResourceItemCtrl* icon = AvailableResource.Get();
    if (!icon) return;
    icon->gameObject()->SetActive(resourceId != -1);
    if (resourceId != -1 && Items::instance && Items::instance->GetResourceItem(resourceId)) {
        auto o = std::make_shared<ResourceItemOptions>();
        o->id = resourceId;
        o->count = count;
        o->isAvailable = true;
        icon->SetData(o);
    }
}

void DisplayComponentItemCtrl::ClaimAvailableResource() {
    if (availableResource == -1) return;
    // Copied by value because availableResource is set to -1 below, possibly before the window
    // calls collect. The callback uses nothing of the cell, so it still pays if the cell is gone.
    const int resource = availableResource;
    const int count = availableResourceCount;
    auto collect = [resource, count] {
        SceneController* sc = SceneController::instance.Get();
        if (!sc) return;
        SceneController::RewardMap rewards;
        rewards.Append(resource, count);
        sc->AddToEarnedRewards(rewards);
        sc->CheckAndUpdateEarnedRewards();
    };
    if (UIController* ui = UIController::instance.Get()) ui->ShowResourceExpenditureWindow(resource, collect, 1, gameObject(), nullptr);
    else collect();
    if (ResourceItemCtrl* icon = AvailableResource.Get()) icon->gameObject()->SetActive(false);
    availableResource = -1;
}

void DisplayComponentItemCtrl::DoPunchScale(float duration) {
    eng::GameObject* c = Container.Get();
    if (!c) return;
    _punch.Kill();
    // Back to full size first, so a punch that interrupts another does not start from a swollen
    // scale.
    c->transform()->localScale = glm::vec3(1.0f);
    eng::Handle<eng::GameObject> box(c);
    _punch = eng::Tweens::PunchScale(c->transform(), glm::vec3(0.25f), duration, 10, 1.0f).OnComplete([box] {
        if (eng::GameObject* go = box.Get()) go->transform()->localScale = glm::vec3(1.0f);
    });
}

void DisplayComponentItemCtrl::_CancelSteps() {
    _revealStep.Cancel();
    _starHide.Cancel();
    _cloudHide.Cancel();
    _punch.Kill();
    // A killed punch stops wherever it was, so the scale is restored by hand.
    if (eng::GameObject* c = Container.Get()) c->transform()->localScale = glm::vec3(1.0f);
}

void DisplayComponentItemCtrl::OnDestroy() { _CancelSteps(); }

const eng::FieldTable& DisplayComponentItemCtrl::Fields() {
    using D = DisplayComponentItemCtrl;
    static const eng::FieldTable table = eng::FieldsOf<D>()
                                             .Base<UIBehaviour>()
                                             .Add("Container", &D::Container)
                                             .Add("Text", &D::Text)
                                             .Add("BG", &D::BG)
                                             .Add("StarParticles", &D::StarParticles)
                                             .Add("CloudParticles", &D::CloudParticles)
                                             .Add("AvailableResource", &D::AvailableResource)
                                             .Add("DisableColor", &D::DisableColor)
                                             .Add("EnableColor", &D::EnableColor)
                                             .Add("HintColor", &D::HintColor);
    return table;
}
PARKHAVEN_COMPONENT(DisplayComponentItemCtrl);
