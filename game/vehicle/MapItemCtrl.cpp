/*
 * Fills one row of the kingdom map and animates its unlocking. SetData takes texts and sprites
 * from the kingdom record, builds a miniature from the kingdom's prefab if there is a holder for
 * it, and then sets grey or colour by the player's progress. UnlockAnimation replays the change on
 * a row that is already filled: it returns the row to grey, grows the road's mask with a tween and
 * leaves the rest to the _PopThumb routine.
 */
#include "vehicle/MapItemCtrl.h"

#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "ui/UIController.h"
#include "ui/VillageWindowCtrl.h"
#include "vehicle/KingdomComponentCtrl.h"

namespace {
// The kingdom's own picture, fully built, as the row's thumbnail.
void BuildMiniKingdom(eng::GameObject* holder, const std::string& prefabName) {
    if (!holder || prefabName.empty()) return;
    Utils::ClearAllChildren(holder->transform());
    const std::string path = "Prefabs/Kingdom/" + prefabName;
    eng::GameObject* go = Utils::CreateInstance(path, holder->transform(), true);
    if (!go) return;
    if (auto* k = go->GetComponent<KingdomComponentCtrl>()) {
        // Activates every group directly instead of through ShowGroups, which would follow the
        // player's progress and leave kingdoms ahead looking unbuilt.
        for (auto& level : k->Levels)
            for (auto& h : level.gameObjects)
                if (eng::GameObject* o = h.Get()) o->SetActive(true);
        // The copy is a picture only: no timers or pulses of its own.
        eng::GameObject::Destroy(k);
    }
    if (auto* rt = go->GetComponent<eng::RectTransform>()) {
        // Anchors and pivot at the centre with a zero offset keep the miniature centred whatever
        // the size of the holder.
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.5f);
        rt->anchoredPosition = glm::vec2(0.0f);
    }
    go->transform()->localScale = glm::vec3(0.62f);
}
} // namespace

void MapItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    auto options = OptionsAs<MapItemOptions>(data);
    // Returns before the base class is called, so options that are not MapItemOptions change
    // nothing.
    if (!options) return;
    UIBehaviour::SetData(data);
    itemId = options->id;
    _data = options;
    if (eng::RectTransform* c = Container.Get())
        c->anchoredPosition = glm::vec2(float(eng::Random::Global().Range(-70, 70)), c->anchoredPosition.y);
    const Data::KingdomItemData* record = Items::instance ? Items::instance->GetKingdomItem(itemId) : nullptr;
    if (record) {
        if (eng::Text* t = NameText.Get()) Utils::ChangeText(t, record->name);
        // The sprite is replaced only when one is found; otherwise the image keeps what it had.
        if (UIController* ui = UIController::instance.Get())
            if (eng::Image* img = Thumb.Get())
                if (auto sprite = ui->GetSpriteByName(record->thumb)) img->sprite = sprite;
        // A holder that already has children is left alone, so filling the row again does not load
        // the prefab a second time.
        if (eng::GameObject* holder = ThumbHolder.Get(); holder && holder->transform()->childCount() == 0)
            BuildMiniKingdom(holder, record->prefabName);
    }
    // Without a scene controller the row counts as not reached: grey and without road.
    const bool reached = SceneController::instance && SceneController::instance->IsKingdomUnlocked(itemId);
    _SetGray(!reached);
    if (eng::GameObject* p = Path.Get()) p->SetActive(reached);
    // The same full size that UnlockAnimation grows to, so a row filled directly and one that was
    // animated end up alike.
    if (eng::RectTransform* m = PathMask.Get(); m && reached) m->sizeDelta = glm::vec2(270.0f, 540.0f);
}

void MapItemCtrl::_SetGray(bool gray) {
    _gray = gray;
    UIController* ui = UIController::instance.Get();
    if (ui) ui->SetGrayscaleImage(Thumb.Get(), gray);
    // Without a greyscale material the picture is dimmed by its tint.
    const eng::Color tint = gray ? eng::Color(0.45f, 0.47f, 0.52f, 1.0f) : eng::Color::White();
    if (eng::Image* img = Thumb.Get()) img->color = tint;
    if (eng::GameObject* holder = ThumbHolder.Get())
        if (auto* group = holder->GetComponent<eng::CanvasGroup>()) group->alpha = gray ? 0.55f : 1.0f;
}

void MapItemCtrl::UnlockAnimation() {
    if (eng::GameObject* p = Path.Get()) p->SetActive(true);
    // SetData may already have shown this kingdom as reached, so the grey and the empty mask are
    // put back first to leave something to reveal.
    _SetGray(true);
    if (eng::RectTransform* m = PathMask.Get()) {
        // Only the height starts at 0; the width is already final, so the road grows in one
        // direction.
        m->sizeDelta = glm::vec2(270.0f, 0.0f);
        eng::UITweens::SizeDelta(m, glm::vec2(270.0f, 540.0f), 3.0f);
    }
    // A pop left from an earlier call would clear the grey too soon.
    StopRoutine(_pop);
    _pop = StartRoutine(_PopThumb());
}

eng::Routine MapItemCtrl::_PopThumb() {
    co_await eng::WaitForSeconds{2.0f};
    eng::Transform* t = Thumb ? Thumb->transform() : (ThumbHolder ? ThumbHolder->transform() : nullptr);
    if (t) {
        // The transform may be gone when the first half of the pop ends, so the callback looks it
        // up again.
        eng::Handle<eng::Transform> h(t);
        eng::Tweens::Scale(t, 1.2f, 0.5f).OnComplete([h] {
            if (eng::Transform* tt = h.Get()) eng::Tweens::Scale(tt, 1.0f, 0.5f);
        });
    }
    _SetGray(false);
}

const eng::FieldTable& MapItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<MapItemCtrl>()
        .Base<UIBehaviour>()
        .Add("Container", &MapItemCtrl::Container)
        .Add("NameText", &MapItemCtrl::NameText)
        .Add("Thumb", &MapItemCtrl::Thumb)
        .Add("Path", &MapItemCtrl::Path)
        .Add("PathMask", &MapItemCtrl::PathMask)
        .Add("ThumbHolder", &MapItemCtrl::ThumbHolder);
    return table;
}

PARKHAVEN_COMPONENT(MapItemCtrl);
