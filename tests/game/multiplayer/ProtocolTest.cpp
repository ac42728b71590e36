// The event protocol on the wire: envelopes, room actions and sync as the
// game sends them, the mirror of what it receives, and the handshake.
#include "LanFixture.h"

#include "battle/play/PeerBattleRules.h"
#include "config/__Config.h"
#include "multiplayer/PeerGuard.h"

// Compares whole texts, so names, nesting, number format and the order of members are all fixed.
// The game hosts here, which is why its own user id is "1" throughout.
TEST_F(LanTest, WireFormsAreExact) {
    Connect(true);
    StartMatch();
    StageMultiplayerHelperCtrl* relay = stage->MultiplayerHelper.get();
    ASSERT_NE(relay, nullptr);
    SceneItemBaseCtrl* unit = Add(56, false, StartX());
    ASSERT_NE(unit, nullptr);
    // The id and the random values are replaced by fixed ones, so the expected text can be written
    // out. 0.5, 0.25 and -0.5 are exact in binary and print without a tail of digits.
    unit->instanceId = "100123";
    unit->randomParameter = 0.5f;
    unit->RenderHelper->randomPosX = 0.25f;
    unit->RenderHelper->randomPosY = -0.5f;
    // The object is left open on purpose. A case closes it with "}}}", for the drop, the room
    // action and the event, or first adds the point's two members.
    const std::string drop =
        R"({"userId":"1","instanceId":"100123","itemId":56,"randomParameter":0.5,"randomPosX":0.25,"randomPosY":-0.5,"useMask":false)";
    // `what` names the case in a failure, and `emit` makes the game send. It is a function so that
    // nothing is sent before the loop has cleared what was heard.
    struct Case {
        const char* what;
        std::function<void()> emit;
        std::string expected;
    };
    const Case cases[] = {
        {"an event without data carries an empty object", [&] { mc->EmitEvent("startGame"); },
         R"({"actionName":"startGame","data":{}})"},
        {"unitKilled has no data member", [&] { relay->EmitRoomActionForUnitEvents("100007", "unitKilled"); },
         R"({"actionName":"roomAction","data":{"actionName":"unitKilled","data":{"userId":"1","instanceId":"100007"}}})"},
        {"openTrenchUnit carries its trench",
         [&] { relay->EmitRoomActionForUnitEvents("100008", "openTrenchUnit", Json{{"trenchIndex", 2}}); },
         R"({"actionName":"roomAction","data":{"actionName":"openTrenchUnit","data":{"userId":"1","instanceId":"100008","data":{"trenchIndex":2}}}})"},
        {"a drop without a point", [&] { relay->EmitRoomActionForDropUnit(*unit); },
         R"({"actionName":"roomAction","data":{"actionName":"dropUnit","data":)" + drop + "}}}"},
        {"a drop at a point", [&] { relay->EmitRoomActionForDropUnit(*unit, 3.0f, -1.0f); },
         R"({"actionName":"roomAction","data":{"actionName":"dropUnit","data":)" + drop + R"(,"posX":3.0,"posY":-1.0}}})"},
        {"a half-given point counts as none", [&] { relay->EmitRoomActionForDropUnit(*unit, 3.0f, 999.0f); },
         R"({"actionName":"roomAction","data":{"actionName":"dropUnit","data":)" + drop + "}}}"},
        {"masks", [&] { relay->EmitRoomActionForUseMask(); },
         R"({"actionName":"roomAction","data":{"actionName":"activateMask","data":{"userId":"1"}}})"},
    };
    for (const Case& c : cases) {
        heard.clear();
        c.emit();
        // Sending is not seen by the test at once: the engine has to step and the peer to poll
        // before the message is in `heard`.
        Pump();
        // As the list was cleared before the call, a size of 1 also rules out a second message
        // sent along with the expected one.
        ASSERT_EQ(heard.size(), 1u) << c.what;
        EXPECT_EQ(heard[0].dump(), c.expected) << c.what;
    }
    // Sync: members in order, one object per live unit of the player's pool.
    heard.clear();
    // Takes the sync data directly instead of waiting for the sync loop, so exactly one message is
    // produced at a known moment.
    mc->EmitEvent("syncData", mc->_GetSyncData());
    Pump();
    ASSERT_EQ(heard.size(), 1u);
    const Json& data = heard[0]["data"];
    std::vector<std::string> keys;
    for (auto it = data.begin(); it != data.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"units", "killedUnits", "diedUnits", "warEnded", "warPassed"}));
    // The one unit added above is the whole pool, and it is found again by the id it was given.
    ASSERT_EQ(data["units"].size(), 1u);
    std::vector<std::string> unitKeys;
    for (auto it = data["units"][0].begin(); it != data["units"][0].end(); ++it) unitKeys.push_back(it.key());
    EXPECT_EQ(unitKeys, (std::vector<std::string>{"instanceId", "posX", "posY", "isInTrench", "isWalking", "state"}));
    EXPECT_EQ(data["units"][0]["instanceId"], "100123");
}

