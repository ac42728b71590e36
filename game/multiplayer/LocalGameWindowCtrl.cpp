/*
 * Runs the lobby window, which switches between the search page and the joined page and keeps
 * network discovery in step with them. SetOptions subscribes to player and host-list changes and
 * then opens the search page. Host and Join switch the page first and then ask
 * MultiplayerController for a quick game, whose player changes come back through Refresh. The host
 * carousel flows from UpdateConnectionInfos or _Step into RefreshUI, which also remembers the
 * shown address. Every way out has to stop discovery and drop the subscriptions held under this
 * window's Id.
 */
#include "multiplayer/LocalGameWindowCtrl.h"

#include "core/Utils.h"
#include "engine/ui/text.h"
#include "multiplayer/MultiplayerController.h"
#include "multiplayer/UserComponentCtrl.h"
#include "ui/UIController.h"

eng::Handle<LocalGameWindowCtrl> LocalGameWindowCtrl::instance;

namespace {
MultiplayerController* MC() { return MultiplayerController::instance.Get(); }
UIController* UI() { return UIController::instance.Get(); }
void Show(const eng::Handle<eng::GameObject>& h, bool shown) {
    if (eng::GameObject* go = h.Get()) go->SetActive(shown);
}
// Reads the object's own flag, not its parents', so a page still counts as shown while something
// above it is hidden.
bool Shown(const eng::Handle<eng::GameObject>& h) {
    const eng::GameObject* go = h.Get();
    return go && go->activeSelf();
}
// hosts() returns a reference, so the empty list it falls back on has to outlive the call.
const std::vector<ServerDiscovery::ConnectionInfo> noHosts;
} // namespace

// Both subscriptions are removed before they are added, so a second call on the same window does
// not make each change arrive twice. They are in place before the search page starts listening, so
// the first host heard is not missed.
void LocalGameWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    instance = this;
    ClosableWindowCtrl::SetOptions(o);
    if (MultiplayerController* mc = MC()) {
        mc->lobbyWindow = this;
        mc->InitLocalMultiplayer();
        // Owned by this window: the subscription ends with it.
        mc->OnPlayersChanged.UnsubscribeOwner(Id());
        // The callback holds a handle instead of a bare pointer, so a call that comes after the
        // window is gone finds null and does nothing.
        eng::Handle<LocalGameWindowCtrl> self(this);
        mc->OnPlayersChanged.Subscribe(
            [self] {
                if (LocalGameWindowCtrl* w = self.Get()) w->Refresh();
            },
            Id());
    }
    if (ServerDiscovery* d = Discovery.Get()) {
        eng::Handle<LocalGameWindowCtrl> self(this);
        d->OnConnectionsChanged.UnsubscribeOwner(Id());
        d->OnConnectionsChanged.Subscribe(
            [self](const std::vector<ServerDiscovery::ConnectionInfo>& list) {
                if (LocalGameWindowCtrl* w = self.Get()) w->UpdateConnectionInfos(list);
            },
            Id());
    }
    Show(LookingClientsContainer, false);
    Show(JoinLobbyContainer, false);
    _selectedConnectionIndex = 0;
    if (UserComponentCtrl* u = UserComponent.Get()) u->SetUser(std::nullopt);
    if (UserComponentCtrl* u = OpponentComponent.Get()) u->SetUser(std::nullopt);
    ActivateLookingClientsPage(true);
    RefreshUI();
}

// The result refers to the discovery's live list, which can shrink between calls. An index kept
// from earlier has to be clamped or checked before use.
const std::vector<ServerDiscovery::ConnectionInfo>& LocalGameWindowCtrl::hosts() const {
    const ServerDiscovery* d = Discovery.Get();
    return d ? d->connectionList : noHosts;
}

bool LocalGameWindowCtrl::isSearchPageShown() const { return Shown(LookingClientsContainer); }
bool LocalGameWindowCtrl::isJoinedPageShown() const { return Shown(JoinLobbyContainer); }

// The two pages exclude each other, and this is the one place that flips them after setup, so the
// listening state follows the visible page.
void LocalGameWindowCtrl::ActivateLookingClientsPage(bool isTrue) {
    Show(LookingClientsContainer, isTrue);
    Show(JoinLobbyContainer, !isTrue);
    // The search page listens for hosts; leaving it stops the sweep.
    if (ServerDiscovery* d = Discovery.Get()) {
        if (isTrue) d->SetAsClient();
        else d->StopAll();
    }
}

