/*
 * Flattens the canvas trees into one back-to-front list of graphics, then draws and hit-tests from
 * that list. Rebuild lays out the layers and collects an entry per graphic with its matrix,
 * rectangle, group alpha and clip. AppendDrawList walks the list forwards and RaycastAll
 * backwards, so what is drawn last is hit first. Both see the tree as it was at the last Rebuild,
 * so moved, added or removed elements need a new one first.
 */
#include "engine/ui/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/render/screen.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

// Shared by the UIPass functions. Both buffers are cleared rather than recreated, so their storage
// can be reused from frame to frame.
struct PassState {
    std::vector<UIEntry> entries;
    UIMeshBuilder mb;
};
PassState& P() {
    static PassState s;
    return s;
}

bool IsLayerRoot(const Canvas* c) { return c->isRootCanvas() || c->overrideSorting; }

std::vector<Canvas*> Layers() {
    std::vector<Canvas*> layers;
    for (Canvas* c : Canvas::All())
        if (c->isActiveAndEnabled() && c->renderMode != RenderMode::WorldSpace && IsLayerRoot(c)) layers.push_back(c);
    // The sort is stable so that canvases with equal sortingOrder keep their order from
    // Canvas::All() and do not swap between frames.
    std::stable_sort(layers.begin(), layers.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return layers;
}

// Works from the top down, and the order matters: the fitter settles this element's size,
// RefreshSelf applies it, and the layout group then arranges the children inside it before they
// are visited. If an object has several layout groups, the first enabled one wins.
void LayoutTree(Transform* t) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->IsDestroying()) return;
    if (auto* rt = go->GetComponent<RectTransform>()) {
        if (auto* f = go->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->SetLayout();
        rt->RefreshSelf();
        for (auto* g : go->GetComponents<LayoutGroup>())
            if (g->enabled()) {
                g->SetLayout();
                break;
            }
    }
    for (Transform* c : t->children()) LayoutTree(c);
}

// Translation * rotation * scale, built by scaling the rotation's columns instead of multiplying
// three matrices.
glm::mat4 LocalMatrix(const Transform* t) {
    glm::mat4 m = glm::mat4_cast(t->localRotation);
    m[0] *= t->localScale.x;
    m[1] *= t->localScale.y;
    m[2] *= t->localScale.z;
    m[3] = glm::vec4(t->localPosition, 1.0f);
    return m;
}

