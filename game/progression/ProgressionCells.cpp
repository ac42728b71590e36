// Tutorial arrow and tooltip.
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/TutorialArrowCtrl.h"
#include "progression/TutorialTooltipCtrl.h"
#include "ui/UIBindings.h"
#include "ui/UIController.h"

// ---- tutorial arrow ----
void TutorialArrowCtrl::SetTarget(eng::GameObject* t) {
    // The picture stays hidden until the next Update has moved the arrow, so it is not drawn at
    // the previous target's place.
    if (eng::GameObject* image = Image.Get()) image->SetActive(false);
    target = t;
    // As last sibling the arrow draws over the other children of its parent.
    transform()->SetAsLastSibling();
}

void TutorialArrowCtrl::SetAngle(float a) {
    angle = a;
    transform()->SetLocalEulerAngles({0.0f, 0.0f, a});
    if (eng::GameObject* image = Image.Get()) {
        // The absolute value makes repeated calls stable: setting 180 twice leaves x negative
        // instead of flipping it back. The comparison is exact, so an angle of -180 turns the
        // arrow without mirroring it.
        glm::vec3 s = image->transform()->localScale;
        s.x = (a == 180.0f ? -1.0f : 1.0f) * std::abs(s.x);
        image->transform()->localScale = s;
    }
}

void TutorialArrowCtrl::Update() {
    // The position is recomputed on each update, so the arrow follows a target that moves or is
    // resized. With the target gone, the arrow stays where it last was.
    if (eng::GameObject* t = target.Get()) {
        // The tip rests on the target's edge facing the arrow, so the arrow
        // never hides the target's own label or price.
        glm::vec3 at = t->transform()->position();
        if (auto* rt = t->GetComponent<eng::RectTransform>()) {
            const auto c = rt->GetWorldCorners();
            const glm::vec2 half = (glm::vec2(c[2]) - glm::vec2(c[0])) * 0.5f;
            const float rad = glm::radians(angle);
            const glm::vec2 dir(std::cos(rad), std::sin(rad));
            // Half the target's extent measured along the arrow's direction. For a 200 x 100
            // target, angle 0 gives 100 and puts the tip on the left edge, and 90 gives 50 and
            // puts it on the bottom edge. At 45 it is about 106, which puts the tip 75 left of and
            // 75 below the centre.
            const float reach = std::abs(dir.x) * std::abs(half.x) + std::abs(dir.y) * std::abs(half.y);
            at = glm::vec3((glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f - dir * reach, at.z);
        }
        transform()->SetPosition(at);
    }
    // This comes after the placement above, which ends the hiding begun in SetTarget. It also runs
    // without a target, so clearing the target does not hide the arrow.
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
    // If one of these is missing, no click is bound and no tooltip is created.
    if (!ui || tutorialToolTipId.empty() || !at || ui->ToolTipComponent.empty()) return;
    // The click handler holds a handle instead of a raw pointer, so a click that arrives after
    // this component is destroyed does nothing.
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
    // Once the handle is reset, further clicks find no tooltip and have no effect.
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
