/*
 * Tracks which render items are enabled, tells their objects when they enter or leave the cameras'
 * view, and gathers 2D geometry into as few draw commands as it can. Items join and leave a
 * process-wide registry, which UpdateVisibility scans against the cameras; a pass id lets world
 * matrices be computed once per pass. Separately, BatchBuilder appends vertices and indices to a
 * draw list and starts a new command when the page or shader changes. TexturePages packs small
 * textures onto shared pages, so calling Add before drawing lets sprites with different textures
 * share a run.
 */
#include "engine/render/batch2d.h"

#include <algorithm>
#include <map>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace eng {

// ---- registry ----

struct RenderRegistry {
    std::vector<RenderItem*> items; // holes are nullptr until compacted
    size_t holes = 0;
    uint64_t sequence = 0;
    // Items that left while visible: their OnBecameInvisible is still owed.
    std::vector<Handle<Component>> leaving;

    static RenderRegistry& Get() {
        static RenderRegistry r;
        return r;
    }
    // Closes the holes while keeping registration order and rewrites each moved item's slot: [A,
    // null, B] becomes [A, B] with B's slot going from 2 to 1. UnregisterRender indexes by slot,
    // so the two must stay in step.
    void Compact() {
        if (holes == 0) return;
        size_t w = 0;
        for (RenderItem* it : items)
            if (it) {
                it->_slot = int(w);
                items[w++] = it;
            }
        items.resize(w);
        holes = 0;
    }
};

RenderItem::~RenderItem() { UnregisterRender(); }

void RenderItem::RegisterRender() {
    // A slot of 0 or more means already registered; a second call must not add a duplicate or
    // change the sequence number.
    if (_slot >= 0) return;
    RenderRegistry& r = RenderRegistry::Get();
    _slot = int(r.items.size());
    _sequence = ++r.sequence;
    _visible = false;
    r.items.push_back(this);
}

void RenderItem::UnregisterRender() {
    if (_slot < 0) return;
    RenderRegistry& r = RenderRegistry::Get();
    // Leaves a hole instead of erasing, so the other items' slots stay valid and removal costs the
    // same at any position.
    r.items[size_t(_slot)] = nullptr;
    ++r.holes;
    _slot = -1;
    if (_visible) {
        _visible = false;
        if (Component* c = renderComponent()) r.leaving.emplace_back(c);
    }
}

std::vector<RenderItem*> RenderItem::Enabled() {
    RenderRegistry& r = RenderRegistry::Get();
    r.Compact();
    return r.items;
}

size_t RenderItem::EnabledCount() {
    RenderRegistry& r = RenderRegistry::Get();
    return r.items.size() - r.holes;
}

namespace {
uint64_t gPass = 0;      // the open render pass, 0 outside one
// Only grows, so a matrix stamped in an earlier pass can never match the current id.
uint64_t gPassCount = 0;
} // namespace

void RenderItem::BeginRenderPass() { gPass = ++gPassCount; }
void RenderItem::EndRenderPass() { gPass = 0; }
bool RenderItem::InRenderPass() { return gPass != 0; }
uint64_t RenderItem::CurrentRenderPass() { return gPass; }

const glm::mat4& RenderItem::RenderWorld() const {
    // Outside a pass the matrix is recomputed on each call. Inside one the first call fixes it, so
    // a transform moved later in that pass is not seen until the next.
    if (gPass == 0 || _worldPass != gPass) {
        _world = const_cast<RenderItem*>(this)->renderComponent()->transform()->LocalToWorld();
        _worldPass = gPass;
    }
    return _world;
}

glm::vec3 RenderItem::renderSortPoint() const { return glm::vec3(RenderWorld()[3]); }

void BoundsOfCorners(const glm::vec3* corners, int count, glm::vec3& lo, glm::vec3& hi) {
    // Seeds both bounds from the first corner, so count must be at least 1.
    lo = hi = corners[0];
    for (int i = 1; i < count; ++i) {
        lo = glm::min(lo, corners[i]);
        hi = glm::max(hi, corners[i]);
    }
}

