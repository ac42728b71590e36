/*
 * Pieces of the letter wheel that turn pointer input into a drawn word. A button passes presses
 * and entries up to the wheel found among its parents, and the wheel decides what joins the word.
 * A line starts at one button with no length and is turned and stretched toward the pointer until
 * an end button pins it. A preview letter shows upper-case text and can be flown to a world
 * position by tweens that it owns and stops itself.
 */
#include "wordgame/KeypadParts.h"

#include <cctype>
#include <cmath>

#include "core/CoreServices.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "wordgame/KeypadComponentCtrl.h"

namespace {
std::string Upper(const std::string& s) {
    std::string out = s;
    // std::toupper is undefined for negative values, so a char above 127 must be made unsigned
    // first. Letters are converted byte by byte.
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
// `world` in the coordinates of `parent` (its pivot at the origin).
glm::vec2 LocalIn(const eng::RectTransform* parent, glm::vec3 world) {
    if (!parent) return glm::vec2(world);
    return glm::vec2(parent->transform()->InverseTransformPoint(world));
}
} // namespace

// ---------------------------------------------------------------- button

KeypadComponentCtrl* KeypadButtonCtrl::_Wheel() const { return GetComponentInParent<KeypadComponentCtrl>(); }

eng::RectTransform* KeypadButtonCtrl::rect() const { return GetComponent<eng::RectTransform>(); }

void KeypadButtonCtrl::SetData(const std::string& value) {
    letter = value;
    if (eng::Text* t = Text.Get()) t->text = Upper(value);
    if (eng::GameObject* s = SelectedImage.Get()) s->SetActive(false);
}

void KeypadButtonCtrl::SetSelected(bool isTrue) {
    if (eng::GameObject* s = SelectedImage.Get()) s->SetActive(isTrue);
    if (isTrue) CoreServices::PlaySoundEffect("letter_selected", false, 1.0f, 1.0f, false);
}

void KeypadButtonCtrl::ChangeInteractableRegionSize(bool more) {
    if (eng::GameObject* r = InteractableRegion.Get()) r->transform()->localScale = glm::vec3(more ? 1.0f : 0.5f);
}

// The guard keeps a press on a letter already in the word from starting it again. The wheel is
// told first, then the highlight and sound follow.
void KeypadButtonCtrl::OnDraw() {
    if (isDrawStarted) return;
    KeypadComponentCtrl* wheel = _Wheel();
    if (!wheel) return;
    wheel->OnStartDrawing(this);
    SetSelected(true);
}

// A letter already in the word goes to the wheel, which judges whether this is a step back. A new
// letter joins only while a word is being typed, so moving over the wheel without pressing does
// nothing.
void KeypadButtonCtrl::OnPointerEnter() {
    KeypadComponentCtrl* wheel = _Wheel();
    if (!wheel) return;
    if (isDrawStarted) {
        wheel->OnEnterPreviouslyConnectedButton(this);
    } else if (wheel->isTypingStarted) {
        wheel->OnStartDrawing(this);
        SetSelected(true);
    }
}

// Resets this button alone; the wheel is not told, because its own per-frame step ends the word.
void KeypadButtonCtrl::OnFinishDrawing() {
    isDrawStarted = false;
    SetSelected(false);
}

const eng::FieldTable& KeypadButtonCtrl::Fields() {
    using B = KeypadButtonCtrl;
    static const eng::FieldTable table = eng::FieldsOf<B>()
                                             .Add("Text", &B::Text)
                                             .Add("InteractableRegion", &B::InteractableRegion)
                                             .Add("SelectedImage", &B::SelectedImage);
    return table;
}
PARKHAVEN_COMPONENT(KeypadButtonCtrl);

// ---------------------------------------------------------------- line

void KeypadLineCtrl::Awake() {
    if (!rectTransform) rectTransform = GetComponent<eng::RectTransform>();
}

void KeypadLineCtrl::SetData(eng::RectTransform* parentRect, KeypadButtonCtrl* startButton) {
    parent = parentRect;
    _startButton = startButton;
    eng::RectTransform* rt = rectTransform.Get();
    if (!rt || !startButton) return;
    // The start is stored in the parent's coordinates, the same space PointTo measures in. The
    // zero height below keeps the line invisible until it is first pointed somewhere.
    rt->anchoredPosition = LocalIn(parentRect, startButton->transform()->position());
    rt->sizeDelta.y = 0.0f;
}

void KeypadLineCtrl::PointTo(glm::vec2 local) {
    eng::RectTransform* rt = rectTransform.Get();
    if (!rt) return;
    const glm::vec2 d = local - rt->anchoredPosition;
    rt->sizeDelta.y = glm::length(d);
    const float angle = glm::degrees(std::atan2(d.y, d.x));
    // An unturned line points up, which is 90 degrees, so the turn is the angle minus 90, written
    // as plus 270. From (0,0) to (30,40) the length is 50 and the angle about 53.1, giving 323.1,
    // the same as 36.9 degrees clockwise.
    transform()->SetLocalEulerAngles({0.0f, 0.0f, 270.0f + angle});
}

void KeypadLineCtrl::UpdateComponents() {
    eng::RectTransform* p = parent.Get();
    if (!p) return;
    glm::vec2 local{0.0f};
    // When the pointer can't be mapped into the parent, the line keeps its last length and angle.
    if (!eng::RectTransform::ScreenPointToLocalPointInRectangle(p, eng::Input::mousePosition(), nullptr, local)) return;
    PointTo(local);
}

void KeypadLineCtrl::SetEndButton(KeypadButtonCtrl* endButton) {
    // Stored before the null check: passing null frees the end, and Update lets the line follow
    // the pointer again.
    _endButton = endButton;
    if (!endButton) return;
    PointTo(LocalIn(parent.Get(), endButton->transform()->position()));
}

void KeypadLineCtrl::Update() {
    if (!_endButton && eng::Input::GetMouseButton(0)) UpdateComponents();
}

const eng::FieldTable& KeypadLineCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<KeypadLineCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(KeypadLineCtrl);

// ---------------------------------------------------------------- preview letter

void InstantLetterItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    auto o = OptionsAs<InstantLetterItemOptions>(data);
    if (!o) return;
    _letter = o->letter;
    if (eng::Text* t = Text.Get()) t->text = Upper(o->letter);
    // Flights must stop before the container is reset, or a running tween would move it away
    // again.
    _move.Kill();
    _grow.Kill();
    if (eng::GameObject* c = Container.Get()) {
        c->transform()->localPosition = glm::vec3(0.0f);
        c->transform()->localScale = glm::vec3(1.0f);
    }
}

void InstantLetterItemCtrl::TweenMoveToPosition(glm::vec3 position) {
    eng::GameObject* c = Container.Get();
    if (!c) return;
    _move.Kill();
    _grow.Kill();
    _move = eng::Tweens::Move(c->transform(), position, 0.6f);
    // Growth is relative to the current scale: 1.0 goes to 1.4, and a second flight without
    // SetData in between would go on to 1.96.
    _grow = eng::Tweens::Scale(c->transform(), c->transform()->localScale * 1.4f, 0.6f);
}

void InstantLetterItemCtrl::StopFlight() {
    _move.Kill();
    _grow.Kill();
}

void InstantLetterItemCtrl::OnDestroy() { StopFlight(); }

const eng::FieldTable& InstantLetterItemCtrl::Fields() {
    using I = InstantLetterItemCtrl;
    static const eng::FieldTable table =
        eng::FieldsOf<I>().Base<UIBehaviour>().Add("Container", &I::Container).Add("Text", &I::Text);
    return table;
}
PARKHAVEN_COMPONENT(InstantLetterItemCtrl);
