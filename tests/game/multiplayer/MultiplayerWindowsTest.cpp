// The multiplayer windows on their shipped templates: the lobby's host list
// and pages, the match result and its coins, the mode window and the teaser.
#include "../progression/ShopWindowsFixture.h"
#include "engine/net/transport.h"
#include "engine/ui/text.h"
#include "multiplayer/LobbyPilot.h"
#include "multiplayer/LocalGameWindowCtrl.h"
#include "multiplayer/MC_NPCHelperCtrl.h"
#include "multiplayer/MultiplayerController.h"
#include "multiplayer/MultiplayerWindows.h"
#include "multiplayer/ResultWindowMultiplayerCtrl.h"
#include "multiplayer/UserComponentCtrl.h"
#include "ui/MessageWindowCtrl.h"

namespace {

// A network where hosting and joining succeed and nobody ever answers: the
// lobby's pages without a peer (and no real port bound by a test).
class SilentTransport : public eng::NetTransport {
public:
    // The assignment is also the return value, so one call both records the state that IsListening
    // reports and tells the caller that the port was opened.
    bool Listen(uint16_t, int) override { return _listening = true; }
    // Success here means just that the attempt was accepted. No connected event follows, because
    // _Next has nothing to deliver, so whatever a join test sees comes from the game's own side.
    bool Connect(const std::string&, uint16_t) override { return true; }
    bool Send(eng::NetPeerId, uint16_t, std::string_view, eng::NetChannel) override { return false; }
    bool SendRaw(eng::NetPeerId, std::string_view, eng::NetChannel) override { return false; }
    void Disconnect(eng::NetPeerId) override {}
    void DisconnectAll() override {}
    std::vector<eng::NetPeerId> Peers() const override { return {}; }
    void Shutdown() override { _listening = false; }
    bool IsListening() const override { return _listening; }
    std::string PeerAddress(eng::NetPeerId) const override { return {}; }

protected:
    // With no raw event to hand on, the parameter stays untouched and polling ends at once. The
    // tests below therefore pass peer events to the controller by hand.
    bool _Next(Raw&) override { return false; }

private:
    bool _listening = false;
};

// The factory is set before the controller exists, so a server or client object created later in a
// test gets a SilentTransport. Tests drive `mc` and the windows directly and let frames pass
// between the steps.
class MultiplayerWindowsTest : public ShopWindowsTest {
public:
    MultiplayerController* mc = nullptr;

    void TearDown() override {
        // The factory is static and would outlive the test, so it is reset before the base class
        // takes the scene down. Otherwise a later test could be given a SilentTransport.
        eng::NetTransport::SetFactory(nullptr);
        ShopWindowsTest::TearDown();
    }

    void SetUp() override {
        // The base class goes first because `probe`, used just below, comes from it.
        ShopWindowsTest::SetUp();
        eng::NetTransport::SetFactory([] { return std::make_unique<SilentTransport>(); });
        UIController* ui = probe->ui;
        ui->MessageWindow = "UI/MessageWindow";
        // Keeps the last part of the path and puts it under "UI/", so "A/B/Name" becomes
        // "UI/Name". A path without a slash works too: rfind gives npos, and npos + 1 wraps to 0,
        // which keeps the whole name.
        for (auto* field : {&ui->LocalGameWindow, &ui->MultiplayerWindow, &ui->ResultWindowMultiplayer, &ui->PVPWindow})
            *field = "UI/" + field->substr(field->rfind('/') + 1);
        mc = eng::GameObject::Create("MultiplayerController")->AddComponent<MultiplayerController>();
        Frames(1);
    }

    // A handle that is empty gives a marker text, so a missing label fails the comparison with a
    // readable value instead of being dereferenced.
    static std::string Text(const eng::Handle<eng::Text>& t) { return t ? t->text : "<missing>"; }
    // The text of the newest message window, empty when none is open.
    std::string Message() {
        // Each match overwrites the one before, so the last active message in child order is
        // returned. The overlay is walked after the popup layer, so a message found there takes
        // precedence.
        std::string last;
        for (eng::Transform* t : probe->popup->transform()->children())
            if (auto* m = t->gameObject()->GetComponent<MessageWindowCtrl>(); m && t->gameObject()->activeSelf())
                last = Text(m->MessageText);
        for (eng::Transform* t : probe->overlay->transform()->children())
            if (auto* m = t->gameObject()->GetComponent<MessageWindowCtrl>(); m && t->gameObject()->activeSelf())
                last = Text(m->MessageText);
        return last;
    }
};

// ---- the lobby ----

class LobbyTest : public MultiplayerWindowsTest {
public:
    LocalGameWindowCtrl* lobby = nullptr;
    ServerDiscovery* discovery = nullptr;

