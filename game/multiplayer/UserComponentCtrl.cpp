/*
 * Shows player state by writing text, colours, sprites and active flags to objects reached through
 * handles. SetUser moves the big card between its filled and searching looks, using _SetPicture
 * for the picture and BlinkOnce for an arrival. SetAsWinner reuses both helpers but leaves the
 * name and _user alone, so it is laid over whatever SetUser last showed. On the small tag, SetName
 * also clears the ready label, so SetReady(true) has to come after it.
 */
#include "multiplayer/UserComponentCtrl.h"

#include "core/Utils.h"
#include "engine/anim/animator.h"
#include "engine/render/render_fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ui/UIController.h"

namespace {
const eng::Color white = eng::Color::White();
const eng::Color searchingRed{0.92f, 0.26f, 0.22f, 1.0f};

// Null while there is no UIController; the caller then keeps the sprite it has.
std::shared_ptr<eng::Sprite> Sprite(const char* name) {
    UIController* ui = UIController::instance.Get();
    return ui ? ui->GetSpriteByName(name) : nullptr;
}
} // namespace

void UserComponentCtrl::Awake() {
    _SetPicture(false);
    if (eng::GameObject* w = WinnerElements.Get()) w->SetActive(false);
}

void UserComponentCtrl::_SetPicture(bool green) {
    // Recorded before the image is looked up, so isPictureGreen reports the requested state even
    // when no image or sprite is found.
    _green = green;
    if (eng::Image* pic = ProfilepicComponentImage.Get())
        if (auto s = Sprite(green ? "circle_green" : "circle_grey")) pic->sprite = s;
}

void UserComponentCtrl::SetUser(const std::optional<Data::UserData>& user) {
    _user = user;
    eng::Text* name = NameText.Get();
    if (user) {
        // Disabled before the scale and colour are written, so the pulse no longer drives the text
        // being reset.
        if (eng::Animator* a = NameTextAnimator.Get()) a->SetEnabled(false);
        // The pulse may have stopped mid-way.
        if (name) name->transform()->localScale = glm::vec3(1.0f);
        Utils::ChangeText(name, user->nickname);
        if (name) name->color = white;
        _SetPicture(true);
        BlinkOnce();
    } else {
        if (eng::Animator* a = NameTextAnimator.Get()) a->SetEnabled(true);
        Utils::ChangeText(name, searchingText);
        if (name) name->color = searchingRed;
        _SetPicture(false);
    }
}

void UserComponentCtrl::SetAsWinner(bool isTrue) {
    if (isTrue) {
        BlinkOnce();
        _SetPicture(true);
        if (eng::GameObject* w = WinnerElements.Get()) w->SetActive(true);
    } else {
        _SetPicture(false);
    }
}

void UserComponentCtrl::BlinkOnce() {
    if (eng::Animator* a = Animator.Get()) a->SetTrigger(blinkTrigger);
}

const eng::FieldTable& UserComponentCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<UserComponentCtrl>()
                                             .Add("NameText", &UserComponentCtrl::NameText)
                                             .Add("ProfilepicComponentImage", &UserComponentCtrl::ProfilepicComponentImage)
                                             .Add("WinnerElements", &UserComponentCtrl::WinnerElements)
                                             .Add("Animator", &UserComponentCtrl::Animator)
                                             .Add("NameTextAnimator", &UserComponentCtrl::NameTextAnimator);
    return table;
}
PARKHAVEN_COMPONENT(UserComponentCtrl);

void JoinedUserComponentCtrl::SetName(const std::string& name) {
    Utils::ChangeText(NameText.Get(), name);
    // A tag handed to another player must not inherit the previous player's ready mark.
    SetReady(false);
}

void JoinedUserComponentCtrl::SetReady(bool isReady) {
    if (eng::GameObject* r = ReadyLabel.Get()) r->SetActive(isReady);
}

const eng::FieldTable& JoinedUserComponentCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<JoinedUserComponentCtrl>()
                                             .Add("NameText", &JoinedUserComponentCtrl::NameText)
                                             .Add("ReadyLabel", &JoinedUserComponentCtrl::ReadyLabel);
    return table;
}
PARKHAVEN_COMPONENT(JoinedUserComponentCtrl);