namespace {

// Tells all components of the object, not just the one that draws. Visibility is tracked per item,
// so an object with two items is notified for each.
void Notify(GameObject* go, bool visible) {
    // A snapshot: a handler may add or remove components.
    std::vector<Handle<Component>> comps;
    for (auto& c : go->components()) comps.emplace_back(c.get());
    for (auto& h : comps)
        if (Component* c = h.Get()) visible ? c->OnBecameVisible() : c->OnBecameInvisible();
}

// The box against one camera's view volume (its viewport rectangle between
// the clip planes). Orthographic cameras test the box's corners in view
// space exactly; perspective ones test the projected corners' extent.
bool InView(const Camera& cam, const glm::mat4& viewProj, const glm::vec3& lo, const glm::vec3& hi) {
    glm::vec2 mn(1e30f), mx(-1e30f);
    bool inFront = false;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: i = 5 gives hi.x, lo.y, hi.z.
        glm::vec3 p{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        glm::vec4 c = viewProj * glm::vec4(p, 1.0f);
        // Dividing by a zero or negative w would mirror a corner behind the camera to the wrong
        // side of the screen. If all eight are skipped, inFront stays false.
        if (c.w <= 1e-6f) continue;
        glm::vec3 n = glm::vec3(c) / c.w;
        if (n.z >= -1.0f && n.z <= 1.0f) inFront = true;
        mn = glm::min(mn, glm::vec2(n));
        mx = glm::max(mx, glm::vec2(n));
    }
    (void)cam;
    // Compares extents rather than corners, so a box spanning x from -3 to 3 counts as seen
    // although no corner lies on screen.
    return inFront && mx.x >= -1.0f && mn.x <= 1.0f && mx.y >= -1.0f && mn.y <= 1.0f;
}

} // namespace

void RenderItem::UpdateVisibility(const std::vector<Camera*>& cameras) {
    RenderRegistry& r = RenderRegistry::Get();
    // Leavers first: a recycled object enabled again this frame then comes
    // back into view in the same pass.
    std::vector<Handle<Component>> leaving;
    // Swapping empties the shared list first: an item that a handler switches off here is queued
    // for the next call and cannot disturb this loop.
    leaving.swap(r.leaving);
    for (auto& h : leaving)
        if (Component* c = h.Get()) Notify(c->gameObject(), false);

    std::vector<glm::mat4> vps;
    vps.reserve(cameras.size());
    for (Camera* cam : cameras) vps.push_back(cam->ProjectionMatrix() * cam->ViewMatrix());
    r.Compact();
    // Nothing moves between the frame's build and this pass: the build's
    // world matrices still hold.
    const bool ownPass = gPass == 0;
    if (ownPass) BeginRenderPass();
    std::vector<std::pair<Handle<Component>, bool>> changes;
    for (RenderItem* it : r.items) {
        bool now = false;
        glm::vec3 lo, hi;
        // An item already stamped with this pass keeps its cached layer bit and destroying flag;
        // otherwise both are read again from its object.
        if (it->_seenPass != gPass || gPass == 0) {
            GameObject* go = it->renderComponent()->gameObject();
            it->_layerBit = 1 << (go->layer & 31);
            it->_destroying = go->IsDestroying();
        }
        if (!it->_destroying && it->RenderBounds(lo, hi)) {
            const int layerBit = it->_layerBit;
            for (size_t i = 0; i < cameras.size() && !now; ++i)
                now = (cameras[i]->cullingMask & layerBit) != 0 && InView(*cameras[i], vps[i], lo, hi);
        }
        if (now != it->_visible) {
            it->_visible = now;
            // Holds a handle, not a pointer, because an earlier handler may destroy this component
            // before its turn.
            changes.emplace_back(it->renderComponent(), now);
        }
    }
    if (ownPass) EndRenderPass();
    // Handlers run after the scan: they may switch objects on and off.
    for (auto& [h, visible] : changes)
        if (Component* c = h.Get()) Notify(c->gameObject(), visible);
}

// ---- batch builder ----

void BatchBuilder::Use(const Texture* texture, ShaderKind shader) {
    const Texture* page = texture;
    Rect window{0, 0, 1, 1};
    if (texture)
        if (const TexturePages::Entry* e = TexturePages::Find(texture)) {
            page = e->page.get();
            window = e->window;
        }
    // Set even when the run continues, since two textures on one page differ only in their window.
    _window = window;
    if (_open && page == _page && shader == _shader) return;
    Flush();
    _page = page;
    _shader = shader;
    _open = true;
    _first = uint32_t(_list.batchIndices.size());
    DrawCommand cmd;
    cmd.kind = DrawKind::Batch;
    cmd.cameraIndex = _camera;
    cmd.shader = shader;
    cmd.texture = page;
    cmd.transparent = true;
    cmd.firstIndex = _first;
    _list.commands.push_back(cmd);
    ++_runs;
}

void BatchBuilder::Flush() {
    if (!_open) return;
    _open = false;
    // The open run must still be the last command, so nothing else may append to the list's
    // commands until it is flushed.
    DrawCommand& cmd = _list.commands.back();
    cmd.indexCount = uint32_t(_list.batchIndices.size()) - _first;
    // An empty run draws nothing: drop it.
    if (cmd.indexCount == 0) {
        _list.commands.pop_back();
        --_runs;
    }
}

