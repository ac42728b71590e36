#pragma once
// Tagged trigger areas in the x-y plane: rectangles or circles on scene
// objects (battle units, barbed wire) or on UI rect transforms (the spin
// wheel's pegs and pointer). No physics bodies: a dedicated pass finds the
// overlaps.
//
// When callbacks run
//   Once per frame, in the LateUpdate phase (after component LateUpdate, so
//   after the frame's layout, tweens and moves). The pass takes every
//   enabled area on an active object, works out its world shape, finds the
//   overlapping pairs by sort-and-sweep on x (sorted by left edge, tested
//   only against areas whose x range is still open and whose tag and detect
//   list can pair with it at all; never all pairs), and
//   compares them with the last frame's pairs. Then, for each pair that
//   separated, onExit is raised; then for each new pair, onEnter. Each
//   callback runs on an area with the other area as argument, and only if
//   the area reports the other's tag (detectTags). A pair is raised at most
//   once per frame, and only on changes: an area that stays in gets no
//   further calls. Order: exits before enters, pairs in order of their ids.
//   A callback may move, disable or destroy areas; the change shows in the
//   next frame's pass, and a callback to an area that went away meanwhile is
//   skipped.
//   Disabling an area (or its object) forgets its pairs without exit calls;
//   enabling it again raises enter for what it overlaps then.
//
// Shapes and units
//   World units of the object's space: screen pixels for overlay canvases.
//   On a RectTransform with fitRect, the rectangle is the element's rect (a
//   circle takes the inscribed circle, radius half the shorter side);
//   otherwise `size` (full width and height) or `radius` around `offset`, in
//   the object's local units. The world transform applies: areas turn and
//   scale with their parents (a circle scales by the larger axis). Touching
//   edges do not overlap.
#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace eng {

class FieldTable;

enum class AreaShape { Rectangle, Circle };

class TriggerArea2D : public Component {
public:
    AreaShape shape = AreaShape::Rectangle;
    std::string areaTag;                 // "": the object's tag
    std::vector<std::string> detectTags; // tags this area is told about; empty: all
    bool fitRect = true;                 // use the RectTransform's rect when there is one
    glm::vec2 size{1.0f, 1.0f};
    float radius = 0.5f;
    glm::vec2 offset{0.0f, 0.0f};

    Event<TriggerArea2D&> onEnter;
    Event<TriggerArea2D&> onExit;

    const std::string& Tag() const;
    bool Detects(const std::string& tag) const;
    // Overlapping as of the last pass.
    bool IsTouching(const TriggerArea2D& other) const;
    int TouchingCount() const;
    // The areas overlapping this one as of the last pass, in pair order.
    std::vector<TriggerArea2D*> Touching() const;

    // The world shape as the last pass saw it.
    struct WorldShape {
        glm::vec2 centre{0.0f};
        glm::vec2 halfX{0.0f}, halfY{0.0f}; // rectangle half axes
        float radius = 0.0f;                // circle
        glm::vec2 min{0.0f}, max{0.0f};     // bounds
    };
    WorldShape ComputeWorldShape() const;
    static bool Overlap(const TriggerArea2D& a, const WorldShape& sa, const TriggerArea2D& b, const WorldShape& sb);

    // The pass itself (the engine runs it; tools and tests may call it).
    static void RunPass();
    // Pairs overlapping as of the last pass.
    static size_t PairCount();

    void OnEnable() override;
    void OnDisable() override;

    static const FieldTable& Fields();
};

} // namespace eng
