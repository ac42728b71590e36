#include "ui/GameOverlayWindowCtrl.h"

eng::Handle<GameOverlayWindowCtrl> GameOverlayWindowCtrl::instance;

void GameOverlayWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void GameOverlayWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    if (instance.Get() == this) instance.Reset();
}

void GameOverlayWindowCtrl::OnMissionLoaded() {}
void GameOverlayWindowCtrl::ShowTrenchActionButton(int) {}
void GameOverlayWindowCtrl::RefreshControlsMode() {}
void GameOverlayWindowCtrl::OnCloseControlSelectionWindow() {}

const eng::FieldTable& GameOverlayWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<GameOverlayWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}

PARKHAVEN_COMPONENT(GameOverlayWindowCtrl);