// Both sides see themselves on the same side of the lane, so what comes from the peer is turned
// around: x changes its sign and trenches are counted from the other end, while y stays.
TEST_F(LanTest, TheOtherSidesActionsAreMirrored) {
    Connect(true);
    StartMatch();
    Json d = Drop("500001");
    d["posX"] = 3.0;
    d["posY"] = -1.0;
    SendRoom("dropUnit", d);
    // Looked up among the enemies by the sender's own id. Later messages name the unit by that id,
    // so it must be kept as it came.
    SceneItemBaseCtrl* u = sc->GetSceneItemEnemyByInstanceId("500001");
    ASSERT_NE(u, nullptr) << "a drop at a point enters as an enemy";
    EXPECT_FLOAT_EQ(u->GetPosition().x, -3.0f) << "x is mirrored";
    EXPECT_FLOAT_EQ(u->GetPosition().y, -1.0f);
    // The value is the sender's 0.25 and not a new roll, so the unit has the same parameter on
    // both devices.
    EXPECT_FLOAT_EQ(u->randomParameter, 0.25f);

    // Trench t of the other side is trench N-1-t here.
    const int n = stage->laneTrenchCount();
    // The three come from the three T in StartMatch's line. With N = 3 the peer's trench 0 is
    // 3-1-0 = 2 here, and its trench 2 is 0.
    ASSERT_EQ(n, 3);
    SendRoom("openTrenchUnit", Json{{"userId", "2"}, {"instanceId", "500001"}, {"data", {{"trenchIndex", 0}}}});
    EXPECT_EQ(u->peerPassTrench, n - 1);
    SendRoom("openTrenchUnit", Json{{"userId", "2"}, {"instanceId", "500001"}, {"data", {{"trenchIndex", 2}}}});
    EXPECT_EQ(u->peerPassTrench, 0);

    // Masks set the enemy side's; off again.
    sc->SetCurrentRagePoints(0);
    SendRoom("activateMask", Json{{"userId", "2"}});
    EXPECT_FALSE(sc->isMaskActivatedEnemy) << "2 rage do not pay for masks (25)";

    // A sync moves the unit (as far as it could walk) and kills its dead
    // without paying this side.
    const int rage = sc->currentRagePoints();
    // The position is in the peer's view, so 2.5 means -2.5 here. From about -3 that is a step of
    // roughly 0.5, short enough to be placed there in one go.
    Json unit = {{"instanceId", "500001"}, {"posX", 2.5}, {"posY", -1.0}, {"isInTrench", false}, {"isWalking", true}, {"state", 2}};
    SendEvent("syncData", Json{{"units", Json::array({unit})}, {"killedUnits", Json::array()},
                               {"diedUnits", Json::array()}, {"warEnded", false}, {"warPassed", false}});
    EXPECT_NEAR(u->GetPosition().x, -2.5f, 0.1f) << "placed there (and walking on)";
    // The unit is listed under diedUnits, not killedUnits: the peer reports a loss of its own.
    // Rage was noted before, so a payment for it would show.
    SendEvent("syncData", Json{{"units", Json::array()}, {"killedUnits", Json::array()},
                               {"diedUnits", Json::array({"500001"})}, {"warEnded", false}, {"warPassed", false}});
    EXPECT_FALSE(u->IsLive()) << "its own death there is a death here";
    EXPECT_EQ(sc->currentRagePoints(), rage) << "and pays nothing here";
    EXPECT_TRUE(sc->killedUnits.empty()) << "nor is it sent back as a kill";
}

// The second argument keeps the client from announcing itself: it is connected, but the game does
// not know its player yet. This separates an open connection from a known opponent.
TEST_F(LanTest, TheHostSendsNothingBeforeItsClientIsKnown) {
    Connect(true, false);
    mc->EmitEvent("startGame");
    Pump();
    EXPECT_TRUE(heard.empty()) << "before clientConnected everything is dropped";
    EXPECT_FALSE(mc->opponentConnected);
    SendEvent("clientConnected", Json{{"userId", "2"}, {"name", "Guest<b>"}});
    EXPECT_TRUE(mc->opponentConnected);
    ASSERT_TRUE(mc->opponent);
    EXPECT_EQ(mc->opponent->nickname, "Guest") << "peer names are sanitized";
    // One message, although two were caused: the early "startGame" was discarded and not queued
    // for later. What arrived is the answer to the client's announcement.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0]["actionName"], "serverConnected") << "the client learns the host's name";
    mc->EmitEvent("startGame");
    Pump();
    EXPECT_EQ(heard.size(), 2u);
}

