/*
 * Shows the outcome of a match and pays its coins. SetOptions fills the window and fixes the gain,
 * the advert may triple that gain, and leaving through the main menu or Try again pays it through
 * _Pay. The flags _paid and _isUsedX3Reward tie these steps together: once the coins are paid the
 * gain can no longer grow, and neither step takes effect twice for one result.
 */
#include "multiplayer/ResultWindowMultiplayerCtrl.h"

#include "core/AdController.h"
#include "core/CoreServices.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "data/MissionData.h"
#include "engine/ui/text.h"
#include "multiplayer/MultiplayerController.h"
#include "multiplayer/UserComponentCtrl.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/UIController.h"

eng::Handle<ResultWindowMultiplayerCtrl> ResultWindowMultiplayerCtrl::instance;

namespace {
MultiplayerController* MC() { return MultiplayerController::instance.Get(); }
SceneController* SC() { return SceneController::instance.Get(); }
UIController* UI() { return UIController::instance.Get(); }
// Without a controller this is false, so the window then behaves as it does outside LOCAL_WIFI: x3
// panel shown, Try again hidden.
bool LocalWifi() {
    const MultiplayerController* mc = MC();
    return mc && mc->mode == Data::MultiplayerMode::LOCAL_WIFI;
}
void Show(const eng::Handle<eng::GameObject>& h, bool shown) {
    if (eng::GameObject* go = h.Get()) go->SetActive(shown);
}
} // namespace

int ResultWindowMultiplayerCtrl::MatchCoinReward() {
    const Data::MissionItemData* m = Items::instance ? Items::instance->GetMissionItem(101) : nullptr;
    // Missing item data, a missing mission or a missing entry all give 0, which the window treats
    // like a loss: nothing to pay and nothing to triple.
    return m ? m->rewards.Get(148, 0) : 0;
}

void ResultWindowMultiplayerCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void ResultWindowMultiplayerCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(o);
    if (MultiplayerController* mc = MC()) mc->resultWindow = this;
    auto options = OptionsAs<ResultWindowMultiplayerOptions>(o);
    victory = options && options->victory;
    // Both flags start afresh with each set of options, so a window given a new result can pay
    // again.
    _isUsedX3Reward = false;
    _paid = false;
    Show(X3Panel, !LocalWifi());
    SceneController* sc = SC();
    Utils::ChangeText(SpentText.Get(), std::to_string(sc ? sc->totalExpense : 0));
    Utils::ChangeText(DeathsText.Get(), std::to_string(sc ? sc->deathCount : 0));
    MultiplayerController* mc = MC();
    if (UserComponentCtrl* u = UserComponent.Get()) {
        u->SetUser(mc ? mc->player : std::nullopt);
        u->SetAsWinner(victory);
    }
    if (UserComponentCtrl* u = OpponentComponent.Get()) {
        u->SetUser(mc ? mc->opponent : std::nullopt);
        // The opposite of the player's card, so exactly one of the two is marked as winner.
        u->SetAsWinner(!victory);
    }
    Show(TryAgainButton, LocalWifi());
    Show(VictoryTitle, victory);
    Show(DefeatTitle, !victory);
    _gainedCoinCount = victory ? MatchCoinReward() : 0;
    _ShowCoins();
    if (victory) CoreServices::PlaySoundEffect("win", false, 1.0f, 1.0f, true);
}

void ResultWindowMultiplayerCtrl::_ShowCoins() { Utils::ChangeText(CoinCountText.Get(), std::to_string(_gainedCoinCount)); }

void ResultWindowMultiplayerCtrl::_Pay() {
    if (_paid) return;
    // Set before the checks below, so a gain of 0 also counts as settled. From here on the x3
    // callback leaves the gain alone.
    _paid = true;
    SceneController* sc = SC();
    if (!sc || _gainedCoinCount <= 0 || !LocalStore::instance) return;
    // UpdateCoin is handed the new balance, not the gain: 100 coins in store and a gain of 50 pass
    // 150.
    sc->UpdateCoin(LocalStore::instance->storeData.coinCount + _gainedCoinCount);
}

