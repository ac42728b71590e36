#pragma once
// A one-line text field. A click focuses it (it becomes the event system's
// selected object); while focused it takes typed characters from
// Input::inputString(), Backspace/Delete, Left/Right/Home/End, and ends the
// edit on Return, Escape or a press elsewhere (onEndEdit). characterLimit
// counts characters (code points), 0 means no limit; characters the content
// type does not allow are dropped. The label shows the text (stars for
// passwords) with rich text off, so typed tags show as typed; the
// placeholder shows while the text is empty.
#include <string>

#include "engine/ui/selectable.h"

namespace eng {

class Text;

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password };

    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    float caretBlinkRate = 0.85f; // blinks per second
    Color caretColor{0.2f, 0.2f, 0.25f, 1.0f};
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return _focused; }
    int caretPosition() const { return _caret; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    static const FieldTable& Fields();

private:
    void Set(const std::string& value, bool notify);
    bool Accepts(uint32_t cp, size_t position) const;
    void Refresh();
    std::string _text;
    bool _focused = false;
    int _caret = 0;
    float _blinkStart = 0.0f;
};

} // namespace eng
