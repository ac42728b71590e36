// SceneController, word half: the round's bonus pot and the win-streak stage.
#include <algorithm>

#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "ui/UIController.h"
#include "ui/WindowController.h"

void SceneController::SetCurrentBonus(int value) {
    _currentBonus = value;
    OnChangeBonusEvent.Raise();
}

void SceneController::AddBonus(int bonus) { SetCurrentBonus(_currentBonus + bonus); }

void SceneController::ClaimBonus() {
    const int bonus = _currentBonus;
    if (LocalStore::instance) UpdateCoin(LocalStore::instance->storeData.coinCount + bonus);
    if (UIController* ui = UIController::instance.Get()) {
        WindowController* wc = WindowController::instance.Get();
        ui->ShowResourceExpenditureWindow(148, nullptr, std::clamp(bonus, 0, 10), wc ? wc->BonusResourcePanel.Get() : nullptr,
                                          wc ? wc->CoinResourcePanel.Get() : nullptr);
    }
    SetCurrentBonus(0);
}

int SceneController::GetWinStreakStageFromStreaks(int streaks) {
    if (streaks <= 2) return 0;
    if (streaks <= 4) return 1;
    if (streaks <= 6) return 2;
    return 4;
}
