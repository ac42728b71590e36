// Tutorial arrow and tooltip.
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "progression/TutorialArrowCtrl.h"
#include "progression/TutorialTooltipCtrl.h"
#include "ui/UIBindings.h"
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
void TutorialTooltipCtrl::Start() {
    UIController* ui = UIController::instance.Get();
    eng::GameObject* at = tooltipPosition.Get();
    if (!ui || tutorialToolTipId.empty() || !at || ui->ToolTipComponent.empty()) return;
    eng::Handle<TutorialTooltipCtrl> self(this);
    UIBindings::BindClick(this, [self] {
        if (TutorialTooltipCtrl* t = self.Get()) t->OnClickThis();
    });
    eng::GameObject* go = Utils::CreateInstance(ui->ToolTipComponent, at->transform(), true);
    ToolTipComponentCtrl* tip = go ? go->GetComponent<ToolTipComponentCtrl>() : nullptr;
    if (!tip) return;
    _toolTipInstance = tip;
    tip->SetData(toolTipMessage, toolTipDirection);
}

void TutorialTooltipCtrl::OnClickThis() {
    if (ToolTipComponentCtrl* tip = _toolTipInstance.Get()) eng::GameObject::Destroy(tip->gameObject());
    _toolTipInstance.Reset();
}

const eng::FieldTable& TutorialTooltipCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<TutorialTooltipCtrl>()
                                             .Add("tutorialToolTipId", &TutorialTooltipCtrl::tutorialToolTipId)
                                             .Add("tooltipPosition", &TutorialTooltipCtrl::tooltipPosition)
                                             .Enum("toolTipDirection", &TutorialTooltipCtrl::toolTipDirection,
                                                   {{"LEFT", ToolTipComponentCtrl::Direction::LEFT},
                                                    {"RIGHT", ToolTipComponentCtrl::Direction::RIGHT},
                                                    {"TOP", ToolTipComponentCtrl::Direction::TOP},
                                                    {"BOTTOM", ToolTipComponentCtrl::Direction::BOTTOM}})
                                             .Add("toolTipMessage", &TutorialTooltipCtrl::toolTipMessage);
    return table;
}
PARKHAVEN_COMPONENT(TutorialTooltipCtrl);