// Counts the OnHostLost calls over three ways to lose a host. The counter is never reset, so the
// expected values 1, 2 and 3 also show that no loss was reported twice.
TEST_F(LanTest, ALostHostIsReportedWithOrWithoutALobby) {
    int lost = 0;
    mc->OnHostLost.Subscribe([&] { ++lost; });
    // A host that goes away without a word: the connection's end says it.
    Connect(false);
    ASSERT_TRUE(mc->opponentConnected);
    // In this test the peer is the host, so this ends the connection with no farewell event before
    // it.
    peer->DisconnectAll();
    Pump();
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(mc->opponentConnected);
    // "serverDisconnected" and then the connection's end: told once.
    Connect(false);
    SendEvent("serverDisconnected", Json{{"userId", "1"}, {"name", "Host"}});
    // The loss has already been told by the event. The end of the connection that follows must not
    // raise the count from 2 to 3.
    peer->DisconnectAll();
    Pump();
    EXPECT_EQ(lost, 2);
    // A connect that fails: nobody waits for ever.
    auto pair = std::make_shared<eng::MemoryNetPair>(eng::MemoryNetPair::Create());
    // The pair is shared because a factory must be copyable and a transport can just be moved. Its
    // host end never listens, so the connect below has nobody to reach.
    eng::NetTransport::SetFactory([pair] { return std::move(pair->client); });
    mc->CreateQuickGame(Data::MultiplayerMode::LOCAL_WIFI, false);
    Pump();
    EXPECT_EQ(lost, 3);
}

// The factory is not replaced here, unlike in Connect, so a real port is opened. Calling
// CreateQuickGame twice only works if the first server has given up the port before the second one
// asks for it.
TEST_F(LanTest, HostingAgainListensOnThePortAgain) {
    // The real transport on a port of its own: the old server is shut first.
    const int port = 31000 + int(::getpid() % 20000);
    // The port is a static setting, so it is saved here and put back at the end for the tests that
    // follow. The test's own port lies between 31000 and 50999, chosen by process id so that
    // parallel runs rarely meet.
    const int saved = __Config::localMultiplayerPort;
    __Config::localMultiplayerPort = port;
    mc->InitLocalMultiplayer();
    mc->CreateQuickGame(Data::MultiplayerMode::LOCAL_WIFI, true);
    mc->CreateQuickGame(Data::MultiplayerMode::LOCAL_WIFI, true);
    // Fetched after the second call, so it is the new server that is asked whether it listens.
    LocalServerObjectCtrl* s = mc->localHelper->_serverObject.Get();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->transport && s->transport->IsListening());
    int created = 0;
    // The log is counted because the final state alone would look the same if the second call had
    // kept the old server.
    for (const std::string& l : logLines)
        if (l.find("Server created, listening on port: " + std::to_string(port)) != std::string::npos) ++created;
    EXPECT_EQ(created, 2);
    mc->DestroyQuickGame();
    Pump();
    __Config::localMultiplayerPort = saved;
}

