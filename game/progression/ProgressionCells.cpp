// Tutorial arrow and tooltip, shop card and reward cells.
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "progression/RewardCells.h"
#include "progression/ShopItemCtrl.h"
#include "progression/TutorialArrowCtrl.h"
#include "progression/TutorialTooltipCtrl.h"
#include "ui/UIController.h"

// ---- tutorial arrow ----
void TutorialArrowCtrl::SetTarget(eng::GameObject* t) {
    if (eng::GameObject* image = Image.Get()) image->SetActive(false);
    target = t;
    transform()->SetAsLastSibling();
}

void TutorialArrowCtrl::SetAngle(float a) {
    angle = a;
    transform()->SetLocalEulerAngles({0.0f, 0.0f, a});
    if (eng::GameObject* image = Image.Get()) {
        glm::vec3 s = image->transform()->localScale;
        s.x = (a == 180.0f ? -1.0f : 1.0f) * std::abs(s.x);
        image->transform()->localScale = s;
    }
}

void TutorialArrowCtrl::Update() {
    if (eng::GameObject* t = target.Get()) transform()->SetPosition(t->transform()->position());
    if (eng::GameObject* image = Image.Get(); image && !image->activeSelf()) image->SetActive(true);
}

const eng::FieldTable& TutorialArrowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<TutorialArrowCtrl>().Add("Image", &TutorialArrowCtrl::Image);
    return table;
}
PARKHAVEN_COMPONENT(TutorialArrowCtrl);

// ---- tutorial tooltip ----
void TutorialTooltipCtrl::Awake() {
    UIController* ui = UIController::instance.Get();
    if (!ui || ui->ToolTipComponent.empty()) return;
    eng::GameObject* go = Utils::CreateInstance(ui->ToolTipComponent, transform(), true);
    ToolTipComponentCtrl* tip = go ? go->GetComponent<ToolTipComponentCtrl>() : nullptr;
    if (!tip) return;
    bubble = tip;
    tip->SetData(message, direction);
}

const eng::FieldTable& TutorialTooltipCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<TutorialTooltipCtrl>()
                                             .Add("message", &TutorialTooltipCtrl::message)
                                             .Enum("direction", &TutorialTooltipCtrl::direction,
                                                   {{"LEFT", ToolTipComponentCtrl::Direction::LEFT},
                                                    {"RIGHT", ToolTipComponentCtrl::Direction::RIGHT},
                                                    {"TOP", ToolTipComponentCtrl::Direction::TOP},
                                                    {"BOTTOM", ToolTipComponentCtrl::Direction::BOTTOM}});
    return table;
}
PARKHAVEN_COMPONENT(TutorialTooltipCtrl);

// ---- shop card ----
void ShopItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    _shopItem = data && Items::instance ? Items::instance->GetShopItem(data->id) : nullptr;
    if (!_shopItem) return;
    Utils::ChangeText(NameText.Get(), _shopItem->name);
    Utils::ChangeText(DescriptionText.Get(), _shopItem->description);
    Utils::ChangeText(CostText.Get(), _shopItem->cost.cost >= 0 ? std::to_string(_shopItem->cost.cost) : "");
    if (auto* b = DiscountBadge.Get()) b->SetActive(_shopItem->discount > 0);
    if (auto* b = BestDealBadge.Get()) b->SetActive(_shopItem->isBestDeal);
    if (auto* b = HotDealBadge.Get()) b->SetActive(_shopItem->isHotDeal);
}

bool ShopItemCtrl::OnClickThis() {
    SceneController* sc = SceneController::instance.Get();
    if (!_shopItem || !sc) return false;
    const Data::CostData& cost = _shopItem->cost;
    // Real-money and advert prices go through their own services.
    if (cost.costType == 274 || cost.costType == 697) {
        eng::Log::Info("Product needs the store or an advert: " + _shopItem->id);
        return false;
    }
    if (cost.costType != -1 && !sc->UseCost(cost.costType, cost.cost)) return false;
    sc->AddToEarnedRewards(_shopItem->rewards);
    sc->AddToEarnedGifts(_shopItem->gifts);
    sc->CheckAndUpdateEarnedRewards();
    return true;
}

const eng::FieldTable& ShopItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ShopItemCtrl>()
                                             .Add("NameText", &ShopItemCtrl::NameText)
                                             .Add("DescriptionText", &ShopItemCtrl::DescriptionText)
                                             .Add("CostText", &ShopItemCtrl::CostText)
                                             .Add("DiscountBadge", &ShopItemCtrl::DiscountBadge)
                                             .Add("BestDealBadge", &ShopItemCtrl::BestDealBadge)
                                             .Add("HotDealBadge", &ShopItemCtrl::HotDealBadge);
    return table;
}
PARKHAVEN_COMPONENT(ShopItemCtrl);

// ---- reward cells ----
void RewardItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    if (!data) return;
    itemId = data->id;
    if (auto r = OptionsAs<RewardItemOptions>(data)) count = r->count;
}
PARKHAVEN_COMPONENT(RewardItemCtrl);
PARKHAVEN_COMPONENT(GiftItemCtrl);
