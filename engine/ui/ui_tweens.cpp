/*
 * Builds ready-made tweens that drive one property of a UI component through the generic runner.
 * Each factory passes Tweens::To a getter, a setter, the end value, the duration and the
 * component's Id, which ties the tween to that component. The lambdas capture the pointer and read
 * or write the public field directly, so the component must be valid when the factory is called.
 */
#include "engine/ui/ui_tweens.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace eng {

// The runner never calls a setter once the target is gone, so the raw
// pointers captured below are only used while alive.

Tween UITweens::AnchorPos(RectTransform* rt, glm::vec2 to, float duration) {
    return Tweens::To<glm::vec2>([rt] { return rt->anchoredPosition; }, [rt](const glm::vec2& v) { rt->anchoredPosition = v; }, to,
                                 duration, rt->Id());
}

Tween UITweens::SizeDelta(RectTransform* rt, glm::vec2 to, float duration) {
    return Tweens::To<glm::vec2>([rt] { return rt->sizeDelta; }, [rt](const glm::vec2& v) { rt->sizeDelta = v; }, to, duration,
                                 rt->Id());
}

Tween UITweens::Fade(Graphic* g, float alpha, float duration) {
    return Tweens::To<float>([g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, alpha, duration, g->Id());
}

Tween UITweens::Fade(CanvasGroup* g, float alpha, float duration) {
    // The clamp sits in the setter, so a step or end value of 1.2 is stored as 1.0.
    return Tweens::To<float>([g] { return g->alpha; }, [g](const float& a) { g->alpha = std::clamp(a, 0.0f, 1.0f); }, alpha,
                             duration, g->Id());
}

Tween UITweens::ColorTo(Graphic* g, Color to, float duration) {
    // The colour travels as a vec4, so alpha moves along with red, green and blue.
    return Tweens::To<glm::vec4>([g] { return glm::vec4(g->color.r, g->color.g, g->color.b, g->color.a); },
                                 [g](const glm::vec4& v) { g->color = Color(v.r, v.g, v.b, v.a); },
                                 glm::vec4(to.r, to.g, to.b, to.a), duration, g->Id());
}

Tween UITweens::FillAmount(Image* img, float to, float duration) {
    return Tweens::To<float>([img] { return img->fillAmount; }, [img](const float& f) { img->fillAmount = std::clamp(f, 0.0f, 1.0f); },
                             to, duration, img->Id());
}

} // namespace eng
