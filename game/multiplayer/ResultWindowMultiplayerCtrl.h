#pragma once
// The result of a quick game (UIController::ShowMultiplayerResultWindow(
// victory); class-wide `instance` while it exists), opened by both the
// victory and the defeat of a two-sided match.
//
// Both cards (the winner's with its winner art), the courage spent, the
// deaths, the coins gained: a win gains mission 101's coin reward, a loss 0.
// Outside LOCAL_WIFI the x3 panel triples the gain once, through a rewarded
// advert; in LOCAL_WIFI Try again restarts the match on both devices. The
// gain is paid once, with SceneController::UpdateCoin, when the window is
// left (main menu or Try again).
#include "ui/ClosableWindowCtrl.h"
#include "ui/WindowOptions.h"

namespace eng {
class Text;
}
class UserComponentCtrl;

class ResultWindowMultiplayerCtrl : public ClosableWindowCtrl {
public:
    static constexpr const char* opponentLeftMessage = "Opponent disconnected!";

    static eng::Handle<ResultWindowMultiplayerCtrl> instance;

    eng::Handle<eng::Text> SpentText;
    eng::Handle<eng::Text> DeathsText;
    eng::Handle<eng::Text> CoinCountText;
    eng::Handle<UserComponentCtrl> UserComponent;
    eng::Handle<UserComponentCtrl> OpponentComponent;
    eng::Handle<eng::GameObject> X3Panel;
    eng::Handle<eng::GameObject> TryAgainButton;
    eng::Handle<eng::GameObject> VictoryTitle;
    eng::Handle<eng::GameObject> DefeatTitle;
    bool victory = false;
    bool _isUsedX3Reward = false;
    int _gainedCoinCount = 0;

    void Awake() override;
    void SetOptions(ClosableWindowOptionsPtr options) override;
    void OnClickMainMenuButton();
    void OnClickTryAgainButton();
    // The x3 offer (outside LOCAL_WIFI, coins gained, not yet used).
    void OnClickGainResourcesPanel();
    // The back key leaves as Main menu does: the decided battle is not left behind.
    void BackButtonStack() override;

    bool paid() const { return _paid; }
    // Coins a won match gains (mission 101's coin reward).
    static int MatchCoinReward();

    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    void _Pay();
    void _ShowCoins();
    bool _paid = false;
};