    // Opens the lobby through the UI controller, as the game does, and then picks up the instance.
    // A failed ASSERT in SetUp keeps the test body from running, so the tests may use both
    // pointers without checking them.
    void SetUp() override {
        MultiplayerWindowsTest::SetUp();
        probe->ui->ShowLocalGameWindow();
        Frames(1);
        lobby = LocalGameWindowCtrl::instance.Get();
        ASSERT_NE(lobby, nullptr);
        discovery = lobby->Discovery.Get();
        ASSERT_NE(discovery, nullptr);
    }
    // Hands the broadcasts straight to the discovery, with no socket involved. The address arrives
    // in its IPv6-mapped form, and the name repeats the plain address, so the name line tells
    // which host is selected.
    void Hear(std::initializer_list<const char*> hosts) {
        for (const char* h : hosts) discovery->OnReceivedBroadcast(std::string("::ffff:") + h, std::string("host ") + h);
    }
    // Steps `seconds` while the given hosts go on broadcasting every 0.25 s.
    void KeepHearing(float seconds, std::initializer_list<const char*> hosts) {
        // Hosts are heard before the step, so at the end they are 0.25 s old and still fresh. 0.25
        // is exact in binary, so the count of rounds is too: 0.75 s gives 3, 1.25 s gives 5 and 2
        // s gives 8.
        for (float t = 0.0f; t < seconds; t += 0.25f) {
            Hear(hosts);
            StepSeconds(0.25f);
        }
    }
    std::string NameLine() const { return Text(lobby->PlayerNameText); }
    std::string CountLine() const { return Text(lobby->FoundedPlayersCountText); }
};

TEST_F(LobbyTest, TheSelectionFollowsItsHostByAddressAndWrapsBothWays) {
    EXPECT_TRUE(lobby->isSearchPageShown());
    EXPECT_TRUE(discovery->isListening()) << "the search page listens";
    EXPECT_EQ(CountLine(), "FOUND 0 PLAYERS");
    EXPECT_EQ(NameLine(), "(LOOKING FOR PLAYERS)");
    // The step buttons wrap around the list, and an empty list is the edge case: the index has to
    // stay 0.
    lobby->OnClickLeftButton(); // nothing to step through
    EXPECT_EQ(lobby->_selectedConnectionIndex, 0);

    // The first host becomes the selected one without a click, as the index is already 0.
    Hear({"10.0.0.1", "10.0.0.2", "10.0.0.3"});
    EXPECT_EQ(CountLine(), "FOUND 3 PLAYERS");
    EXPECT_EQ(NameLine(), "host 10.0.0.1") << "listed by the IPv4 part of a mapped address";
    lobby->OnClickRightButton();
    EXPECT_EQ(NameLine(), "host 10.0.0.2");

    // The first host falls silent: gone within 2 s, the selection stays on
    // the second, now at 0.
    KeepHearing(0.75f, {"10.0.0.2", "10.0.0.3"});
    EXPECT_EQ(lobby->hosts().size(), 3u) << "not before 1 s";
    // Together with the 0.75 s before, the first host has now been silent for 2 s, while the other
    // two were heard 0.25 s ago.
    KeepHearing(1.25f, {"10.0.0.2", "10.0.0.3"});
    ASSERT_EQ(lobby->hosts().size(), 2u);
    // Removing entry 0 moves the second host from index 1 to 0. Had the index been kept at 1, the
    // selection would have jumped to 10.0.0.3.
    EXPECT_EQ(lobby->_selectedConnectionIndex, 0);
    EXPECT_EQ(NameLine(), "host 10.0.0.2");

    // Two hosts: left from 1 gives 0, left again wraps to 1, right wraps to 0.
    lobby->OnClickRightButton();
    EXPECT_EQ(lobby->_selectedConnectionIndex, 1);
    lobby->OnClickLeftButton();
    EXPECT_EQ(lobby->_selectedConnectionIndex, 0);
    lobby->OnClickLeftButton();
    EXPECT_EQ(lobby->_selectedConnectionIndex, 1);
    lobby->OnClickRightButton();
    EXPECT_EQ(lobby->_selectedConnectionIndex, 0);

    // The selected host leaves: the selection becomes 0; the last leaves: nobody.
    lobby->OnClickRightButton();
    // Makes sure that the host about to fall silent is the selected one, at index 1 of 2. Its
    // removal leaves that index past the end of the list.
    ASSERT_EQ(NameLine(), "host 10.0.0.3");
    KeepHearing(2.0f, {"10.0.0.2"});
    ASSERT_EQ(lobby->hosts().size(), 1u);
    EXPECT_EQ(lobby->_selectedConnectionIndex, 0);
    EXPECT_EQ(NameLine(), "host 10.0.0.2");
    // Nobody broadcasts during this step, so the last host passes the 2 s limit as well.
    StepSeconds(2.1f);
    EXPECT_EQ(CountLine(), "FOUND 0 PLAYERS");
    EXPECT_EQ(NameLine(), "(LOOKING FOR PLAYERS)");
}

TEST_F(LobbyTest, JoinNeedsAHostAndBackOrALostHostReturnsToTheSearch) {
    lobby->OnClickJoinButton();
    EXPECT_TRUE(lobby->isSearchPageShown()) << "Join with no host does nothing";
    // The mode is still NONE, which shows that the click did not begin a game behind the unchanged
    // page.
    EXPECT_EQ(mc->mode, Data::MultiplayerMode::NONE);
    EXPECT_FALSE(mc->opponentConnected);

    Hear({"10.0.0.7"});
    lobby->OnClickJoinButton();
    EXPECT_TRUE(lobby->isJoinedPageShown());
    EXPECT_FALSE(lobby->JoinLobbyActionButton->activeSelf()) << "only the host starts";
    // The mapped prefix that Hear puts in front is gone: the controller gets the plain IPv4
    // address to connect to.
    EXPECT_EQ(mc->localMultiplayerConnectedIP, "10.0.0.7");
    // The silent transport never reports a connection, so this flag is set by joining itself and
    // not by an answer from the host.
    EXPECT_TRUE(mc->opponentConnected);
    EXPECT_EQ(mc->mode, Data::MultiplayerMode::LOCAL_WIFI);
    ASSERT_TRUE(mc->opponent.has_value());
    // No message from the host has arrived yet, so the card shows the name known from its
    // broadcast.
    EXPECT_EQ(Text(lobby->OpponentComponent->NameText), "host 10.0.0.7");
    EXPECT_FALSE(discovery->isListening()) << "the joined page does not listen";

    // "Host disconnected!" runs the lobby's back action: a joined client searches again.
    mc->OnEventReceived(Json{{"actionName", "serverDisconnected"}, {"data", Json::object()}});
    EXPECT_EQ(Message(), "Host disconnected!");
    EXPECT_TRUE(lobby->isSearchPageShown());
    EXPECT_TRUE(discovery->isListening());
    // The opponent has to be cleared along with the page, or the card would go on showing a host
    // that is gone.
    EXPECT_FALSE(mc->opponent.has_value());
    EXPECT_EQ(Text(lobby->OpponentComponent->NameText), "Searching.");

    // Back on the search page leaves for the multiplayer window.
    lobby->OnClickBackButton();
    // Leaves time for the lobby to close and the multiplayer window to open before the two
    // instance handles are read.
    StepSeconds(1.0f);
    EXPECT_EQ(LocalGameWindowCtrl::instance.Get(), nullptr);
    EXPECT_NE(MultiplayerWindowCtrl::instance.Get(), nullptr);
}

// Hosting opens the same joined page as joining, with the Start button shown. The test then clicks
// Start twice, before an opponent came and after one left, and both times no match may begin.
TEST_F(LobbyTest, StartWaitsForTheOpponentsCardAndALeavingClientEmptiesIt) {
    lobby->OnClickHostButton();
    EXPECT_TRUE(lobby->isJoinedPageShown());
    EXPECT_TRUE(discovery->isBroadcasting()) << "hosting broadcasts";
    EXPECT_EQ(Text(lobby->JoinLobbyActionButtonText), "Start");
    EXPECT_TRUE(lobby->JoinLobbyActionButton->activeSelf());
    ASSERT_TRUE(lobby->UserComponent.Get());
    EXPECT_TRUE(lobby->UserComponent->isPictureGreen());
    // A green picture marks a card that has a player, so at this point just the host's own card
    // has one.
    EXPECT_FALSE(lobby->OpponentComponent->isPictureGreen());

    ASSERT_TRUE(mc->isHost) << "the server listens";
    // Being host is not enough to start: the click is refused while no opponent is known.
    lobby->OnClickJoinLobbyActionButton();
    EXPECT_EQ(Message(), "No players connected!");

    // "clientConnected" brings the card; the client leaves: it empties again.
    mc->opponentConnected = true;
    // Sets the state of a connected client by hand, because the silent transport cannot bring a
    // "clientConnected".
    mc->SetOpponent(Data::UserData("2", "Rival"));
    EXPECT_EQ(Text(lobby->OpponentComponent->NameText), "Rival");
    EXPECT_TRUE(lobby->OpponentComponent->isPictureGreen());
    mc->OnEventReceived(Json{{"actionName", "clientDisconnected"}, {"data", Json::object()}});
    EXPECT_EQ(Text(lobby->OpponentComponent->NameText), "Searching.");
    EXPECT_FALSE(mc->opponent.has_value());
    StepSeconds(3.5f);
    lobby->OnClickJoinLobbyActionButton();
    EXPECT_EQ(Message(), "No players connected!") << "not a match alone";
    // The message alone would not prove the refusal, so the scene is asked too: no mission was
    // started beside it.
    EXPECT_FALSE(sc->missionStarted);
}

// The pilot works over several frames, so the test steps time and then looks at what it reached.
// As host it finishes late: it must wait on the joined page until an opponent is there, and then
// press Start.
TEST_F(MultiplayerWindowsTest, ThePilotHostsAndStartsThroughTheButtonsOnceTheCardShows) {
    LobbyPilot* pilot = eng::GameObject::Create("Pilot")->AddComponent<LobbyPilot>();
    // Set before the first step, so the pilot already knows its role when it is first updated.
    pilot->host = true;
    StepSeconds(0.5f);
    LocalGameWindowCtrl* lobby = LocalGameWindowCtrl::instance.Get();
    // On a failure the pilot's current step is printed, which shows where it got stuck.
    ASSERT_NE(lobby, nullptr) << pilot->step();
    EXPECT_TRUE(lobby->isJoinedPageShown());
    EXPECT_TRUE(mc->isHost);
    StepSeconds(1.0f);
    // A further second passes with the page ready and no opponent, so a pilot that merely waited
    // for some time would be caught here.
    EXPECT_FALSE(pilot->done) << "no Start without the other player";
    EXPECT_FALSE(sc->isOnMultiplayerMode);
    // Enters through the controller's event handler, so the card is filled by the same code that a
    // message from the network would reach.
    mc->OnEventReceived(Json{{"actionName", "clientConnected"}, {"data", {{"userId", "2"}, {"name", "Guest"}}}});
    StepSeconds(0.5f);
    EXPECT_TRUE(pilot->done);
    EXPECT_TRUE(sc->isOnMultiplayerMode) << "Start loaded the match";
    EXPECT_EQ(LocalGameWindowCtrl::instance.Get(), nullptr) << "and closed the lobby";
}

// No host is announced in this test, so the address given to the pilot has to be enough to join.
// Unlike the hosting pilot, this one is done once the joined page is reached, as the start is up
// to the host.
TEST_F(MultiplayerWindowsTest, ThePilotJoinsTheGivenHostThroughTheLobby) {
    LobbyPilot* pilot = eng::GameObject::Create("Pilot")->AddComponent<LobbyPilot>();
    pilot->address = "127.0.0.1";
    StepSeconds(0.5f);
    ASSERT_TRUE(pilot->done) << pilot->step();
    LocalGameWindowCtrl* lobby = LocalGameWindowCtrl::instance.Get();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->isJoinedPageShown());
    EXPECT_EQ(mc->localMultiplayerConnectedIP, "127.0.0.1");
    EXPECT_TRUE(mc->opponentConnected);
}

