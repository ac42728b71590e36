#pragma once
// Canvases, the scaler that sizes them and groups that fade or block them.
//
// A root Canvas in screen-space overlay mode covers the screen: its
// RectTransform is sized to screen / scaleFactor and sits at the screen
// centre with the scale factor as its scale, so element units are
// "reference pixels" and world space is screen pixels. Root canvases draw in
// ascending sortingOrder (ties: creation order), after every camera.
// A nested Canvas with overrideSorting draws as its own layer with its own
// sortingOrder; without it, it is part of its parent canvas.
// ScreenSpaceCamera is drawn like an overlay; WorldSpace canvases are not
// drawn (nor hit) yet: put world-space markers on SpriteRenderers.
#include <glm/glm.hpp>

#include <vector>

#include "engine/core/object.h"

namespace eng {

class FieldTable;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    // Set by a CanvasScaler on the same object (1 without one).
    float scaleFactor = 1.0f;
    float referencePixelsPerUnit = 100.0f;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Sizes the root rectangle to the screen (root overlay canvases only).
    void UpdateRootRect();

    void OnEnable() override;
    void OnDisable() override;
    // Enabled canvases in activation order.
    static const std::vector<Canvas*>& All();
    static const FieldTable& Fields();
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// Keeps the canvas's scale factor in step with the screen. With
// ScaleWithScreenSize and MatchWidthOrHeight, the factor is
//   2 ^ lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight)
// so 0 follows the width and 1 the height.
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1500.0f, 750.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f; // ConstantPixelSize
    float referencePixelsPerUnit = 100.0f;

    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
    // Writes the factor into the Canvas on this object.
    void Apply();
    static const FieldTable& Fields();
};

// Multiplies alpha into everything below it and can make the subtree
// non-interactive or transparent to pointer hits.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    static const FieldTable& Fields();
};

// Group state of an object: product of alphas, and whether pointer hits
// and interaction are allowed, from the nearest groups up to a group with
// ignoreParentGroups.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState ResolveGroups(const GameObject* obj);

} // namespace eng