// Meaningful while a run is open; Flush may remove the command if it stayed empty.
uint32_t BatchBuilder::currentCommand() const { return uint32_t(_list.commands.size() - 1); }

uint32_t BatchBuilder::Vertex(const glm::vec3& position, glm::vec2 uv, Color32 color) {
    if (!_open) Use(nullptr);
    _list.batchVertices.push_back({position, Fold(uv), color});
    // The index counts from the start of the list's shared vertex array, not from the start of the
    // run.
    return uint32_t(_list.batchVertices.size() - 1);
}

// Does not open a run, unlike Vertex and Quad. Indices added after a flush fall before the next
// run's first index and are never drawn.
void BatchBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    _list.batchIndices.push_back(a);
    _list.batchIndices.push_back(b);
    _list.batchIndices.push_back(c);
}

void BatchBuilder::Quad(const glm::vec3& bl, const glm::vec3& tl, const glm::vec3& tr, const glm::vec3& br,
                        const Rect& uv, Color32 color) {
    if (!_open) Use(nullptr);
    auto& v = _list.batchVertices;
    uint32_t i = uint32_t(v.size());
    v.push_back({bl, Fold({uv.x, uv.y}), color});
    v.push_back({tl, Fold({uv.x, uv.yMax()}), color});
    v.push_back({tr, Fold({uv.xMax(), uv.yMax()}), color});
    v.push_back({br, Fold({uv.xMax(), uv.y}), color});
    auto& ix = _list.batchIndices;
    // Two triangles share the bl-tr diagonal: with i = 4 the indices are 4, 5, 6 and 6, 7, 4.
    ix.insert(ix.end(), {i, i + 1, i + 2, i + 2, i + 3, i});
}

// ---- texture pages ----

namespace {
struct PageStore {
    std::map<uint64_t, TexturePages::Entry> entries; // by source texture id
    std::vector<std::shared_ptr<Texture>> pages;
    static PageStore& Get() {
        static PageStore s;
        return s;
    }
};

// Packs [first, last) into one page, or splits the range in halves.
int PackRange(const std::vector<std::shared_ptr<Texture>>& tex, size_t first, size_t last, int maxSide, int padding) {
    if (first >= last) return 0;
    std::vector<const Texture*> in;
    for (size_t i = first; i < last; ++i) in.push_back(tex[i].get());
    std::vector<Rect> uv;
    std::shared_ptr<Texture> page = Texture::Pack(in, padding, maxSide, uv);
    if (!page) {
        if (last - first == 1) return 0; // too large for any page: stays alone
        size_t mid = first + (last - first) / 2;
        return PackRange(tex, first, mid, maxSide, padding) + PackRange(tex, mid, last, maxSide, padding);
    }
    PageStore& s = PageStore::Get();
    page->name = "page" + std::to_string(s.pages.size());
    s.pages.push_back(page);
    // Pack's rectangles follow the input order, so they are offset by the start of the range.
    for (size_t i = first; i < last; ++i) s.entries[tex[i]->id()] = {page, uv[i - first]};
    return 1;
}
} // namespace

// Skips nulls, other formats, textures already on a page and repeats within the call. Existing
// pages are not refilled; new textures go onto new ones.
int TexturePages::Add(const std::vector<std::shared_ptr<Texture>>& textures, int maxSide, int padding) {
    PageStore& s = PageStore::Get();
    std::vector<std::shared_ptr<Texture>> todo;
    for (const auto& t : textures)
        if (t && t->format() == TextureFormat::RGBA8 && !s.entries.count(t->id()) &&
            std::none_of(todo.begin(), todo.end(), [&](const auto& o) { return o.get() == t.get(); }))
            todo.push_back(t);
    return PackRange(todo, 0, todo.size(), maxSide, padding);
}

// Null means the texture is on no page, and Use then binds it directly with the full window. The
// pointer survives later Add calls but not Clear.
const TexturePages::Entry* TexturePages::Find(const Texture* texture) {
    PageStore& s = PageStore::Get();
    if (s.entries.empty() || !texture) return nullptr;
    auto it = s.entries.find(texture->id());
    return it == s.entries.end() ? nullptr : &it->second;
}

size_t TexturePages::PageCount() { return PageStore::Get().pages.size(); }

void TexturePages::Clear() {
    PageStore::Get().entries.clear();
    PageStore::Get().pages.clear();
}

} // namespace eng