// ---- the match result ----

class MatchResultTest : public MultiplayerWindowsTest {
public:
    // Mode, both cards and the two statistics are set before the window opens, so it finds them
    // when it fills its texts. A window opened earlier should be closed first, because the result
    // is read from the single static instance. The result is null when no window opened.
    ResultWindowMultiplayerCtrl* Open(Data::MultiplayerMode mode, bool victory) {
        mc->mode = mode;
        mc->SetPlayer(Data::UserData("1", "Me"));
        mc->SetOpponent(Data::UserData("2", "Rival"));
        sc->totalExpense = 140;
        sc->deathCount = 6;
        probe->ui->ShowMultiplayerResultWindow(victory);
        Frames(1);
        return ResultWindowMultiplayerCtrl::instance.Get();
    }
};

TEST_F(MatchResultTest, CardsStatsAndTheButtonsOfEachMode) {
    // The expected coins come from the window's own function, so the tests hold whatever amount
    // the mission pays. It must be above 0, or a victory and a defeat would show the same number.
    const int reward = ResultWindowMultiplayerCtrl::MatchCoinReward();
    ASSERT_GT(reward, 0) << "mission 101 pays coins";
    struct Case {
        Data::MultiplayerMode mode;
        bool victory, x3, tryAgain;
    };
    // The triple offer depends on the mode and not on the outcome: a defeat against the NPC shows
    // the panel too. Try again belongs to the local game.
    for (const Case& c : {Case{Data::MultiplayerMode::NPC, true, true, false}, Case{Data::MultiplayerMode::NPC, false, true, false},
                          Case{Data::MultiplayerMode::LOCAL_WIFI, true, false, true}}) {
        ResultWindowMultiplayerCtrl* w = Open(c.mode, c.victory);
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(std::string(c.victory ? "victory" : "defeat") + " in mode " + std::to_string(int(c.mode)));
        EXPECT_EQ(w->X3Panel->activeSelf(), c.x3);
        EXPECT_EQ(w->TryAgainButton->activeSelf(), c.tryAgain);
        EXPECT_EQ(Text(w->SpentText), "140");
        EXPECT_EQ(Text(w->DeathsText), "6");
        EXPECT_EQ(Text(w->CoinCountText), std::to_string(c.victory ? reward : 0));
        EXPECT_EQ(Text(w->UserComponent->NameText), "Me");
        EXPECT_EQ(Text(w->OpponentComponent->NameText), "Rival");
        EXPECT_EQ(w->UserComponent->WinnerElements->activeSelf(), c.victory);
        // The winner's elements are on exactly one of the two cards, so a defeat lights the
        // opponent's.
        EXPECT_EQ(w->OpponentComponent->WinnerElements->activeSelf(), !c.victory);
        w->Close();
        // Lets the closed window go before the next case opens its own, as both use the same
        // static instance.
        Frames(2);
    }
}

