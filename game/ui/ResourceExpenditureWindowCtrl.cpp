/*
 * Plays the icons that show a resource being gained or spent, and delays the request's callback
 * meanwhile. SetOptions starts three independent clocks: the callback timer, a routine that
 * creates icons one by one, and a routine that closes the window. Each icon finds its window
 * through its parents, asks it for the destination, and then either flies there or fades in place
 * before destroying itself. A flying icon reports back on landing, and the window passes that on
 * as a bounce of the destination's counter.
 */
#include "ui/ResourceExpenditureWindowCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/Utils.h"
#include "data/Items.h"
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/render/sprites.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "ui/ResourcePanelCtrl.h"
#include "ui/ResourceSprites.h"
#include "ui/UIController.h"
#include "ui/WindowController.h"

eng::Handle<ResourceExpenditureWindowCtrl> ResourceExpenditureWindowCtrl::instance;

namespace {
glm::vec3 WorldPosition(eng::GameObject* obj) {
    // Refreshed first, so the position read below reflects the current layout.
    if (auto* rt = obj->GetComponent<eng::RectTransform>()) rt->Refresh();
    return obj->transform()->position();
}
} // namespace

// The sign survives the clamp, because _Init uses it to choose between flying and fading: 25
// becomes 10, -25 becomes -10.
int ResourceExpenditureWindowCtrl::IconCount(int count) { return std::clamp(count, -10, 10); }

// Takes the requested count with its sign, so fading icons keep full size: 5 gives 0.5, while 1
// and -5 give 1.
float ResourceExpenditureWindowCtrl::IconScale(int count) { return count > 1 ? 0.5f : 1.0f; }

void ResourceExpenditureWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void ResourceExpenditureWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    if (instance.Get() == this) instance.Reset();
}

void ResourceExpenditureWindowCtrl::SetOptions(ClosableWindowOptionsPtr newOptions) {
    ClosableWindowCtrl::SetOptions(std::move(newOptions));
    _options = OptionsAs<ResourceExpenditureWindowOptions>(options);
    // Every call starts a new callback timer, icon routine and close routine, so options should be
    // set once per window object.
    Init();
}

void ResourceExpenditureWindowCtrl::Init() {
    // The callback usually grants what the icons show: it sits on the timer
    // service so it still runs once if this window goes before 0.5 s.
    if (_options && _options->callback) {
        eng::Timers::After(0.5f, [callback = _options->callback] { callback(); });
    }
    StartRoutine(_Init());
    StartRoutine(_Close());
}

eng::Routine ResourceExpenditureWindowCtrl::_Close() {
    // Long enough for the slowest case: ten fading icons, 0.08 s apart, put the last one at about
    // 0.8 s, and its 0.7 s pop and 2 s fade end near 3.5 s. Raising the icon limit or lengthening
    // the fade calls for a longer wait here.
    co_await eng::WaitForSeconds{3.5f};
    Close();
}

eng::Routine ResourceExpenditureWindowCtrl::_Init() {
    if (!_options) co_return;
    const int n = IconCount(_options->count);
    const float scale = IconScale(_options->count);
    const int itemId = _options->itemId;
    std::optional<glm::vec3> from;
    // Read once before the first wait, so all icons start from the same point even if the source
    // moves or is destroyed meanwhile.
    if (eng::GameObject* source = _options->from.Get()) from = WorldPosition(source);
    eng::GameObject* container = ItemsContainer.Get();
    if (!container) container = gameObject();
    // The loop suspends between icons, and the container can be destroyed during a wait, so it is
    // kept as a handle and looked up again after each one.
    eng::Handle<eng::GameObject> containerHandle(container);
    // A count of 0 skips the loop: no icon appears, but the callback and the closing still run on
    // their own clocks.
    for (int i = 0; i < std::abs(n); ++i) {
        co_await eng::WaitForSeconds{eng::Random::Global().Range(0.05f, 0.08f)};
        container = containerHandle.Get();
        if (!container) co_return;
        eng::GameObject* icon = Utils::CreateInstance(ResourceExpenditureItem, container->transform(), true);
        if (!icon) co_return;
        ++_iconsCreated;
        if (from) {
            // Laid out first, so the layout's first pass does not put it back.
            if (auto* rt = icon->GetComponent<eng::RectTransform>()) rt->Refresh();
            icon->transform()->SetPosition(*from);
        }
        if (auto* item = icon->GetComponent<ResourceExpenditureItemCtrl>()) {
            ResourceExpenditureItemOptions data;
            data.itemId = itemId;
            data.scale = scale;
            // A positive count flies to the destination; a negative one fades in place.
            data.flyToTarget = n > 0;
            item->SetData(data);
        }
    }
}

// The argument is unused: the item id comes from the window's own request. An explicit target wins
// over the panels, and null means there is no destination, which the icon turns into the world
// origin.
eng::GameObject* ResourceExpenditureWindowCtrl::GetTargetOfResource(int) const {
    if (!_options) return nullptr;
    if (eng::GameObject* target = _options->target.Get()) return target;
    WindowController* wc = WindowController::instance.Get();
    if (!wc) return nullptr;
    switch (_options->itemId) {
    case 148: return wc->CoinResourcePanel.Get();
    case 257: return wc->DiamondResourcePanel.Get();
    case 678: return wc->KeyResourcePanel.Get();
    case 677:
    case 792:
    case 793: return wc->BonusResourcePanel.Get();
    default: return nullptr;
    }
}

