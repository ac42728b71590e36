#include "script_host.h"

#include <map>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/presentation.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace {
using namespace eng;

// First active object whose path from its root matches. Roots are tried in
// creation order, so the oldest window of a name wins.
GameObject* FindByPath(const std::string& path) {
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (GameObject* g : World::AllObjects()) {
        if (g->IsDestroying() || g->name != rootName || !g->activeInHierarchy()) continue;
        if (slash == std::string::npos) return g;
        // Roots and deep children: the first segment may name any object.
        if (Transform* t = g->transform()->Find(path.substr(slash + 1)))
            if (t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

bool Clickable(GameObject* g) {
    auto* b = g ? g->GetComponent<Selectable>() : nullptr;
    return b && b->isActiveAndEnabled() && b->interactable;
}

bool ClickAt(GameObject* g) {
    auto* rt = g->GetComponent<RectTransform>();
    if (!rt) return false;
    auto c = rt->GetWorldCorners();
    glm::vec2 centre = (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
    Input::InjectMouseMove(centre);
    Engine::Step();
    Input::InjectMouseButton(0, true, centre);
    Engine::Step();
    Input::InjectMouseButton(0, false, centre);
    Engine::Step();
    return true;
}

std::string Plain(const std::string& s) {
    // Labels may carry <b>, <color=...>, <size=...> markup.
    std::string out;
    bool inTag = false;
    for (char ch : s) {
        if (ch == '<') inTag = true;
        else if (ch == '>' && inTag) inTag = false;
        else if (!inTag) out += ch;
    }
    return out;
}

std::vector<Text*> VisibleLabels() {
    std::vector<Text*> out;
    for (GameObject* g : World::AllObjects())
        if (!g->IsDestroying() && g->activeInHierarchy())
            if (auto* t = g->GetComponent<Text>(); t && t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

const std::map<std::string, KeyCode>& KeyNames() {
    static const std::map<std::string, KeyCode> names = [] {
        std::map<std::string, KeyCode> m{{"Up", KeyCode::UpArrow},      {"Down", KeyCode::DownArrow},
                                         {"Left", KeyCode::LeftArrow},  {"Right", KeyCode::RightArrow},
                                         {"Space", KeyCode::Space},     {"Escape", KeyCode::Escape},
                                         {"Return", KeyCode::Return},   {"Backspace", KeyCode::Backspace},
                                         {"Tab", KeyCode::Tab},         {"Shift", KeyCode::LeftShift},
                                         {"Ctrl", KeyCode::LeftControl}};
        for (char c = 'A'; c <= 'Z'; ++c) m[std::string(1, c)] = KeyFromChar(c);
        for (char c = '0'; c <= '9'; ++c) m[std::string(1, c)] = KeyFromChar(c);
        return m;
    }();
    return names;
}
} // namespace

ScriptHost MakeGameScriptHost() {
    ScriptHost h;
    h.step = [] { Engine::Step(); };
    h.unscaledNow = [] { return double(Time::unscaledTime()); };
    h.press = [](const std::string& path) {
        GameObject* g = FindByPath(path);
        return Clickable(g) && ClickAt(g);
    };
    h.pressLabel = [](const std::string& label) {
        for (Text* t : VisibleLabels()) {
            if (Plain(t->text) != label) continue;
            // The label's own object or the nearest parent that is a button.
            for (Transform* p = t->transform(); p; p = p->parent())
                if (Clickable(p->gameObject())) return ClickAt(p->gameObject());
        }
        return false;
    };
    h.labelAt = [](const std::string& path) -> std::optional<std::string> {
        GameObject* g = FindByPath(path);
        if (!g) return std::nullopt;
        auto* t = g->GetComponent<Text>();
        if (!t) t = g->GetComponentInChildren<Text>();
        if (!t) return std::nullopt;
        return Plain(t->text);
    };
    h.anyLabelShows = [](const std::string& text) {
        for (Text* t : VisibleLabels())
            if (Plain(t->text) == text) return true;
        return false;
    };
    h.isVisible = [](const std::string& path) { return FindByPath(path) != nullptr; };
    h.isKnownKey = [](const std::string& k) { return KeyNames().contains(k); };
    h.key = [](const std::string& k, bool down) { Input::InjectKey(KeyNames().at(k), down); };
    h.pointer = [](float x, float y, bool down) {
        static bool wasDown = false;
        glm::vec2 p{x, y};
        Input::InjectMouseMove(p);
        if (down != wasDown) Input::InjectMouseButton(0, down, p);
        wasDown = down;
    };
    h.timeScale = [](float s) { Time::SetTimeScale(s); };
    h.screenshot = [](const std::string& file) { return CaptureFrame(file); };
    return h;
}
