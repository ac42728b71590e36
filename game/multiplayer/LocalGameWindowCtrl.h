#pragma once
// The local-network lobby (UIController::ShowLocalGameWindow, title "LOCAL
// MULTIPLAYER"; class-wide `instance` from SetOptions until it is gone).
//
// Two pages: the search page (the hosts heard, a carousel with arrows, "FOUND
// n PLAYERS", the selected host's name, Host and Join) and the joined page
// (the two player cards and, on the hosting device, Start). The window's
// ServerDiscovery listens while the search page shows and broadcasts once
// this device hosts. The cards follow MultiplayerController's `player` and
// `opponent` (Refresh runs whenever either changes).
//
// Back on the joined page ends the quick game and returns to the search
// page; back on the search page closes the lobby for the multiplayer window.
#include <string>
#include <vector>

#include "multiplayer/ServerDiscovery.h"
#include "ui/ClosableWindowCtrl.h"

namespace eng {
class Text;
}
class UserComponentCtrl;

class LocalGameWindowCtrl : public ClosableWindowCtrl {
public:
    static constexpr const char* noPlayersMessage = "No players connected!";
    static constexpr const char* lookingText = "(LOOKING FOR PLAYERS)";

    static eng::Handle<LocalGameWindowCtrl> instance;

    eng::Handle<eng::GameObject> LookingClientsContainer;
    eng::Handle<eng::GameObject> JoinLobbyContainer;
    eng::Handle<eng::Text> PlayerNameText;
    eng::Handle<eng::Text> FoundedPlayersCountText;
    eng::Handle<eng::GameObject> JoinLobbyActionButton;
    eng::Handle<eng::Text> JoinLobbyActionButtonText;
    eng::Handle<ServerDiscovery> Discovery; // the template's "ServerDiscovery"
    eng::Handle<UserComponentCtrl> UserComponent;
    eng::Handle<UserComponentCtrl> OpponentComponent;
    int _selectedConnectionIndex = 0;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;
    void OnClickHomeButton() override;
    void OnClickBackButton() override;

    void ActivateLookingClientsPage(bool isTrue);
    void ActivateJoinLobbyPage(bool isTrue);
    void OnClickHostButton();
    void OnClickJoinButton();
    // Start: the hosting device only; refused without the other player.
    void OnClickJoinLobbyActionButton();
    void OnClickRightButton();
    void OnClickLeftButton();
    // A new host list from the discovery: the selection follows its host by address.
    void UpdateConnectionInfos(const std::vector<ServerDiscovery::ConnectionInfo>& list);
    void RefreshUI();
    void Refresh();

    bool isSearchPageShown() const;
    bool isJoinedPageShown() const;
    const std::vector<ServerDiscovery::ConnectionInfo>& hosts() const;

    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    void _Step(int delta);
    std::string _selectedAddress; // of the host the name line shows
    void _DropDiscovery();
};