TEST_F(MatchResultTest, TheX3OfferTriplesOnceAndTheCoinsArePaidOnce) {
    const int reward = ResultWindowMultiplayerCtrl::MatchCoinReward();
    // A lost match gains nothing: the offer asks for no advert.
    ResultWindowMultiplayerCtrl* lost = Open(Data::MultiplayerMode::NPC, false);
    // The panel is visible after a defeat, but three times 0 is still 0, so the click must not
    // request an advert.
    lost->OnClickGainResourcesPanel();
    EXPECT_TRUE(ads->pending.empty());
    lost->Close();
    Frames(2);

    const int before = Coins();
    ResultWindowMultiplayerCtrl* w = Open(Data::MultiplayerMode::NPC, true);
    w->OnClickGainResourcesPanel();
    // Completes the advert that the click requested. It also proves that there was one, since the
    // lost match above left none pending.
    ASSERT_TRUE(ads->Finish());
    EXPECT_EQ(Text(w->CoinCountText), std::to_string(3 * reward));
    EXPECT_FALSE(w->X3Panel->activeSelf());
    EXPECT_TRUE(Tracked("reward_ad_finished"));
    w->OnClickGainResourcesPanel();
    EXPECT_TRUE(ads->pending.empty()) << "the offer is used";
    // The tripled amount is so far just a text in the window. A balance that had already moved
    // would be paid again on leaving.
    EXPECT_EQ(Coins(), before) << "paid only when the window is left";
    // The handle becomes empty when the window is destroyed, so the second click below is made
    // only if the window still exists.
    eng::Handle<ResultWindowMultiplayerCtrl> h(w);
    w->OnClickMainMenuButton();
    EXPECT_EQ(Coins(), before + 3 * reward);
    // A quick double click can reach the button before the window is gone. The second one must not
    // pay again: with a reward of 20 the balance rises by 60, not by 120.
    if (ResultWindowMultiplayerCtrl* again = h.Get()) again->OnClickMainMenuButton();
    EXPECT_EQ(Coins(), before + 3 * reward) << "once";

    // In a local game the offer is not made; Try again needs the other player.
    ResultWindowMultiplayerCtrl* local = Open(Data::MultiplayerMode::LOCAL_WIFI, true);
    local->OnClickGainResourcesPanel();
    EXPECT_TRUE(ads->pending.empty());
    // Open sets the opponent's card but not this flag. Clearing it makes the case of a player who
    // left while the result was showing.
    mc->opponentConnected = false;
    local->OnClickTryAgainButton();
    EXPECT_EQ(Message(), "Opponent disconnected!");
    // The refused Try again does not leave the window, so this victory has not been paid yet.
    EXPECT_EQ(Coins(), before + 3 * reward);
}

