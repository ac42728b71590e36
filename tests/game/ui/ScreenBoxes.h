#pragma once
// Screen rectangles of UI controls for layout tests: a control's box is its
// rect, grown by the active parts it is given; a caption counts only as wide
// as its text. Two boxes that merely touch are apart.
#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

struct ScreenBox {
    std::string name;
    glm::vec2 lo{1e9f}, hi{-1e9f};

    // Grows the box by `go`'s rect in screen pixels (an empty caption adds nothing).
    void Add(const eng::GameObject* go) {
        auto* rt = go ? go->GetComponent<eng::RectTransform>() : nullptr;
        if (!rt) return;
        auto c = rt->GetWorldCorners();
        glm::vec2 a(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)), b(std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y));
        if (auto* t = go->GetComponent<eng::Text>(); t && rt->rect().width > 0) {
            if (t->text.empty()) return;
            const float half = std::min(b.x - a.x, t->preferredWidth() * (b.x - a.x) / rt->rect().width) * 0.5f;
            const float mid = (a.x + b.x) * 0.5f;
            a.x = mid - half;
            b.x = mid + half;
        }
        lo = glm::min(lo, a);
        hi = glm::max(hi, b);
    }
    bool Inside(glm::vec2 min, glm::vec2 max, float slack = 0.5f) const {
        return lo.x >= min.x - slack && lo.y >= min.y - slack && hi.x <= max.x + slack && hi.y <= max.y + slack;
    }
    bool ApartFrom(const ScreenBox& o) const { return hi.x <= o.lo.x || o.hi.x <= lo.x || hi.y <= o.lo.y || o.hi.y <= lo.y; }
};