void ResultWindowMultiplayerCtrl::OnClickMainMenuButton() {
    // Paid before the mission is unloaded and the quick game destroyed, while the result still
    // stands.
    _Pay();
    if (SceneController* sc = SC()) sc->UnloadMission();
    if (MultiplayerController* mc = MC()) mc->DestroyQuickGame();
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->Close();
    if (UIController* ui = UI()) ui->ShowMainMenuWindow();
    Close();
    if (AdController* ads = AdController::instance.Get()) ads->ShowNonRewardAd();
}

void ResultWindowMultiplayerCtrl::BackButtonStack() { OnClickMainMenuButton(); }

void ResultWindowMultiplayerCtrl::OnClickTryAgainButton() {
    MultiplayerController* mc = MC();
    if (!mc) return;
    // Tested before paying: with the opponent gone the window stays open with its gain unpaid, and
    // the main menu button can still pay it.
    if (!mc->opponentConnected) {
        if (UIController* ui = UI()) ui->ShowMessageWindow(opponentLeftMessage, 3.0f);
        return;
    }
    _Pay();
    // The peer is told first, then the same restart runs here, so both devices begin the match
    // again.
    mc->EmitEvent("restartGame");
    mc->RestartGame();
}

void ResultWindowMultiplayerCtrl::OnClickGainResourcesPanel() {
    if (LocalWifi() || _gainedCoinCount <= 0 || _isUsedX3Reward || _paid) return;
    AdController* ads = AdController::instance.Get();
    if (!ads) return;
    // The advert ends later, when the window may be gone. The handle then gives null, where a
    // captured `this` would dangle.
    eng::Handle<ResultWindowMultiplayerCtrl> self(this);
    ads->ShowRewardAd([self] {
        ResultWindowMultiplayerCtrl* w = self.Get();
        // Once only, and not after the coins went out with the window.
        if (!w || w->_isUsedX3Reward || w->_paid) return;
        CoreServices::Track("reward_ad_finished");
        // A gain of 50 becomes 150. Should two taps have started two adverts, the second callback
        // finds _isUsedX3Reward set and changes nothing.
        w->_gainedCoinCount *= 3;
        w->_ShowCoins();
        w->_isUsedX3Reward = true;
        Show(w->X3Panel, false);
    });
}

void ResultWindowMultiplayerCtrl::OnDestroy() {
    // A newer result window may already hold `instance`; this one must not clear it.
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* ResultWindowMultiplayerCtrl::GetInvokeTable() const {
    using W = ResultWindowMultiplayerCtrl;
    static const auto table = eng::MakeInvokeTable<W>({{"OnClickMainMenuButton", &W::OnClickMainMenuButton},
                                                       {"OnClickTryAgainButton", &W::OnClickTryAgainButton},
                                                       {"OnClickGainResourcesPanel", &W::OnClickGainResourcesPanel}},
                                                      &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& ResultWindowMultiplayerCtrl::Fields() {
    using W = ResultWindowMultiplayerCtrl;
    // Each string names the member it fills, so renaming one side alone breaks the link between
    // them.
    static const eng::FieldTable table = eng::FieldsOf<W>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("SpentText", &W::SpentText)
                                             .Add("DeathsText", &W::DeathsText)
                                             .Add("CoinCountText", &W::CoinCountText)
                                             .Add("UserComponent", &W::UserComponent)
                                             .Add("OpponentComponent", &W::OpponentComponent)
                                             .Add("X3Panel", &W::X3Panel)
                                             .Add("TryAgainButton", &W::TryAgainButton)
                                             .Add("VictoryTitle", &W::VictoryTitle)
                                             .Add("DefeatTitle", &W::DefeatTitle);
    return table;
}
PARKHAVEN_COMPONENT(ResultWindowMultiplayerCtrl);
