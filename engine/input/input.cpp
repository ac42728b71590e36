#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/core/time.h"
#include "engine/input/input_state.h"

namespace eng {

bool Input::multiTouchEnabled = true;

namespace {

constexpr int kKeys = int(KeyCode::Count);
constexpr int kPinchA = 1000, kPinchB = 1001;
constexpr float kPinchStartHalfDistance = 120.0f;
constexpr float kPinchIdleSeconds = 0.3f;

enum class EvType { Key, Text, MouseMove, MouseButton, Scroll, FingerDown, FingerMove, FingerUp };

struct Ev {
    EvType type;
    int64_t frame;
    KeyCode key = KeyCode::None;
    bool down = false;
    glm::vec2 pos{0.0f};
    int button = 0;
    int64_t finger = 0;
    bool ctrl = false;
    std::string text;
};

struct TouchSlot {
    Touch t;
    bool pressed = false, released = false;
};

struct State {
    int64_t frame = 0;
    std::vector<Ev> pending;
    std::array<bool, kKeys> held{};
    std::array<int64_t, kKeys> downAt{}, upAt{};
    int64_t anyDownAt = -1;
    std::string text;
    glm::vec2 mouse{0.0f}, mousePrev{0.0f};
    std::array<bool, 3> mouseHeld{};
    std::array<int64_t, 3> mouseDownAt{}, mouseUpAt{};
    glm::vec2 scroll{0.0f};
    std::vector<TouchSlot> slots; // mouse touch, fingers, pinch pair
    std::map<int64_t, int> fingerIds; // platform id -> fingerId
    int nextFinger = 1;
    bool pinchActive = false;
    glm::vec2 pinchCenter{0.0f};
    float pinchHalf = kPinchStartHalfDistance;
    float pinchLastNotch = 0.0f;
    float axisH = 0.0f, axisV = 0.0f;
    float lastRefreshTime = 0.0f;
    std::vector<Touch> touches;
    std::vector<PointerState> pointers;

