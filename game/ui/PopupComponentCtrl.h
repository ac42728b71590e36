#pragma once
// Speech-bubble elements that point at something on screen. The bubble's
// side follows a direction: LEFT pivots at (1, 0.5), RIGHT (0, 0.5),
// TOP (0.5, 0), BOTTOM (0.5, 1); the popup also swaps its box sprite to the
// one with the tail on that side.
//
// PopupComponentCtrl: opened by UIController::ShowPopup over a blocker with a
// title and a data list of cells; `instance` is the bubble given data last.
// ToolTipComponentCtrl: one text; its box sprite never changes.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/sprite.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/UIBehaviour.h"

namespace eng {
class Image;
class Text;
} // namespace eng

struct PopupComponentOptions : UIBehaviourOptions {
    enum class Direction : int32_t { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3 };
    std::string title;
    glm::vec3 position{0.0f}; // world space
    Direction direction = Direction::LEFT;
    std::shared_ptr<DataListComponentOptions> listOptions;
};

class PopupComponentCtrl : public UIBehaviour {
public:
    using Direction = PopupComponentOptions::Direction;

    static eng::Handle<PopupComponentCtrl> instance;

    eng::Handle<eng::Image> BoxImage;
    eng::Handle<eng::Text> TitleText;
    eng::Handle<DataListComponentCtrl> DataList;
    std::shared_ptr<eng::Sprite> boxBubbleLeft, boxBubbleRight, boxBubbleTop, boxBubbleBottom;

    // Becomes `instance`; title shown when not empty; box and pivot by
    // direction (another value leaves both); anchored at (0, 0); cells filled;
    // placed at the world position.
    void SetData(std::shared_ptr<PopupComponentOptions> data);
    void SetData(UIBehaviourOptionsPtr data) override;

    // The pivot for a direction; false for a value outside the four.
    static bool PivotFor(Direction direction, glm::vec2& pivot);

    void OnDestroy() override;

    static const eng::FieldTable& Fields();
};

class ToolTipComponentCtrl : public UIBehaviour {
public:
    enum class Direction : int32_t { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3 };

    eng::Handle<eng::Image> BoxImage;
    eng::Handle<eng::Text> Text;
    std::shared_ptr<eng::Sprite> boxBubbleLeft, boxBubbleRight, boxBubbleTop, boxBubbleBottom;

    // Text; pivot by direction; anchored at (0, 0) in every case.
    void SetData(const std::string& message, Direction direction);

    static const eng::FieldTable& Fields();
};