void ResourceExpenditureWindowCtrl::OnResourceItemReachedTarget() {
    // Counted before the target lookup, so landings without a destination count too.
    ++_landings;
    eng::GameObject* target = GetTargetOfResource(_options ? _options->itemId : 0);
    if (!target) return;
    if (auto* panel = target->GetComponent<ResourcePanelCtrl>()) panel->PunchScale();
}

void ResourceExpenditureWindowCtrl::InitUI() {}

void ResourceExpenditureWindowCtrl::Close() { ClosableWindowCtrl::Close(); }

const eng::FieldTable& ResourceExpenditureWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ResourceExpenditureWindowCtrl>()
        .Base<ClosableWindowCtrl>()
        .Template("ResourceExpenditureItem", &ResourceExpenditureWindowCtrl::ResourceExpenditureItem)
        .Add("ItemsContainer", &ResourceExpenditureWindowCtrl::ItemsContainer);
    return table;
}

PARKHAVEN_COMPONENT(ResourceExpenditureWindowCtrl);

// ---- one icon ----

void ResourceExpenditureItemCtrl::SetData(const ResourceExpenditureItemOptions& data) {
    // The icon must already sit beneath its window when this runs; otherwise no window is found,
    // the end point stays at the origin and the landing goes unreported.
    _window = GetComponentInParent<ResourceExpenditureWindowCtrl>();
    if (eng::CanvasGroup* group = CanvasGroup.Get()) group->alpha = 1.0f;
    if (Items::instance)
        if (const auto* record = Items::instance->GetResourceItem(data.itemId)) {
            ResourceSprites::Ensure();
            // An id without a record never gets here and keeps the template's picture. With no UI
            // controller the sprite comes straight from the sprite store.
            UIController* ui = UIController::instance.Get();
            if (eng::Image* thumb = Thumb.Get())
                thumb->sprite = ui ? ui->GetSpriteByName(record->spriteName) : eng::Sprites::Get(record->spriteName);
        }
    if (eng::Transform* c = Container.Get()) c->localScale = glm::vec3(data.scale);
    glm::vec3 end(0.0f);
    if (ResourceExpenditureWindowCtrl* w = _window.Get())
        if (eng::GameObject* target = w->GetTargetOfResource(data.itemId)) end = WorldPosition(target);
    if (data.flyToTarget) _Fly(data, end);
    else _Fade(data);
}

void ResourceExpenditureItemCtrl::_Fly(const ResourceExpenditureItemOptions&, glm::vec3 end) {
    eng::Handle<ResourceExpenditureItemCtrl> self(this);
    eng::TimerOptions owned;
    // The timer is tied to the icon's object, and the callback still checks its handle before
    // touching the icon.
    owned.owner = gameObject()->Id();
    // Landing and destruction hang on this timer, not on the move tween, so its 1 s must stay
    // equal to the move's duration; a shorter timer would cut the flight off.
    eng::Timers::After(
        1.0f,
        [self] {
            ResourceExpenditureItemCtrl* item = self.Get();
            if (!item) return;
            if (ResourceExpenditureWindowCtrl* w = item->_window.Get()) w->OnResourceItemReachedTarget();
            eng::GameObject::Destroy(item->gameObject());
        },
        owned);
    eng::Tweens::Move(transform(), end, 1.0f).SetEase(eng::Ease::InQuad);
    // The shrink waits 0.3 s and takes 0.7 s, so it ends together with the 1 s move.
    eng::Tweens::Scale(transform(), 0.3f, 0.7f).SetDelay(0.3f).SetEase(eng::Ease::InQuad);
}

void ResourceExpenditureItemCtrl::_Fade(const ResourceExpenditureItemOptions& data) {
    if (eng::Image* thumb = Thumb.Get())
        if (auto* animator = thumb->GetComponent<eng::Animator>()) animator->SetEnabled(false);
    // Starts from nothing, so the icon pops up to its scale, slightly past it and back with
    // OutBack, before the fade begins.
    transform()->localScale = glm::vec3(0.0f);
    eng::Handle<ResourceExpenditureItemCtrl> self(this);
    eng::Tweens::Scale(transform(), data.scale, 0.7f).SetEase(eng::Ease::OutBack).OnComplete([self] {
        ResourceExpenditureItemCtrl* item = self.Get();
        if (!item) return;
        // Shrinking and fading run side by side for 2 s, 2.7 s after the icon appeared in all. The
        // fade's completion destroys the icon, also when it has no canvas group to fade.
        eng::Tweens::Scale(item->transform(), 0.65f, 2.0f);
        eng::Handle<eng::CanvasGroup> group = item->CanvasGroup;
        eng::Tweens::Value(1.0f, 0.0f, 2.0f, [group](float a) {
            if (eng::CanvasGroup* g = group.Get()) g->alpha = a;
        })
            .SetTarget(item->Id())
            .SetEase(eng::Ease::Linear)
            .OnComplete([self] {
                if (ResourceExpenditureItemCtrl* i = self.Get()) eng::GameObject::Destroy(i->gameObject());
            });
    });
}

const eng::FieldTable& ResourceExpenditureItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ResourceExpenditureItemCtrl>()
        .Add("Thumb", &ResourceExpenditureItemCtrl::Thumb)
        .Add("Container", &ResourceExpenditureItemCtrl::Container)
        .Add("CanvasGroup", &ResourceExpenditureItemCtrl::CanvasGroup);
    return table;
}

PARKHAVEN_COMPONENT(ResourceExpenditureItemCtrl);