void LocalGameWindowCtrl::ActivateJoinLobbyPage(bool isTrue) { ActivateLookingClientsPage(!isTrue); }

// The page switch calls StopAll on the discovery, so SetAsServer has to come after it or the
// broadcast would be stopped again.
void LocalGameWindowCtrl::OnClickHostButton() {
    ActivateJoinLobbyPage(true);
    Utils::ChangeText(JoinLobbyActionButtonText.Get(), "Start");
    Show(JoinLobbyActionButton, true);
    if (ServerDiscovery* d = Discovery.Get()) d->SetAsServer();
    if (MultiplayerController* mc = MC()) mc->CreateQuickGame(Data::MultiplayerMode::LOCAL_WIFI, true);
    Refresh();
}

void LocalGameWindowCtrl::OnClickJoinButton() {
    const auto& list = hosts();
    if (list.empty()) return;
    // Copied, not referenced, because the page switch below stops the discovery that owns the
    // list. The clamp covers a list that shrank: index 3 with two hosts left picks index 1.
    const ServerDiscovery::ConnectionInfo host = list[size_t(std::clamp(_selectedConnectionIndex, 0, int(list.size()) - 1))];
    ActivateJoinLobbyPage(true);
    Show(JoinLobbyActionButton, false);
    if (MultiplayerController* mc = MC()) {
        // These fields are set before the game is created: the client object reads the address
        // when it connects, and its SendMessage drops everything, even the first greeting, while
        // opponentConnected is false.
        mc->localMultiplayerConnectedIP = host.ipAddress;
        mc->localMultiplayerOpponentName = host.name;
        mc->opponentConnected = true;
        mc->CreateQuickGame(Data::MultiplayerMode::LOCAL_WIFI, false);
    }
    Refresh();
}

// A guest's press is ignored. A host without an opponent gets a message for three seconds and
// stays in the lobby.
void LocalGameWindowCtrl::OnClickJoinLobbyActionButton() {
    MultiplayerController* mc = MC();
    if (!mc || !mc->isHost) return;
    if (!mc->opponent) {
        if (UIController* ui = UI()) ui->ShowMessageWindow(noPlayersMessage, 3.0f);
        return;
    }
    // The event goes out before this side turns to the match, so the guest is told to start as
    // well.
    mc->EmitEvent("startGame");
    mc->StartGame();
}

void LocalGameWindowCtrl::_Step(int delta) {
    const int n = int(hosts().size());
    if (n == 0) return;
    // Adding n before the second remainder keeps the index positive, as C++ gives -1 % 3 as -1.
    // From index 0 of 3, a step left gives (-1 + 3) % 3 = 2, and a step right from 2 gives 0.
    _selectedConnectionIndex = ((_selectedConnectionIndex + delta) % n + n) % n;
    RefreshUI();
}

void LocalGameWindowCtrl::OnClickRightButton() { _Step(1); }
void LocalGameWindowCtrl::OnClickLeftButton() { _Step(-1); }

void LocalGameWindowCtrl::UpdateConnectionInfos(const std::vector<ServerDiscovery::ConnectionInfo>& list) {
    // The discovery has already replaced its list: the host shown last is
    // remembered by address.
    _selectedConnectionIndex = 0;
    // If the remembered host is no longer listed, the selection stays at the first entry.
    for (size_t i = 0; i < list.size(); ++i)
        if (!_selectedAddress.empty() && list[i].ipAddress == _selectedAddress) _selectedConnectionIndex = int(i);
    RefreshUI();
}

// An empty list also clears the remembered address, so the next hosts found start from the first
// one. The clamp protects the lookup only and does not store a corrected index.
void LocalGameWindowCtrl::RefreshUI() {
    const auto& list = hosts();
    const int count = int(list.size());
    Utils::ChangeText(FoundedPlayersCountText.Get(), "FOUND " + std::to_string(count) + " PLAYERS");
    if (count == 0) {
        _selectedAddress.clear();
        Utils::ChangeText(PlayerNameText.Get(), lookingText);
        return;
    }
    const auto& host = list[size_t(std::clamp(_selectedConnectionIndex, 0, count - 1))];
    _selectedAddress = host.ipAddress;
    Utils::ChangeText(PlayerNameText.Get(), host.name);
}

