/*
 * Fills a cell with the icon and amount of one item. SetData picks a sprite name by id, resolves
 * the sprite, chooses the label colour and then either writes the amount or counts up to it. The
 * template colour is remembered once, before the label is first recoloured, and the tween is kept
 * so that a refill can stop it.
 */
#include "ui/ResourceItemCtrl.h"

#include <charconv>
#include <string>

#include "data/Items.h"
#include "engine/core/log.h"
#include "engine/render/sprites.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ui/ResourceSprites.h"
#include "ui/UIBindings.h"
#include "ui/UIController.h"

namespace {
// The whole text must be a number that fits an int: "", "15k" and out-of-range values all give 0.
int ParseIntOr0(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return (ec == std::errc() && p == s.data() + s.size()) ? v : 0;
}
} // namespace

void ResourceItemCtrl::Awake() {
    if (eng::Text* t = CountText.Get()) {
        _templateColor = t->color;
        _templateColorKept = true;
    }
}

std::string ResourceItemCtrl::SpriteNameFor(int itemId) {
    // These ids have fixed names and work without the item data; the rest need Items and give ""
    // when it is absent or has no record.
    switch (itemId) {
    case 106: return "booster_production_icon";
    case 107: return "booster_shield_icon";
    case 108: return "booster_attack_icon";
    case 291: return "crate_legendary_icon";
    case 292: return "crate_booster_icon";
    case 535: return "crate_military_icon";
    case 545: return "item_thumb_bomber";
    default: break;
    }
    Items* items = Items::instance;
    if (!items) return "";
    if (itemId == 649 || itemId == 650 || itemId == 651) {
        const auto* pack = items->GetBoosterPackItem(itemId);
        return pack ? pack->spriteName : "";
    }
    const auto* resource = items->GetResourceItem(itemId);
    return resource ? resource->spriteName : "";
}

std::string ResourceItemCtrl::FormatCount(int count, bool kFormat) {
    // Below a thousand there is no whole thousand to show: "0k" would hide the amount.
    if (kFormat && (count >= 1000 || count <= -1000)) return std::to_string(count / 1000) + "k";
    return std::to_string(count);
}

void ResourceItemCtrl::SetData(UIBehaviourOptionsPtr record) {
    UIBehaviour::SetData(record);
    if (auto typed = OptionsAs<ResourceItemOptions>(record)) SetData(std::move(typed));
}

void ResourceItemCtrl::SetData(std::shared_ptr<ResourceItemOptions> record) {
    if (!record) return;
    data = record;
    eng::Text* text = CountText.Get();
    // SetData can run before Awake, so the colour is taken here if still missing. It has to happen
    // before the label is recoloured below, or red could be kept as the template colour.
    if (text && !_templateColorKept) {
        _templateColor = text->color;
        _templateColorKept = true;
    }
    eng::Color color = _templateColor;
    const std::string spriteName = SpriteNameFor(record->id);
    if (!record->isAvailable) color = eng::Color(1, 0, 0, 1);

    ResourceSprites::Ensure();
    std::shared_ptr<eng::Sprite> sprite;
    if (UIController* ui = UIController::instance.Get()) sprite = ui->GetSpriteByName(spriteName);
    else if (!spriteName.empty()) sprite = eng::Sprites::Get(spriteName);
    if (!sprite) eng::Log::Info("Sprite not found: " + spriteName);
    // A missing sprite is assigned as well, so a reused cell does not keep the previous item's
    // icon.
    if (eng::Image* icon = Icon.Get()) icon->sprite = sprite;
    if (!text) return;
    text->color = color;

    // An older count still running would keep writing over the new amount, whether that is tweened
    // or written directly.
    _countTween.Kill();
    if (record->tweenNeeded) {
        // Counts from the number now shown; a label such as "15k" does not parse, so the count
        // starts at 0. The tween writes plain numbers and leaves kFormat aside.
        const int from = ParseIntOr0(text->text);
        eng::Handle<eng::Text> label(text);
        _countTween = eng::Tweens::Value(from, record->count, 1.0f, [label](int v) {
            if (eng::Text* t = label.Get()) t->text = std::to_string(v);
        });
        _countTween.SetTarget(text->Id());
        if (record->id == 148) UIBindings::PlayEffect("coin_collection_2");
    } else {
        text->text = FormatCount(record->count, record->kFormat);
    }
}

void ResourceItemCtrl::HideCountText() {
    // The typed SetData goes on writing the text but does not switch the label's object back on.
    if (eng::Text* text = CountText.Get()) text->gameObject()->SetActive(false);
}

const eng::FieldTable& ResourceItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ResourceItemCtrl>()
        .Base<UIBehaviour>()
        .Add("Icon", &ResourceItemCtrl::Icon)
        .Add("CountText", &ResourceItemCtrl::CountText);
    return table;
}

PARKHAVEN_COMPONENT(ResourceItemCtrl);