TEST(PeerGuardTest, RateAndTurn) {
    PeerGuard g;
    int accepted = 0, dropped = 0;
    // All 300 calls come at time 0, so nothing is refilled between them: the first 240 use up the
    // burst and the other 60 are dropped.
    for (int i = 0; i < 300; ++i) {
        const auto v = g.CheckRate(0.0);
        (v == PeerGuard::Verdict::Accept ? accepted : dropped)++;
    }
    EXPECT_EQ(accepted, 240) << "a burst of 240";
    EXPECT_EQ(dropped, 60);
    // Half a second at 120/s brings back 60, so the next message passes again.
    EXPECT_EQ(g.CheckRate(0.5), PeerGuard::Verdict::Accept) << "refilled at 120/s";
    PeerGuard flood;
    PeerGuard::Verdict last = PeerGuard::Verdict::Accept;
    // The 1201 calls are 0.0001 s apart and span 0.12 s, well within one second. The last is the
    // first beyond 1200, so the verdict turns from dropping to closing.
    for (int i = 0; i < 1201; ++i) last = flood.CheckRate(10.0 + i * 1e-4);
    EXPECT_EQ(last, PeerGuard::Verdict::Close) << "over 1200 in a second closes";

    PeerGuard::Moment host{true, false, false, false}, client{false, false, false, false};
    PeerGuard::Moment inMatch{false, true, false, false}, ended{false, false, true, false};
    // `seen` tells whether an event of that name came before. It matters for "clientConnected",
    // which a host accepts once and refuses the second time.
    struct Row {
        const char* name;
        PeerGuard::Moment m;
        bool seen;
        bool ok;
    };
    // A name is judged by who receives it and when: "startGame" is for a client outside a match,
    // "restartGame" for after its end, and "roundTripReply" needs the last flag set. An unknown
    // name counts as in turn, so this check does not filter names.
    const Row rows[] = {
        {"serverConnected", host, false, false},   {"serverConnected", client, false, true},
        {"serverDisconnected", host, false, false}, {"startGame", host, false, false},
        {"startGame", client, false, true},         {"startGame", inMatch, false, false},
        {"clientConnected", host, false, true},     {"clientConnected", host, true, false},
        {"clientConnected", client, false, false},  {"roomAction", client, false, false},
        {"roomAction", inMatch, false, true},       {"syncData", client, false, false},
        {"restartGame", inMatch, false, false},     {"restartGame", ended, false, true},
        {"roundTripReply", client, false, false},   {"roundTripReply", {false, false, false, true}, false, true},
        {"roundTrip", client, false, true},         {"somethingElse", client, false, true},
    };
    for (const Row& r : rows) EXPECT_EQ(PeerGuard::InTurn(r.name, r.m, r.seen, nullptr), r.ok) << r.name;
}

TEST(NetworkMessageTest, OnlyCheckedTextsAreRead) {
    struct Row {
        std::string text;
        bool ok;
    };
    // The outer object counts as a level: with 7 arrays inside it the depth is 8 and is accepted,
    // with 8 arrays it is 9 and is refused. "[1,2]" is valid JSON but not an object, so it is
    // refused as well.
    const Row rows[] = {
        {R"({"actionName":"startGame","data":{}})", true},
        {R"({"a":[[[[[[[1]]]]]]]})", true},  // depth 8
        {R"({"a":[[[[[[[[1]]]]]]]]})", false}, // depth 9
        {R"({"a":"[[[[[[[[[[[[["})", true},   // brackets in a text are no nesting
        {"[1,2]", false},
        {"{\"a\":", false},
        {"{\"a\":\"\xff\"}", false},
        {"{\"a\":\"\xc0\xaf\"}", false}, // overlong
        {"", false},
    };
    for (const Row& r : rows) EXPECT_EQ(NetworkMessage::Read(r.text).has_value(), r.ok) << r.text;
    EXPECT_FALSE(NetworkMessage::Read(std::string(300 * 1024, ' ')).has_value());
    // Framing: the length must match.
    uint16_t id = 0;
    std::string_view text;
    const std::string frame = eng::FrameNetMessage(1000, "{}"); // `text` views into it
    EXPECT_TRUE(eng::ReadNetFrame(frame, id, text));
    EXPECT_EQ(id, 1000);
    EXPECT_EQ(text, "{}");
    // The length 8 is given explicitly because the bytes contain zeros, where a plain C string
    // would end. The header announces 9 bytes of text but 2 follow, so the frame is refused.
    EXPECT_FALSE(eng::ReadNetFrame(std::string("\x03\xe8\x00\x00\x00\x09{}", 8), id, text));
    // A single byte is shorter than the header, so it must be refused before the id or the length
    // is read.
    EXPECT_FALSE(eng::ReadNetFrame("\x03", id, text));
}

TEST(PeerBattleRulesTest, AMoveIsClampedToAWalk) {
    const glm::vec3 from(0.0f), far(100.0f, 0.0f, 0.0f);
    // The limit is 1.5 times the walk plus 1: 1.5 * 2 * 3 + 1 = 10, so a jump to 100 ends at 10.
    // The extra half leaves room for uneven timing.
    EXPECT_FLOAT_EQ(PeerBattleRules::ClampMove(from, far, 2.0f, 3.0f).x, 1.5f * 2.0f * 3.0f + 1.0f);
    // 5 is below the limit of 10, so the move is taken exactly as given and not scaled.
    EXPECT_FLOAT_EQ(PeerBattleRules::ClampMove(from, glm::vec3(5.0f, 0, 0), 2.0f, 3.0f).x, 5.0f);
    EXPECT_FLOAT_EQ(PeerBattleRules::ClampMove(from, far, 0.0f, 3.0f).x, 1.0f) << "a standing unit moves 1 at most";
}
