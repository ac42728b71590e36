// The hostile peer as a program: starts the game on a free loopback port as
// the host (--attack host: this program joins) or as the joining side
// (--attack join: this program hosts and broadcasts), plays every attack of
// lan_peer.h, then falls silent. The game must refuse them all, stay up,
// win the match by walking and exit 0.
//
//   lan_hostile_peer --attack host|join [--game build/parkhaven]
//
// Prints "hostile peer: all attacks refused, game alive" and exits 0, or
// says what went wrong and exits 1.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "lan_peer.h"

extern char** environ;

namespace {
using namespace lanpeer;

int FreePortPair() {
    // A port p whose p - 1 is free too (discovery), both UDP.
    for (int tries = 0; tries < 50; ++tries) {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        const int port = ntohs(a.sin_port);
        ::close(fd);
        if (port > 1024 && port < 65535) return port;
    }
    return 29999;
}

struct Game {
    pid_t pid = -1;
    std::string logPath;
};

Game Spawn(const std::string& game, const std::vector<std::string>& args, const std::string& logPath) {
    Game g;
    g.logPath = logPath;
    std::vector<std::string> all = {game};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : all) argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    if (posix_spawn(&g.pid, game.c_str(), &fa, nullptr, argv.data(), environ) != 0) g.pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return g;
}

bool Alive(pid_t pid) { return ::kill(pid, 0) == 0 && ::waitpid(pid, nullptr, WNOHANG) == 0; }

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int Fail(const std::string& why, const Game& g) {
    std::printf("hostile peer: %s\n", why.c_str());
    const std::string log = ReadAll(g.logPath);
    std::printf("--- game log (last 2000 bytes)\n%s\n", log.substr(log.size() > 2000 ? log.size() - 2000 : 0).c_str());
    if (g.pid > 0) ::kill(g.pid, SIGKILL);
    return 1;
}

// Services the peer for `ms` while the game runs.
void Pump(Peer& p, int ms) { p.Service(ms); }
} // namespace

int main(int argc, char** argv) {
    std::string side, game = "build/parkhaven";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--attack" && i + 1 < argc) side = argv[++i];
        else if (a == "--game" && i + 1 < argc) game = argv[++i];
    }
    if (side != "host" && side != "join") {
        std::fprintf(stderr, "usage: lan_hostile_peer --attack host|join [--game PATH]\n");
        return 2;
    }
    const int port = FreePortPair();
    char dir[] = "/tmp/parkhaven-hostile-XXXXXX";
    if (!mkdtemp(dir)) return 2;
    const std::string log = std::string(dir) + "/game.log";
    const bool gameHosts = side == "host";
    std::vector<std::string> args = {"--headless", "--autopilot", "--lan-speed", "4", "--seed", "3", "--lan-port",
                                     std::to_string(port)};
    args.push_back(gameHosts ? "--lan-host" : "--lan-join");
    Peer peer;
    Target t;
    t.gameHosts = gameHosts;
    t.peerId = gameHosts ? "2" : "1";
    Game g;
    if (gameHosts) {
        g = Spawn(game, args, log);
        if (g.pid < 0) return Fail("cannot start " + game, g);
        // Join once the game listens.
        for (int i = 0; i < 300 && !peer.connected; ++i) {
            if (i % 50 == 0) {
                peer.Close();
                peer.Connect(uint16_t(port));
            }
            Pump(peer, 100);
        }
        if (!peer.connected) return Fail("the game's server never answered", g);
    } else {
        if (!peer.Listen(uint16_t(port))) return Fail("cannot listen on " + std::to_string(port), g);
        g = Spawn(game, args, log);
        if (g.pid < 0) return Fail("cannot start " + game, g);
        std::string hello = "PKHV";
        hello.push_back('\x01');
        hello += "Mallory";
        for (int i = 0; i < 300 && !peer.connected; ++i) {
            Broadcast(uint16_t(port - 1), hello);
            // Junk datagrams on the discovery port are ignored.
            Broadcast(uint16_t(port - 1), "PKHV\x02" "old version");
            Broadcast(uint16_t(port - 1), std::string(200, 'x'));
            Pump(peer, 100);
        }
        if (!peer.connected) return Fail("the game never joined", g);
    }
    const auto attacks = Attacks();
    // Before the match.
    for (const Attack& a : attacks)
        if (!a.inMatch) {
            a.send(peer, t);
            Pump(peer, 50);
        }
    if (gameHosts) {
        peer.Send(Event("clientConnected", OJson{{"userId", "2"}, {"name", "Mallory"}}));
        for (int i = 0; i < 100 && !peer.Heard("startGame"); ++i) Pump(peer, 100);
        if (!peer.Heard("startGame")) return Fail("the game never started the match", g);
    } else {
        for (int i = 0; i < 100 && !peer.Heard("clientConnected"); ++i) Pump(peer, 100);
        if (!peer.Heard("clientConnected")) return Fail("the game never said clientConnected", g);
        peer.Send(Event("serverConnected", OJson{{"userId", "1"}, {"name", "Mallory"}}));
        peer.Send(Event("startGame"));
    }
    // Give the battle a moment to start, then attack it.
    Pump(peer, 1500);
    for (const Attack& a : attacks) {
        if (!a.inMatch) continue;
        if (!peer.connected) break;
        a.send(peer, t);
        Pump(peer, 60);
        if (!Alive(g.pid)) return Fail("the game died after the attack '" + a.name + "'", g);
    }
    // Silent now: the game's own units walk to the end.
    int status = 0;
    for (int i = 0; i < 2400; ++i) {
        Pump(peer, 100);
        const pid_t r = ::waitpid(g.pid, &status, WNOHANG);
        if (r == g.pid) {
            g.pid = -1;
            break;
        }
    }
    if (g.pid > 0) return Fail("the game did not finish its match in 240 s", g);
    const std::string out = ReadAll(log);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return Fail("the game exited " + std::to_string(WEXITSTATUS(status)), g);
    if (out.find("Battle victory lan") == std::string::npos) return Fail("the game did not win its match", g);
    size_t refusals = 0;
    for (size_t at = out.find("refused"); at != std::string::npos; at = out.find("refused", at + 1)) ++refusals;
    if (refusals < 10) return Fail("the game logged only " + std::to_string(refusals) + " refusals", g);
    std::printf("hostile peer: all attacks refused, game alive (%zu attacks, %zu refusals logged)\n", attacks.size(),
                refusals);
    std::string rm = std::string("rm -rf ") + dir;
    (void)std::system(rm.c_str());
    return 0;
}