// Runs a real match to its end, where the tests above open the result by hand. The match must lead
// to its own window and leave the campaign's count of wins as it was.
TEST_F(MatchResultTest, AMatchsEndOpensItsOwnResultAndLeavesTheDrivingWinsAlone) {
    const int reward = ResultWindowMultiplayerCtrl::MatchCoinReward();
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        // Set again in both passes to a value other than 0, so an increase and a reset would both
        // be noticed.
        store->storeData.wins = 3;
        mc->mode = Data::MultiplayerMode::NPC;
        ASSERT_TRUE(sc->LoadCampaign(101));
        ASSERT_TRUE(sc->isOnMultiplayerMode);
        // Read after the mission is loaded, so the later comparison covers nothing but the end of
        // the match.
        const int coins = Coins();
        if (won) sc->Victory();
        else sc->Defeated();
        StepSeconds(1.0f);
        ResultWindowMultiplayerCtrl* w = ResultWindowMultiplayerCtrl::instance.Get();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->victory, won);
        EXPECT_EQ(probe->Count("ResultWindow"), 0) << "not the driving result";
        EXPECT_EQ(Coins(), coins) << "nothing is credited before the window is left";
        w->OnClickMainMenuButton();
        EXPECT_EQ(Coins(), coins + (won ? reward : 0));
        EXPECT_EQ(store->storeData.wins, 3);
        EXPECT_FALSE(sc->isOnMultiplayerMode) << "the match is unloaded";
        // Gives the old window and the unloaded match time to go before the next pass loads the
        // mission again.
        StepSeconds(1.0f);
    }
}

