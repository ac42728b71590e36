/*
 * Steps through the lobby by looking at which page is showing, not by counting time. Each Update
 * handles one stage and returns, so the next frame sees the page that the last press opened. A
 * button that cannot be pressed yet is simply tried again, and done stops all further work.
 */
#include "multiplayer/LobbyPilot.h"

#include "engine/core/log.h"
#include "engine/ui/selectable.h"
#include "multiplayer/LocalGameWindowCtrl.h"
#include "multiplayer/MultiplayerController.h"
#include "multiplayer/MultiplayerWindows.h"
#include "multiplayer/ServerDiscovery.h"
#include "multiplayer/UserComponentCtrl.h"
#include "ui/DefaultButtonCtrl.h"
#include "ui/UIController.h"

namespace {
// The button at `path` under a window's object, when it can be pressed now.
eng::Button* ButtonAt(eng::Component* window, const char* path) {
    if (!window) return nullptr;
    eng::Transform* t = window->transform()->Find(path);
    eng::GameObject* go = t ? t->gameObject() : nullptr;
    return go && go->activeInHierarchy() ? go->GetComponent<eng::Button>() : nullptr;
}
} // namespace

// The lobby is preferred over the multiplayer window, since paths are relative to whichever of
// them is open. False means nothing was pressed, and the caller tries again next frame.
bool LobbyPilot::_Press(const char* path) {
    eng::Component* window = nullptr;
    if (LocalGameWindowCtrl* lobby = LocalGameWindowCtrl::instance.Get()) window = lobby;
    else window = MultiplayerWindowCtrl::instance.Get();
    eng::Button* b = ButtonAt(window, path);
    if (!b) return false;
    eng::Log::Info(std::string("Lobby: ") + path);
    b->Press();
    return true;
}

void LobbyPilot::Update() {
    if (done) return;
    UIController* ui = UIController::instance.Get();
    MultiplayerController* mc = MultiplayerController::instance.Get();
    if (!ui || !mc) return;
    if (!_opened) {
        _opened = true;
        // The hub's first-time guidance (only PLAY reacts) belongs to the
        // hub; the automation leaves the hub by the window's entry.
        if (DefaultButtonCtrl::filter) {
            eng::Log::Info("Lobby: the hub's first-time button filter is lifted");
            DefaultButtonCtrl::EnableAllButtons();
        }
        ui->ShowMultiplayerWindow();
        return;
    }
    LocalGameWindowCtrl* lobby = LocalGameWindowCtrl::instance.Get();
    if (!lobby) {
        _step = "Local game";
        _Press("Body/LocalGameButton/Button");
        return;
    }
    // Pressing Host hides this page, so the following frames fall through to the Start stage
    // below.
    if (lobby->isSearchPageShown()) {
        if (host) {
            _step = "Host";
            _Press("Body/LookingClientsContainer/HostButton");
            return;
        }
        _step = "Join";
        // The given address also serves as the host's name. It is fed in only while the list is
        // empty, so a listed host is not reported again.
        if (ServerDiscovery* d = lobby->Discovery.Get(); d && !address.empty() && lobby->hosts().empty())
            d->OnReceivedBroadcast(address, address);
        // The list is read again here because the line above may just have filled it.
        if (!lobby->hosts().empty() && _Press("Body/LookingClientsContainer/JoinButton")) done = true;
        return;
    }
    if (!host) return;
    // Start once the other player's card shows.
    _step = "Start";
    const UserComponentCtrl* card = lobby->OpponentComponent.Get();
    if (card && card->_user && mc->opponentConnected && _Press("Body/JoinLobbyContainer/JoinLobbyActionButton"))
        done = true;
}
