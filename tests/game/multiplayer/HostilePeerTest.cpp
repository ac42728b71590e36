// The game as host against a foreign peer speaking raw ENet: every attack of
// the shared table leaves the game up, the battle unchanged, and a later
// valid drop applied.
#include "LanFixture.h"

#include "../../multiplayer/lan_peer.h"
#include "config/__Config.h"

// These tests host a local match and connect raw ENet peers to it over loopback. Pump moves both
// sides in turn on one thread, so nothing arrives unless a test pumps. The main test sends the
// rows of a shared table first without a handshake and then during a battle, and after each battle
// row it checks that the unit counts are unchanged and that a proper drop still works. A second
// test checks that the host serves one client at a time.
class HostilePeerTest : public BattleTest {
public:
    MultiplayerController* mc = nullptr;
    lanpeer::Peer peer;
    int port = 0, savedPort = 0;

    void SetUp() override {
        BattleTest::SetUp();
        savedPort = __Config::localMultiplayerPort;
        port = 35000 + int(::getpid() % 20000);
        // The port must be set before the controller is created and starts to host.
        __Config::localMultiplayerPort = port;
        mc = eng::GameObject::Create("Multiplayer")->AddComponent<MultiplayerController>();
        mc->InitLocalMultiplayer();
        mc->CreateQuickGame(Data::MultiplayerMode::LOCAL_WIFI, true);
    }
    void TearDown() override {
        peer.Close();
        mc->DestroyQuickGame();
        // These steps let the engine finish the shutdown before the port setting is restored and
        // the base fixture is torn down.
        Pump(4);
        __Config::localMultiplayerPort = savedPort;
        BattleTest::TearDown();
    }
    int Live(bool enemy) const { return sc->laneIndex.LiveTotal(enemy); }
    std::string LastLog() const {
        std::string out;
        // The size is unsigned, so it is compared before 4 is taken off. With six lines the loop
        // starts at 2, and with three it starts at 0.
        for (size_t i = logLines.size() > 4 ? logLines.size() - 4 : 0; i < logLines.size(); ++i) out += logLines[i] + " | ";
        return out;
    }
    void Pump(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            peer.Service(1);
            eng::Engine::Step();
        }
        // One more service call picks up what the last engine step sent.
        peer.Service(1);
    }
    void Join(const std::string& name) {
        ASSERT_TRUE(peer.Connect(uint16_t(port)));
        // There are two waits: the ENet connection must stand before the greeting can be sent, and
        // the host then needs some steps to accept the opponent. Both are bounded, so a silent
        // host fails the test instead of hanging it.
        for (int i = 0; i < 200 && !peer.connected; ++i) Pump(1);
        ASSERT_TRUE(peer.connected);
        peer.Send(lanpeer::Event("clientConnected", lanpeer::OJson{{"userId", "2"}, {"name", name}}));
        for (int i = 0; i < 50 && !mc->opponentConnected; ++i) Pump(1);
        ASSERT_TRUE(mc->opponentConnected);
    }
};