// Returns the axis-aligned box around the four transformed corners, so a rotated rectangle gets a
// larger box. Edges are rounded rather than the size: 10.4 to 20.5 becomes 10 to 21, width 11.
// Rectangles that share an edge therefore share the pixel edge too.
ScissorRect ScreenBounds(const glm::mat4& m, const Rect& r) {
    glm::vec2 lo{1e30f}, hi{-1e30f};
    glm::vec2 cs[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    for (auto& c : cs) {
        glm::vec4 p = m * glm::vec4(c, 0, 1);
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    int x0 = int(std::floor(lo.x + 0.5f)), y0 = int(std::floor(lo.y + 0.5f));
    int x1 = int(std::floor(hi.x + 0.5f)), y1 = int(std::floor(hi.y + 0.5f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rectangles that do not overlap give a zero size, not a negative one: x ranges 0 to 10 and 20 to
// 30 give x 20, width 0. AppendDrawList skips such entries.
ScissorRect Intersect(const ScissorRect& a, const ScissorRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// What an element inherits from above. Collect changes its own copy, so nothing leaks from one
// sibling to the next.
struct WalkState {
    glm::mat4 world;
    Rect parentRect; // rectangle of the nearest RectTransform above
    GroupState group;
    bool clipped;
    ScissorRect clip;
};

// Adds an element's graphics before visiting its children, which puts children on top of their
// parent. isLayerRoot lets the starting canvas past the overrideSorting test that would otherwise
// end the walk at once.
void Collect(Transform* t, const WalkState& parent, Canvas* layer, bool isLayerRoot, std::vector<UIEntry>& out) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->IsDestroying()) return;
    if (!isLayerRoot)
        if (auto* c = go->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) return; // its own layer
    WalkState s = parent;
    s.world = parent.world * LocalMatrix(t);
    // One pass over the components: this runs for every element every frame.
    RectTransform* rt = nullptr;
    bool masking = false, hideMaskGraphic = false;
    Graphic* graphics[4];
    int graphicCount = 0;
    for (auto& comp : go->components()) {
        Component* c = comp.get();
        if (!rt)
            if (auto* r = dynamic_cast<RectTransform*>(c)) {
                rt = r;
                continue;
            }
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            // Holds up to four enabled graphics per object; further ones get no entry.
            if (graphicCount < 4) graphics[graphicCount++] = g;
        } else if (auto* cg = dynamic_cast<CanvasGroup*>(c)) {
            // The reset comes before this group's own values are applied. Nested alphas multiply:
            // 0.5 inside 0.5 gives 0.25.
            if (cg->ignoreParentGroups) s.group = GroupState{};
            s.group.alpha *= cg->alpha;
            s.group.interactable = s.group.interactable && cg->interactable;
            s.group.blocksRaycasts = s.group.blocksRaycasts && cg->blocksRaycasts;
        } else if (auto* m = dynamic_cast<Mask*>(c)) {
            masking = true;
            hideMaskGraphic = !m->showMaskGraphic;
        } else if (dynamic_cast<RectMask2D*>(c)) {
            masking = true;
        }
    }
    Rect rect = rt ? rt->RectIn(parent.parentRect) : Rect{};
    // An object without a RectTransform passes its parent's rectangle on to its children.
    if (rt) s.parentRect = rect;
    for (int i = 0; i < graphicCount; ++i) {
        UIEntry e;
        e.graphic = graphics[i];
        e.canvas = layer;
        e.world = s.world;
        e.rect = rect;
        e.alpha = s.group.alpha;
        e.blocksRaycasts = s.group.blocksRaycasts;
        e.clipped = s.clipped;
        e.clip = s.clip;
        // A hidden mask graphic still gets an entry, so it can be hit and its fade keeps running.
        e.drawn = !hideMaskGraphic;
        out.push_back(e);
    }
    // Done after the entries were stored, so a mask clips its descendants but not its own graphic.
    // Nested masks narrow the clip to their overlap.
    if (masking) {
        ScissorRect mine = ScreenBounds(s.world, rect);
        s.clip = s.clipped ? Intersect(s.clip, mine) : mine;
        s.clipped = true;
    }
    for (Transform* c : t->children()) Collect(c, s, layer, false, out);
}

// Appends the mesh in world space. The offset is added before the matrix, so it scales and rotates
// with the element. With replaceColor the vertex's rgb is dropped but its alpha kept: vertex alpha
// 128 with tint alpha 0.45 gives about 0.23.
void TransformInto(const glm::mat4& m, const UIMeshBuilder& mb, Color tint, glm::vec2 offset, bool replaceColor,
                   std::vector<UIVertex>& verts) {
    for (auto& v : mb.vertices) {
        glm::vec2 lp = v.position + offset;
        glm::vec4 p = m * glm::vec4(lp, 0, 1);
        Color vc = replaceColor ? Color::White().WithAlpha(v.color.a / 255.0f) : Color::FromColor32(v.color);
        verts.push_back({{p.x, p.y}, v.uv, (vc * tint).ToColor32()});
    }
}

} // namespace

void UIPass::Rebuild() {
    auto& st = P();
    st.entries.clear();
    auto layers = Layers();
    for (Canvas* c : layers) {
        if (c->isRootCanvas()) c->UpdateRootRect();
        LayoutTree(c->transform());
    }
    // A separate loop, because a layer can sit inside another layer's tree and its parent's
    // rectangle must be final before it is read.
    for (Canvas* c : layers) {
        WalkState s;
        Transform* parent = c->transform()->parent();
        s.world = parent ? parent->LocalToWorld() : glm::mat4(1.0f);
        s.group = parent ? ResolveGroups(parent->gameObject()) : GroupState{};
        RectTransform* prt = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
        s.parentRect = prt ? prt->rect() : Rect{};
        // A nested layer inherits its parents' matrix and groups, but not the masks above it.
        s.clipped = false;
        Collect(c->transform(), s, c, true, st.entries);
    }
}

const std::vector<UIEntry>& UIPass::Entries() { return P().entries; }

void UIPass::AppendDrawList(DrawList& list) {
    auto& st = P();
    float udt = Time::unscaledDeltaTime(), dt = Time::deltaTime();
    for (const UIEntry& e : st.entries) {
        Graphic* g = e.graphic;
        // Ticked before the skips below, so a fade also advances while its graphic is invisible or
        // clipped away.
        g->TickCrossFade(udt, dt);
        if (!e.drawn) continue;
        if (e.clipped && (e.clip.width <= 0 || e.clip.height <= 0)) continue;
        Color color = g->color * g->tintColor();
        color.a *= e.alpha;
        if (color.a <= 0.0f) continue;
        // The length of the matrix's x axis: an element scaled by 2 gets a mesh made for 2 pixels
        // per unit.
        float pixelScale = glm::length(glm::vec3(e.world[0]));
        st.mb.Clear();
        g->PopulateMesh(st.mb, e.rect, pixelScale > 0 ? pixelScale : 1.0f);
        if (st.mb.vertices.empty()) continue;

        const Texture* tex = g->mainTexture();
        ShaderKind shader = g->material ? g->material->shader : ShaderKind::UI;
        if (shader != ShaderKind::Grayscale) shader = ShaderKind::UI;

        // Shadows and outlines go underneath the graphic in the same batch.
        std::vector<glm::vec2> offsets;
        Color effectColor;
        bool useAlpha = true;
        for (auto* sh : g->gameObject()->GetComponents<Shadow>()) {
            if (!sh->enabled()) continue;
            effectColor = sh->effectColor;
            useAlpha = sh->useGraphicAlpha;
            glm::vec2 d = sh->effectDistance;
            // An outline is the mesh repeated at four diagonal offsets, so the graphic is emitted
            // five times in all.
            if (dynamic_cast<Outline*>(sh)) offsets.insert(offsets.end(), {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}});
            else offsets.push_back(d);
        }

        uint32_t first = uint32_t(list.uiIndices.size());
        auto emit = [&](Color tint, glm::vec2 off, bool replace) {
            // Mesh indices start at 0, so they are shifted past the vertices already in the list:
            // with 8 present, index 2 becomes 10.
            uint32_t base = uint32_t(list.uiVertices.size());
            TransformInto(e.world, st.mb, tint, off, replace, list.uiVertices);
            for (uint32_t i : st.mb.indices) list.uiIndices.push_back(base + i);
        };
        for (glm::vec2 off : offsets) {
            Color ec = effectColor;
            // color.a already includes the group alpha. With graphic alpha 0.5 and group alpha
            // 0.8, a 0.45 shadow ends at 0.18, or at 0.36 when it ignores the graphic's alpha.
            ec.a *= useAlpha ? color.a : e.alpha;
            emit(ec, off, true);
        }
        emit(color, {0, 0}, false);
        uint32_t count = uint32_t(list.uiIndices.size()) - first;

        // Merges with the previous command only, so the back-to-front order is kept. Texture,
        // shader and clip must match and the indices must follow on directly: a command starting
        // at 60 with 12 indices can take a graphic that starts at 72.
        DrawCommand* last = list.commands.empty() ? nullptr : &list.commands.back();
        if (last && last->kind == DrawKind::UI && last->texture == tex && last->shader == shader && last->scissor == e.clipped &&
            (!e.clipped || last->scissorRect == e.clip) && last->firstIndex + last->indexCount == first) {
            last->indexCount += count;
        } else {
            DrawCommand cmd;
            cmd.kind = DrawKind::UI;
            cmd.shader = shader;
            cmd.texture = tex;
            cmd.transparent = true;
            cmd.firstIndex = first;
            cmd.indexCount = count;
            cmd.scissor = e.clipped;
            cmd.scissorRect = e.clip;
            list.commands.push_back(cmd);
        }
        if (list.keepRecords) {
            DrawRecord rec;
            rec.object = g->gameObject()->Id();
            rec.kind = g->DrawKindName();
            rec.detail = g->DrawDetail();
            ScissorRect b = ScreenBounds(e.world, e.rect);
            rec.screenRect = {float(b.x), float(b.y), float(b.width), float(b.height)};
            rec.color = color;
            // Merged graphics share a command, so several records can carry the same index.
            rec.command = uint32_t(list.commands.size() - 1);
            list.records.push_back(std::move(rec));
        }
    }
}

// Replaces the contents of `out` with the hits, topmost first; depth is the position in the entry
// list, so higher means nearer the front.
void UIPass::RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    auto& entries = P().entries;
    for (int i = int(entries.size()) - 1; i >= 0; --i) {
        const UIEntry& e = entries[size_t(i)];
        // Neither `drawn` nor alpha is tested, so an invisible graphic can still take hits.
        if (!e.graphic->raycastTarget || !e.blocksRaycasts) continue;
        if (e.clipped) {
            const ScissorRect& c = e.clip;
            if (screen.x < c.x || screen.y < c.y || screen.x > c.x + c.width || screen.y > c.y + c.height) continue;
        }
        // Brings the point into the element's own space, so rotated and scaled rectangles are
        // tested exactly, not by their bounding box.
        glm::mat4 inv = glm::inverse(e.world);
        glm::vec4 lp = inv * glm::vec4(screen, 0, 1);
        if (!e.rect.Contains({lp.x, lp.y})) continue;
        RaycastResult r;
        r.gameObject = e.graphic->gameObject();
        r.graphic = e.graphic;
        r.canvas = e.canvas;
        r.depth = i;
        r.screenPosition = screen;
        out.push_back(r);
    }
}

// The clipping itself happens in Collect, which looks for these components. A RectMask2D has no
// showMaskGraphic, so by itself it leaves its object's graphic drawn.
const FieldTable& Mask::Fields() {
    static const FieldTable table = FieldsOf<Mask>().Add("showMaskGraphic", &Mask::showMaskGraphic);
    return table;
}
const FieldTable& RectMask2D::Fields() {
    static const FieldTable table = FieldsOf<RectMask2D>();
    return table;
}
PARKHAVEN_COMPONENT(Mask);
PARKHAVEN_COMPONENT(RectMask2D);

} // namespace eng