// Both cards are emptied first and then filled from the controller, so a player who left does not
// stay on screen.
void LocalGameWindowCtrl::Refresh() {
    UserComponentCtrl* u = UserComponent.Get();
    UserComponentCtrl* o = OpponentComponent.Get();
    if (u) u->SetUser(std::nullopt);
    if (o) o->SetUser(std::nullopt);
    MultiplayerController* mc = MC();
    if (!mc) return;
    if (u && mc->player) u->SetUser(mc->player);
    if (o && mc->opponent) o->SetUser(mc->opponent);
}

// Once the handle is reset, hosts() returns the empty list and the page switches no longer touch
// discovery.
void LocalGameWindowCtrl::_DropDiscovery() {
    if (ServerDiscovery* d = Discovery.Get()) {
        // Silent from now on, though the component goes at the frame's end.
        d->StopAll();
        eng::GameObject::Destroy(d);
    }
    Discovery.Reset();
}

void LocalGameWindowCtrl::Close() {
    _DropDiscovery();
    if (MultiplayerController* mc = MC()) mc->OnPlayersChanged.UnsubscribeOwner(Id());
    ClosableWindowCtrl::Close();
}

// The window closes before the quick game is destroyed, so player changes caused by the teardown
// no longer reach its cards.
void LocalGameWindowCtrl::OnClickHomeButton() {
    Close();
    if (UIController* ui = UI()) ui->ShowMainMenuWindow();
    if (MultiplayerController* mc = MC()) mc->DestroyQuickGame();
}

void LocalGameWindowCtrl::OnClickBackButton() {
    if (!isJoinedPageShown()) {
        Close();
        if (UIController* ui = UI()) ui->ShowMultiplayerWindow();
        return;
    }
    ActivateLookingClientsPage(true);
    if (MultiplayerController* mc = MC()) {
        mc->DestroyQuickGame();
        // The game is over: the next one starts with an empty opposite card.
        mc->OnOpponentLeft();
    }
    RefreshUI();
}

void LocalGameWindowCtrl::OnDestroy() {
    // A newer window may already have taken over instance, so it is cleared only if it still
    // points here.
    if (instance.Get() == this) instance.Reset();
    // Close does this too, but the window can also be destroyed without passing through Close.
    if (MultiplayerController* mc = MC()) mc->OnPlayersChanged.UnsubscribeOwner(Id());
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* LocalGameWindowCtrl::GetInvokeTable() const {
    using W = LocalGameWindowCtrl;
    // Built once, on the first call. The strings are the lookup names and are independent of the
    // C++ names, so renaming a method does not rename its entry.
    static const auto table = eng::MakeInvokeTable<W>({{"OnClickHostButton", &W::OnClickHostButton},
                                                       {"OnClickJoinButton", &W::OnClickJoinButton},
                                                       {"OnClickJoinLobbyActionButton", &W::OnClickJoinLobbyActionButton},
                                                       {"OnClickRightButton", &W::OnClickRightButton},
                                                       {"OnClickLeftButton", &W::OnClickLeftButton},
                                                       {"OnClickHomeButton", &W::OnClickHomeButton},
                                                       {"OnClickBackButton", &W::OnClickBackButton}},
                                                      &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& LocalGameWindowCtrl::Fields() {
    using W = LocalGameWindowCtrl;
    // Each key equals its member's name except "ServerDiscovery", which stands for Discovery.
    static const eng::FieldTable table = eng::FieldsOf<W>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("LookingClientsContainer", &W::LookingClientsContainer)
                                             .Add("JoinLobbyContainer", &W::JoinLobbyContainer)
                                             .Add("PlayerNameText", &W::PlayerNameText)
                                             .Add("FoundedPlayersCountText", &W::FoundedPlayersCountText)
                                             .Add("JoinLobbyActionButton", &W::JoinLobbyActionButton)
                                             .Add("JoinLobbyActionButtonText", &W::JoinLobbyActionButtonText)
                                             .Add("ServerDiscovery", &W::Discovery)
                                             .Add("UserComponent", &W::UserComponent)
                                             .Add("OpponentComponent", &W::OpponentComponent);
    return table;
}
PARKHAVEN_COMPONENT(LocalGameWindowCtrl);
