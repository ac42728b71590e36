/*
 * Runs an editable text field: it takes focus, turns typed characters and keys into edits of a
 * UTF-8 string, and mirrors the result into a Text component. Edits work on decoded code points,
 * and _caret counts code points, not bytes. Typing in Update and setting from code both pass
 * through Accepts and the character limit, then reach the display through Refresh. Focus and the
 * event system's selection trigger each other, so _focused changes before the selection does.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/render_fields.h"
#include "engine/render/text_layout.h"
#include "engine/ui/text.h"

namespace eng {

namespace {
bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }
// Every code point from U+00C0 up counts as a letter, which lets accented and non-Latin text
// through.
bool IsLetter(uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xc0; }
} // namespace

// pos is where cp would land, which is what limits a minus sign in numbers to the front. Control
// characters fail for every content type, so a backspace or newline in the input string is not
// inserted as text.
bool InputField::Accepts(uint32_t cp, size_t pos) const {
    if (cp < 32 || cp == 127) return false;
    switch (contentType) {
    case ContentType::IntegerNumber: return IsDigit(cp) || (cp == '-' && pos == 0);
    case ContentType::DecimalNumber: return IsDigit(cp) || (cp == '-' && pos == 0) || cp == '.';
    case ContentType::Alphanumeric: return IsDigit(cp) || IsLetter(cp);
    case ContentType::Name: return IsLetter(cp) || cp == ' ' || cp == '\'' || cp == '-';
    case ContentType::EmailAddress: return cp > 32 && cp < 127 && cp != '"' && cp != ',';
    default: return true;
    }
}

void InputField::SetText(const std::string& v) { Set(v, true); }
void InputField::SetTextWithoutNotify(const std::string& v) { Set(v, false); }

void InputField::Set(const std::string& value, bool notify) {
    // Filter and clip like typed input so the limit always holds.
    std::vector<uint32_t> out;
    // Positions count accepted characters only. For IntegerNumber with a limit of 3, "a-512" drops
    // the a, takes the minus at position 0 and stops at "-51".
    for (uint32_t cp : DecodeUtf8(value)) {
        if (characterLimit > 0 && int(out.size()) >= characterLimit) break;
        if (Accepts(cp, out.size())) out.push_back(cp);
    }
    std::string clean = EncodeUtf8(out);
    _caret = std::min(_caret, int(out.size()));
    // Compared after filtering, so a value that cleans up to the present text raises no event.
    if (clean == _text) {
        Refresh();
        return;
    }
    _text = std::move(clean);
    Refresh();
    if (notify) onValueChanged.Raise(_text);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    if (Text* t = textComponent.Get()) t->supportRichText = false;
    Refresh();
}

void InputField::OnDisable() {
    // Ends the edit before the base class is disabled, so onEndEdit is still raised.
    if (_focused) DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::ActivateInputField() {
    if (readOnly || !IsInteractable()) return;
    if (!_focused) {
        // Set before the selection call below, which can come back here through OnSelect; the
        // second pass then leaves caret and blink alone.
        _focused = true;
        _caret = int(DecodeUtf8(_text).size());
        _blinkStart = Time::unscaledTime();
    }
    if (EventSystem::current().currentSelectedGameObject() != gameObject()) EventSystem::current().SetSelectedGameObject(gameObject());
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared first because dropping the selection can call this again through OnDeselect. The
    // early return stops that second call, so onEndEdit is raised once per edit.
    _focused = false;
    Refresh();
    if (EventSystem::current().currentSelectedGameObject() == gameObject()) EventSystem::current().SetSelectedGameObject(nullptr);
    onEndEdit.Raise(_text);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}
void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Update() {
    if (!_focused) return;
    std::vector<uint32_t> cps = DecodeUtf8(_text);
    _caret = std::clamp(_caret, 0, int(cps.size()));
    bool changed = false, moved = false;
    // Inserts at the caret, so several characters arriving in one frame keep their order. Reaching
    // the limit discards the rest.
    for (uint32_t cp : DecodeUtf8(Input::inputString())) {
        if (characterLimit > 0 && int(cps.size()) >= characterLimit) break;
        if (!Accepts(cp, size_t(_caret))) continue;
        cps.insert(cps.begin() + _caret, cp);
        ++_caret;
        changed = true;
    }
    if (Input::GetKeyDown(KeyCode::Backspace) && _caret > 0) {
        cps.erase(cps.begin() + (_caret - 1));
        --_caret;
        changed = true;
    }
    if (Input::GetKeyDown(KeyCode::Delete) && _caret < int(cps.size())) {
        cps.erase(cps.begin() + _caret);
        changed = true;
    }
    if (Input::GetKeyDown(KeyCode::LeftArrow) && _caret > 0) { --_caret; moved = true; }
    if (Input::GetKeyDown(KeyCode::RightArrow) && _caret < int(cps.size())) { ++_caret; moved = true; }
    if (Input::GetKeyDown(KeyCode::Home)) { _caret = 0; moved = true; }
    if (Input::GetKeyDown(KeyCode::End)) { _caret = int(cps.size()); moved = true; }
    // Restarting the blink keeps the caret visible right after an edit or move.
    if (changed || moved) _blinkStart = Time::unscaledTime();
    // Raised once per frame however many characters came in. A listener may call SetText: cps is
    // not read after this point, and Refresh works from _text.
    if (changed) {
        _text = EncodeUtf8(cps);
        onValueChanged.Raise(_text);
    }
    // Both keys end the edit alike and keep the text as typed.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        return;
    }
    Refresh();
}

void InputField::Refresh() {
    Text* t = textComponent.Get();
    if (t) {
        t->supportRichText = false;
        size_t n = DecodeUtf8(_text).size();
        // One asterisk per code point, so the caret index fits the masked text too.
        t->text = contentType == ContentType::Password ? std::string(n, '*') : _text;
        bool blinkOn = true;
        if (caretBlinkRate > 0) {
            // The caret shows in the first half of each period. At a rate of 2, 0.2 s gives phase
            // 0.4 and on, 0.3 s gives 0.6 and off. A rate of 0 keeps it on.
            float phase = std::fmod((Time::unscaledTime() - _blinkStart) * caretBlinkRate, 1.0f);
            blinkOn = phase < 0.5f;
        }
        // An index of -1 stands for no caret, used when unfocused or in the off half of the blink.
        t->caretIndex = _focused && blinkOn ? _caret : -1;
        t->caretColor = caretColor;
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(_text.empty());
}

const FieldTable& InputField::Fields() {
    // The "text" key binds to _text itself, so a write through it raises no onValueChanged; the
    // Refresh in OnEnable shows what it holds by then.
    static const FieldTable table =
        FieldsOf<InputField>()
            .Base<Selectable>()
            .Add("textComponent", &InputField::textComponent)
            .Add("placeholder", &InputField::placeholder)
            .Add("text", &InputField::_text)
            .Add("characterLimit", &InputField::characterLimit).Range(0, 100000)
            .Enum("contentType", &InputField::contentType,
                  {{"Standard", ContentType::Standard}, {"IntegerNumber", ContentType::IntegerNumber},
                   {"DecimalNumber", ContentType::DecimalNumber}, {"Alphanumeric", ContentType::Alphanumeric},
                   {"Name", ContentType::Name}, {"EmailAddress", ContentType::EmailAddress}, {"Password", ContentType::Password}})
            .Add("readOnly", &InputField::readOnly)
            .Add("caretBlinkRate", &InputField::caretBlinkRate).Range(0, 10)
            .Add("caretColor", &InputField::caretColor);
    return table;
}

PARKHAVEN_COMPONENT(InputField);

} // namespace eng