// ---- the mode window and the teaser ----

TEST_F(MultiplayerWindowsTest, TheQuickGameIsOfferedInDevelopmentOnly) {
    // The window is closed and opened anew for each environment, so the button's state comes from
    // a fresh opening and not from the one before.
    for (auto [env, shown] : {std::pair{Data::ENVIRONMENT::DEVELOPMENT, true}, std::pair{Data::ENVIRONMENT::STAGING, false},
                              std::pair{Data::ENVIRONMENT::PRODUCTION, false}}) {
        __Config::env = env;
        probe->ui->ShowMultiplayerWindow();
        Frames(1);
        MultiplayerWindowCtrl* w = MultiplayerWindowCtrl::instance.Get();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->NPCButton->activeSelf(), shown) << int(env);
        w->Close();
        Frames(2);
    }
    // The NPC button starts the simulated player's game: a name, then the pause.
    probe->ui->ShowMultiplayerWindow();
    Frames(1);
    // The loop ended with PRODUCTION, where the button is hidden. Calling the handler directly
    // starts the game all the same, so hiding the button is what keeps the quick game from
    // players.
    MultiplayerWindowCtrl::instance->OnClickNPCButton();
    EXPECT_EQ(mc->mode, Data::MultiplayerMode::NPC);
    ASSERT_TRUE(mc->npcHelper && mc->npcHelper->opponent);
    ASSERT_TRUE(mc->opponent.has_value());
    EXPECT_EQ(mc->opponent->nickname, mc->npcHelper->opponent->nickname) << "the cards show the simulated player";
    EXPECT_TRUE(mc->npcHelper->isStartPending());
    // During the pause there is no match yet and so nothing to synchronize.
    EXPECT_FALSE(mc->IsSyncLoopRunning());
    // Ends the quick game while its start is still pending, so the test does not leave it waiting.
    mc->DestroyQuickGame();
}

TEST_F(MultiplayerWindowsTest, TheTeaserMarksItselfSeenOnEveryOpening) {
    for (int i = 0; i < 2; ++i) {
        // Reset before both openings, so the second one has to write the mark itself and cannot
        // pass on the mark of the first.
        LocalStore::SetData(PVPWindowCtrl::clickedKey, 0);
        probe->ui->ShowPVPWindow();
        Frames(1);
        // The default of -1 differs from both 0 and 1, so a key that was never stored shows up as
        // such in a failure.
        EXPECT_EQ(LocalStore::GetDataInt(PVPWindowCtrl::clickedKey, -1), 1);
        for (eng::Transform* t : probe->overlay->transform()->children())
            if (auto* w = t->gameObject()->GetComponent<PVPWindowCtrl>()) w->OnClickCloseButton();
        Frames(2);
    }
}

} // namespace