TEST_F(HostilePeerTest, EveryAttackIsRefusedAndTheGameGoesOn) {
    lanpeer::Target t;
    t.gameHosts = true;
    // The pre-match rows come before the handshake, as a stranger's would.
    const auto attacks = lanpeer::Attacks();
    ASSERT_TRUE(peer.Connect(uint16_t(port)));
    for (int i = 0; i < 200 && !peer.connected; ++i) Pump(1);
    for (const auto& a : attacks)
        if (!a.inMatch) {
            a.send(peer, t);
            Pump();
            EXPECT_FALSE(sc->missionStarted && sc->isOnMultiplayerMode) << a.name << " started nothing";
        }
    // The user id "2" must agree with other.id and with the sender of the drops below.
    peer.Send(lanpeer::Event("clientConnected", lanpeer::OJson{{"userId", "2"}, {"name", "Mallory"}}));
    Pump();
    ASSERT_TRUE(mc->opponentConnected);
    NewBattle("---T---T---T---", LevelKind::LOCAL_NETWORK);
    Data::UserData me, other;
    me.id = "1";
    other.id = "2";
    stage->InitMultiplayer("", me, other);
    sc->battleStarted = true;
    // One of the game's own units, far from the other side's.
    SceneItemBaseCtrl* own = Add(56, false, StartX());
    ASSERT_NE(own, nullptr);
    // The unit must stand still, or it could walk into a fight and change the counts for reasons
    // that have nothing to do with the row under test.
    own->WalkHelper->StopWalk();
    // Rows that name a unit of the host need an id that really exists.
    t.ownUnitId = own->instanceId;

    for (const auto& a : attacks) {
        if (!a.inMatch) continue;
        SCOPED_TRACE(a.name);
        const bool flood = a.name.find("flood") != std::string::npos;
        // The counts are taken anew for each row, just before it is sent.
        const int enemies = Live(true), mine = Live(false);
        const int refusedBefore = stage->MultiplayerHelper->refusedCount();
        a.send(peer, t);
        Pump(flood ? 20 : 4);
        ASSERT_TRUE(sc->IsBattleRunning()) << "the battle goes on";
        EXPECT_EQ(Live(false), mine) << "no unit of the game died";
        // (A drop in a row comes too soon after the last valid one.)
        EXPECT_EQ(Live(true), enemies) << "nothing entered";
        (void)refusedBefore;
        if (flood) {
            // Over 1200 in a second: the connection is closed; a new one works.
            for (int i = 0; i < 100 && peer.connected; ++i) Pump(1);
            EXPECT_FALSE(peer.connected) << "the flood closed the connection";
            EXPECT_FALSE(mc->opponentConnected);
            peer.Close();
            // The host has dropped the old connection, so the remaining rows need a new one with
            // its own handshake.
            Join("Mallory");
        }
        // A later valid drop is applied (after its preparation time).
        for (int i = 0; i < 6 * 64; ++i) {
            eng::Engine::Step();
            if (i % 16 == 0) peer.Service(0);
        }
        // Each drop takes a fresh id, so it is found by that id and can't be mistaken for an
        // earlier one.
        const std::string id = t.NextId();
        peer.Send(lanpeer::Room("dropUnit", lanpeer::Drop("2", id)));
        Pump();
        SceneItemBaseCtrl* fresh = sc->GetSceneItemEnemyByInstanceId(id);
        ASSERT_NE(fresh, nullptr) << "a valid drop after '" << a.name << "' is applied; last log: " << LastLog();
        // Out of the way again, so the lane stays as it was.
        fresh->killedByPeer = true;
        fresh->Kill();
        // Any other enemy unit is removed too, and returning true keeps the walk going to the last
        // one.
        sc->laneIndex.ForEach(true, LaneIndex::Order::FirstToLast, [](SceneItemBaseCtrl* u) {
            u->killedByPeer = true;
            u->Kill();
            return true;
        });
        Pump();
        // The host's unit goes back to its starting place, so the next row meets the same
        // position.
        own->SetPosition(glm::vec3(StartX(), own->GetPosition().y, 0.0f));
    }
    EXPECT_GE(stage->MultiplayerHelper->refusedCount(), 10);
}

TEST_F(HostilePeerTest, ASecondClientIsNotServed) {
    Join("First");
    lanpeer::Peer second;
    ASSERT_TRUE(second.Connect(uint16_t(port)));
    // The second client may be closed before it counts as connected, so the loop ends on either
    // event.
    for (int i = 0; i < 100 && !second.connected && second.disconnects == 0; ++i) {
        second.Service(1);
        Pump(1);
    }
    second.Send(lanpeer::Event("clientConnected", lanpeer::OJson{{"userId", "2"}, {"name", "Second"}}));
    for (int i = 0; i < 100 && second.disconnects == 0; ++i) {
        second.Service(1);
        Pump(1);
    }
    EXPECT_EQ(second.disconnects, 1) << "the host closes a client after the bound one";
    ASSERT_TRUE(mc->opponent);
    // The name shows that the second greeting did not replace the opponent.
    EXPECT_EQ(mc->opponent->nickname, "First");
    EXPECT_TRUE(peer.connected) << "the first client stays";
}
