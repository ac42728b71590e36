// Finding hosts: what a broadcast must look like, how hosts are listed and
// expire, and a real datagram on loopback.
#include "../core/CoreFixture.h"

#include "config/__Config.h"
#include "engine/net/udp.h"
#include "multiplayer/ServerDiscovery.h"

// These tests drive a ServerDiscovery component the way a lobby does, first through its message
// functions, then through direct calls to OnReceivedBroadcast and last through a real UDP socket.
// The fixture counts the published list changes, and Run steps the engine so that silent hosts can
// expire. The loopback test changes the global port setting and puts it back at the end.
class DiscoveryTest : public CoreTest {
public:
    ServerDiscovery* d = nullptr;
    int published = 0;
    void SetUp() override {
        CoreTest::SetUp();
        d = eng::GameObject::Create("Lobby")->AddComponent<ServerDiscovery>();
        d->OnConnectionsChanged.Subscribe([this](const std::vector<ServerDiscovery::ConnectionInfo>&) { ++published; });
    }
    void Run(float seconds) {
        // One second is 64 steps, and the fraction is cut: 0.9 seconds gives 57 steps and 1.2
        // gives 76.
        for (int i = 0; i < int(seconds * 64.0f); ++i) eng::Engine::Step();
    }
};

TEST_F(DiscoveryTest, OnlyOurBroadcastsAreRead) {
    std::string name;
    EXPECT_TRUE(ServerDiscovery::ReadBroadcast(ServerDiscovery::MakeBroadcast("Anna"), name));
    EXPECT_EQ(name, "Anna");
    // In order: empty, no version byte, version 2, a wrong prefix, too long, and a name that is
    // not valid UTF-8. The literal is split after \x01 because the A of "Anna" would otherwise be
    // read as another hex digit.
    const std::string junk[] = {"", "PKHV", std::string("PKHV\x02") + "Anna", "XXXX\x01" "Anna",
                                std::string("PKHV\x01") + std::string(70, 'a'), std::string("PKHV\x01\xff", 6)};
    for (const std::string& j : junk) EXPECT_FALSE(ServerDiscovery::ReadBroadcast(j, name)) << j.size();
    // A long name is cut to fit 64 bytes, on a character boundary.
    std::string longName;
    // Forty letters of two bytes make 80 bytes, so the name can't fit. A cut through the middle of
    // a letter would make the read below fail.
    for (int i = 0; i < 40; ++i) longName += "\xc3\xa9"; // é
    const std::string b = ServerDiscovery::MakeBroadcast(longName);
    EXPECT_LE(b.size(), ServerDiscovery::kMaxBytes);
    EXPECT_TRUE(ServerDiscovery::ReadBroadcast(b, name));
}

TEST_F(DiscoveryTest, HostsAreListedOnceAndExpire) {
    d->SetAsClient();
    d->OnReceivedBroadcast("::ffff:192.168.1.5", "Anna");
    ASSERT_EQ(d->connectionList.size(), 1u);
    EXPECT_EQ(d->connectionList[0].ipAddress, "192.168.1.5") << "the IPv4 part of a mapped address";
    EXPECT_EQ(published, 1);
    // The plain address matches the mapped one above, so it is the same host and nothing is
    // published.
    d->OnReceivedBroadcast("192.168.1.5", "Renamed");
    EXPECT_EQ(d->connectionList[0].name, "Anna") << "a listed host keeps its first name";
    EXPECT_EQ(published, 1);
    for (int i = 0; i < 40; ++i) d->OnReceivedBroadcast("10.0.0." + std::to_string(i), "H");
    EXPECT_EQ(d->connectionList.size(), ServerDiscovery::kMaxHosts) << "16 hosts at most";
    // Silent from now: gone between 1 and 2 s later, and the lobby is told.
    Run(0.9f);
    EXPECT_EQ(d->connectionList.size(), ServerDiscovery::kMaxHosts);
    // Together with the first run this makes 133 steps, just over 2 seconds.
    Run(1.2f);
    EXPECT_TRUE(d->connectionList.empty());
    EXPECT_GE(published, 2);
}

TEST_F(DiscoveryTest, ABroadcastOnLoopbackIsHeard) {
    const int saved = __Config::localMultiplayerPort;
    // Taking the port from the process id keeps test runs side by side from sharing one.
    __Config::localMultiplayerPort = 33000 + int(::getpid() % 20000);
    d->SetAsClient();
    ASSERT_TRUE(d->isListening());
    eng::UdpSocket s;
    ASSERT_TRUE(s.Open());
    // Discovery listens one port below the game port.
    const uint16_t port = uint16_t(__Config::localMultiplayerPort - 1);
    // The junk goes first, so the test also shows that a bad datagram does not stop the reading of
    // the next one.
    s.SendTo("127.0.0.1", port, "junk");
    s.SendTo("127.0.0.1", port, ServerDiscovery::MakeBroadcast("Loop<i>"));
    // Delivery may take more than one step, so the loop waits for the entry but gives up after 20.
    for (int i = 0; i < 20 && d->connectionList.empty(); ++i) eng::Engine::Step();
    ASSERT_EQ(d->connectionList.size(), 1u);
    EXPECT_EQ(d->connectionList[0].ipAddress, "127.0.0.1");
    EXPECT_EQ(d->connectionList[0].name, "Loop") << "names are sanitized";
    d->StopAll();
    __Config::localMultiplayerPort = saved;
}