    State() {
        downAt.fill(-1);
        upAt.fill(-1);
        mouseDownAt.fill(-1);
        mouseUpAt.fill(-1);
    }
};

State& S() {
    static State s;
    return s;
}

TouchSlot* FindSlot(int fingerId) {
    for (auto& s : S().slots)
        if (s.t.fingerId == fingerId) return &s;
    return nullptr;
}

void TouchDown(int fingerId, glm::vec2 p) {
    auto& s = S();
    if (TouchSlot* old = FindSlot(fingerId)) {
        old->t.position = p;
        return;
    }
    TouchSlot slot;
    slot.t.fingerId = fingerId;
    slot.t.position = slot.t.rawPosition = p;
    slot.t.phase = TouchPhase::Began;
    slot.pressed = true;
    s.slots.push_back(slot);
}

void TouchMove(int fingerId, glm::vec2 p) {
    TouchSlot* slot = FindSlot(fingerId);
    if (!slot || slot->released) return;
    slot->t.deltaPosition += p - slot->t.position;
    slot->t.position = p;
    if (slot->t.phase != TouchPhase::Began) slot->t.phase = TouchPhase::Moved;
}

void TouchUp(int fingerId, glm::vec2 p) {
    TouchSlot* slot = FindSlot(fingerId);
    if (!slot) return;
    slot->t.deltaPosition += p - slot->t.position;
    slot->t.position = p;
    slot->t.phase = TouchPhase::Ended;
    slot->released = true;
}

void EndPinch() {
    auto& s = S();
    if (!s.pinchActive) return;
    TouchUp(kPinchA, s.pinchCenter - glm::vec2(s.pinchHalf, 0));
    TouchUp(kPinchB, s.pinchCenter + glm::vec2(s.pinchHalf, 0));
    s.pinchActive = false;
}

void Apply(const Ev& e) {
    auto& s = S();
    int64_t f = s.frame;
    switch (e.type) {
    case EvType::Key: {
        int k = int(e.key);
        if (k <= 0 || k >= kKeys) break;
        if (e.down && !s.held[k]) {
            s.held[k] = true;
            s.downAt[k] = f;
            s.anyDownAt = f;
        } else if (!e.down && s.held[k]) {
            s.held[k] = false;
            s.upAt[k] = f;
            if (e.key == KeyCode::LeftControl || e.key == KeyCode::RightControl) EndPinch();
        }
        break;
    }
    case EvType::Text: s.text += e.text; break;
    case EvType::MouseMove:
        s.mouse = e.pos;
        if (s.mouseHeld[0]) TouchMove(0, e.pos);
        break;
    case EvType::MouseButton: {
        s.mouse = e.pos;
        if (e.button < 0 || e.button > 2) break;
        int mk = int(KeyCode::Mouse0) + e.button;
        if (e.down && !s.mouseHeld[e.button]) {
            s.mouseHeld[e.button] = true;
            s.mouseDownAt[e.button] = f;
            s.held[mk] = true;
            s.downAt[mk] = f;
            if (e.button == 0) TouchDown(0, e.pos);
        } else if (!e.down && s.mouseHeld[e.button]) {
            s.mouseHeld[e.button] = false;
            s.mouseUpAt[e.button] = f;
            s.held[mk] = false;
            s.upAt[mk] = f;
            if (e.button == 0) TouchUp(0, e.pos);
        }
        break;
    }
    case EvType::Scroll:
        if (e.ctrl) {
            if (!s.pinchActive) {
                s.pinchActive = true;
                s.pinchCenter = s.mouse;
                s.pinchHalf = kPinchStartHalfDistance;
                TouchDown(kPinchA, s.pinchCenter - glm::vec2(s.pinchHalf, 0));
                TouchDown(kPinchB, s.pinchCenter + glm::vec2(s.pinchHalf, 0));
            }
            s.pinchHalf = std::clamp(s.pinchHalf * (1.0f + 0.1f * e.pos.y), 20.0f, 4000.0f);
            TouchMove(kPinchA, s.pinchCenter - glm::vec2(s.pinchHalf, 0));
            TouchMove(kPinchB, s.pinchCenter + glm::vec2(s.pinchHalf, 0));
            s.pinchLastNotch = Time::unscaledTime();
        } else {
            s.scroll += e.pos;
        }
        break;
    case EvType::FingerDown: {
        int id = s.nextFinger++;
        s.fingerIds[e.finger] = id;
        TouchDown(id, e.pos);
        break;
    }
    case EvType::FingerMove: {
        auto it = s.fingerIds.find(e.finger);
        if (it != s.fingerIds.end()) TouchMove(it->second, e.pos);
        break;
    }
    case EvType::FingerUp: {
        auto it = s.fingerIds.find(e.finger);
        if (it == s.fingerIds.end()) break;
        TouchUp(it->second, e.pos);
        s.fingerIds.erase(it);
        if (s.fingerIds.empty()) s.nextFinger = 1;
        break;
    }
    }
}

float Approach(float v, float target, float step) {
    if (target != 0.0f && v != 0.0f && (target > 0) != (v > 0)) v = 0.0f; // snap on reversal
    if (v < target) return std::min(target, v + step);
    return std::max(target, v - step);
}

void Refresh() {
    auto& s = S();
    int64_t now = Time::frameCount();
    if (now == s.frame) return;
    if (now < s.frame) { // engine restarted
        s = State{};
    }
    s.frame = now;
    s.text.clear();
    s.scroll = {0, 0};
    s.mousePrev = s.mouse;
    std::erase_if(s.slots, [](const TouchSlot& t) { return t.released; });
    for (auto& t : s.slots) {
        t.pressed = false;
        t.t.phase = TouchPhase::Stationary;
        t.t.deltaPosition = {0, 0};
    }
    std::vector<Ev> later;
    for (auto& e : s.pending) {
        if (e.frame <= now) Apply(e);
        else later.push_back(std::move(e));
    }
    s.pending = std::move(later);
    if (s.pinchActive && Time::unscaledTime() - s.pinchLastNotch > kPinchIdleSeconds) {
        bool endedUnseen = Time::unscaledTime() - s.pinchLastNotch > kPinchIdleSeconds + Time::unscaledDeltaTime();
        EndPinch();
        // Nobody read input in the frame the pinch lifted: it is simply gone.
        if (endedUnseen) std::erase_if(s.slots, [](const TouchSlot& t) { return t.t.fingerId >= kPinchA; });
    }

    // Frames nobody read still count towards the smoothing.
    float elapsed = std::max(0.0f, Time::unscaledTime() - s.lastRefreshTime);
    s.lastRefreshTime = Time::unscaledTime();
    float dt = elapsed * 3.0f;
    s.axisH = Approach(s.axisH, Input::GetAxisRaw("Horizontal"), dt);
    s.axisV = Approach(s.axisV, Input::GetAxisRaw("Vertical"), dt);

    s.touches.clear();
    s.pointers.clear();
    PointerState mouse;
    mouse.id = 0;
    mouse.isMouse = true;
    mouse.position = s.mouse;
    mouse.held = s.mouseHeld[0];
    mouse.pressedThisFrame = s.mouseDownAt[0] == now;
    mouse.releasedThisFrame = s.mouseUpAt[0] == now;
    s.pointers.push_back(mouse);
    for (auto& t : s.slots) {
        s.touches.push_back(t.t);
        if (t.t.fingerId == 0) continue; // the mouse is already pointer 0
        PointerState p;
        p.id = t.t.fingerId;
        p.position = t.t.position;
        p.pressedThisFrame = t.pressed;
        p.releasedThisFrame = t.released;
        p.held = !t.released;
        s.pointers.push_back(p);
    }
}

void Queue(Ev e) {
    Refresh();
    e.frame = Time::frameCount() + 1;
    S().pending.push_back(std::move(e));
}

bool ValidKey(KeyCode k) { return int(k) > 0 && int(k) < kKeys; }

} // namespace

bool Input::GetKey(KeyCode key) { return Refresh(), ValidKey(key) && S().held[int(key)]; }
bool Input::GetKeyDown(KeyCode key) { return Refresh(), ValidKey(key) && S().downAt[int(key)] == S().frame; }
bool Input::GetKeyUp(KeyCode key) { return Refresh(), ValidKey(key) && S().upAt[int(key)] == S().frame; }
bool Input::anyKey() {
    Refresh();
    return std::any_of(S().held.begin(), S().held.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() { return Refresh(), S().anyDownAt == S().frame; }
const std::string& Input::inputString() { return Refresh(), S().text; }

glm::vec2 Input::mousePosition() { return Refresh(), S().mouse; }
bool Input::GetMouseButton(int b) { return Refresh(), b >= 0 && b < 3 && S().mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return Refresh(), b >= 0 && b < 3 && S().mouseDownAt[b] == S().frame; }
bool Input::GetMouseButtonUp(int b) { return Refresh(), b >= 0 && b < 3 && S().mouseUpAt[b] == S().frame; }
glm::vec2 Input::mouseScrollDelta() { return Refresh(), S().scroll; }

float Input::GetAxisRaw(std::string_view name) {
    auto& s = S();
    auto key = [&](KeyCode k) { return s.held[int(k)] ? 1.0f : 0.0f; };
    if (name == "Horizontal")
        return std::clamp(key(KeyCode::RightArrow) + key(KeyCode::D) - key(KeyCode::LeftArrow) - key(KeyCode::A), -1.0f, 1.0f);
    if (name == "Vertical")
        return std::clamp(key(KeyCode::UpArrow) + key(KeyCode::W) - key(KeyCode::DownArrow) - key(KeyCode::S), -1.0f, 1.0f);
    if (name == "Mouse ScrollWheel") return s.scroll.y * 0.1f;
    if (name == "Mouse X") return (s.mouse.x - s.mousePrev.x) * 0.1f;
    if (name == "Mouse Y") return (s.mouse.y - s.mousePrev.y) * 0.1f;
    return 0.0f;
}

float Input::GetAxis(std::string_view name) {
    Refresh();
    if (name == "Horizontal") return S().axisH;
    if (name == "Vertical") return S().axisV;
    return GetAxisRaw(name);
}

int Input::touchCount() { return Refresh(), int(S().touches.size()); }
Touch Input::GetTouch(int index) {
    Refresh();
    if (index < 0 || index >= int(S().touches.size())) return {};
    return S().touches[size_t(index)];
}
const std::vector<Touch>& Input::touches() { return Refresh(), S().touches; }

const std::vector<PointerState>& InputState::Pointers() { return Refresh(), S().pointers; }

namespace {
Ev MakeEv(EvType type) {
    Ev e;
    e.type = type;
    e.frame = 0;
    return e;
}
} // namespace

void Input::InjectKey(KeyCode key, bool down) {
    Ev e = MakeEv(EvType::Key);
    e.key = key;
    e.down = down;
    Queue(std::move(e));
}
void Input::InjectText(std::string_view utf8) {
    Ev e = MakeEv(EvType::Text);
    e.text = std::string(utf8);
    Queue(std::move(e));
}
void Input::InjectMouseMove(glm::vec2 p) {
    Ev e = MakeEv(EvType::MouseMove);
    e.pos = p;
    Queue(std::move(e));
}
void Input::InjectMouseButton(int button, bool down, glm::vec2 p) {
    Ev e = MakeEv(EvType::MouseButton);
    e.button = button;
    e.down = down;
    e.pos = p;
    Queue(std::move(e));
}
void Input::InjectScroll(glm::vec2 notches, bool ctrl) {
    Ev e = MakeEv(EvType::Scroll);
    e.pos = notches;
    e.ctrl = ctrl;
    Queue(std::move(e));
}
namespace {
void QueueFinger(EvType type, int64_t id, glm::vec2 p) {
    Ev e = MakeEv(type);
    e.finger = id;
    e.pos = p;
    Queue(std::move(e));
}
} // namespace
void Input::InjectFingerDown(int64_t id, glm::vec2 p) { QueueFinger(EvType::FingerDown, id, p); }
void Input::InjectFingerMove(int64_t id, glm::vec2 p) { QueueFinger(EvType::FingerMove, id, p); }
void Input::InjectFingerUp(int64_t id, glm::vec2 p) { QueueFinger(EvType::FingerUp, id, p); }

void Input::Reset() {
    S() = State{};
    S().frame = Time::frameCount();
    S().lastRefreshTime = Time::unscaledTime();
}

} // namespace eng
