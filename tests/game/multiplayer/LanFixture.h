#pragma once
// A local-network match in one process: the game's side (scene controller,
// stage of mission 101's kind, multiplayer controller with its host or
// client object) speaking over an in-memory transport to `peer`, which the
// test drives as the other device would.
#include <memory>

#include "../../multiplayer/lan_peer.h"
#include "../battle/BattleFixture.h"
#include "battle/play/StageMultiplayerHelperCtrl.h"
#include "engine/net/transport.h"
#include "multiplayer/MC_LocalHelperCtrl.h"
#include "multiplayer/MultiplayerController.h"
#include "multiplayer/NetworkMessage.h"

class LanTest : public BattleTest {
public:
    MultiplayerController* mc = nullptr;
    std::unique_ptr<eng::NetTransport> peer;
    std::vector<Json> heard; // events the game sent, in order
    int peerDisconnects = 0;

    void SetUp() override {
        BattleTest::SetUp();
        mc = eng::GameObject::Create("Multiplayer")->AddComponent<MultiplayerController>();
    }
    void TearDown() override {
        eng::NetTransport::SetFactory(nullptr);
        BattleTest::TearDown();
    }

    // The game hosts (or joins) over memory; the peer side stays here.
    void Connect(bool gameHosts, bool announce = true) {
        auto pair = std::make_shared<eng::MemoryNetPair>(eng::MemoryNetPair::Create());
        peer = gameHosts ? std::move(pair->client) : std::move(pair->host);
        eng::NetTransport::SetFactory([pair, gameHosts]() -> std::unique_ptr<eng::NetTransport> {
            return gameHosts ? std::move(pair->host) : std::move(pair->client);
        });
        peer->On(NetworkMessage::kId, [this](const eng::NetEvent& e) {
            heard.push_back(Json::parse(e.payload.begin(), e.payload.end(), nullptr, false));
        });
        peer->On(eng::kNetDisconnected, [this](const eng::NetEvent&) { ++peerDisconnects; });
        mc->InitLocalMultiplayer();
        if (gameHosts) {
            mc->CreateQuickGame(Data::MultiplayerMode::LOCAL_WIFI, true);
            peer->Connect("127.0.0.1", 9999);
            Pump();
            if (announce) SendEvent("clientConnected", Json{{"userId", "2"}, {"name", "Guest"}});
        } else {
            peer->Listen(9999);
            mc->localMultiplayerConnectedIP = "127.0.0.1";
            mc->opponentConnected = true;
            mc->CreateQuickGame(Data::MultiplayerMode::LOCAL_WIFI, false);
        }
        Pump();
    }

    // The match: mission 101's kind on a lane wide enough to mirror into.
    void StartMatch(const std::string& line = "---T---T---T---") {
        NewBattle(line, LevelKind::LOCAL_NETWORK);
        Data::UserData me, other;
        me.id = mc->GetOwnId();
        me.nickname = "Me";
        other.id = mc->isHost ? "2" : "1";
        other.nickname = "Other";
        stage->InitMultiplayer("", me, other);
        sc->battleStarted = true;
        heard.clear();
    }

    void Pump(int frames = 2) {
        for (int i = 0; i < frames; ++i) {
            eng::Engine::Step();
            if (peer) peer->Poll();
        }
    }
    void SendText(const std::string& text, uint16_t id = NetworkMessage::kId) {
        peer->Send(1, id, text);
        Pump();
    }
    void SendEvent(const std::string& name, const Json& data = Json::object()) {
        Json e = Json::object();
        e["actionName"] = name;
        e["data"] = data;
        SendText(e.dump());
    }
    void SendRoom(const std::string& action, const Json& data) {
        Json e = Json::object();
        e["actionName"] = action;
        e["data"] = data;
        SendEvent("roomAction", e);
    }
    Json Drop(const std::string& id, int itemId = 56) const {
        Json d = lanpeer::Drop(mc->isHost ? "2" : "1", id, itemId);
        d["randomParameter"] = 0.25;
        return d;
    }
    int Live(bool enemy) const { return sc->laneIndex.LiveTotal(enemy); }
    std::vector<std::string> Heard() const {
        std::vector<std::string> out;
        for (const Json& j : heard) out.push_back(j.dump());
        return out;
    }
};
