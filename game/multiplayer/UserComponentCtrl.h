#pragma once
// Player cards of the multiplayer screens.
//
// UserComponentCtrl: the big card of the lobby and the result window: a
// picture (green with a player, grey without), the name (white) or
// "Searching." (red, its pulse animation on), optional winner elements. Its
// Animator takes the trigger "blinkonce" when a player arrives or wins.
//
// JoinedUserComponentCtrl: a small name tag (the battle HUD carries two) with
// an optional ready label.
#include <optional>
#include <string>

#include "data/WorldData.h"
#include "engine/core/object.h"
#include "engine/templates/fields.h"

namespace eng {
class Animator;
class Image;
class Text;
} // namespace eng

class UserComponentCtrl : public eng::Component {
public:
    static constexpr const char* searchingText = "Searching.";
    static constexpr const char* blinkTrigger = "blinkonce";

    eng::Handle<eng::Text> NameText;
    eng::Handle<eng::Image> ProfilepicComponentImage;
    eng::Handle<eng::GameObject> WinnerElements; // optional
    eng::Handle<eng::Animator> Animator;
    eng::Handle<eng::Animator> NameTextAnimator;
    std::optional<Data::UserData> _user;

    void Awake() override;
    // A player: its nickname in white, green picture, one blink. None:
    // "Searching." in red with its animation, grey picture.
    void SetUser(const std::optional<Data::UserData>& user);
    void SetAsWinner(bool isTrue);
    void BlinkOnce();
    // Picture state, for tests and the result window.
    bool isPictureGreen() const { return _green; }

    static const eng::FieldTable& Fields();

private:
    void _SetPicture(bool green);
    bool _green = false;
};

class JoinedUserComponentCtrl : public eng::Component {
public:
    eng::Handle<eng::Text> NameText;
    eng::Handle<eng::GameObject> ReadyLabel; // optional

    void SetName(const std::string& name);
    void SetReady(bool isReady);

    static const eng::FieldTable& Fields();
};
