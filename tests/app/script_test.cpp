#include <gtest/gtest.h>

#include <map>

#include "../../app/script.h"
#include "engine/core/log.h"

TEST(ScriptParse, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait frames 3\nfly away\n", "line 2: unknown command 'fly'"},
        {"\n# comment\nwait frames x\n", "line 3: bad number; expected: wait frames N"},
        {"press \"a/b\n", "line 1: unterminated string"},
        {"expect label \"a\"\n", "line 1: expected: expect label \"path\" \"text\""},
        {"wait log \"x\" timeout\n", "line 1: expected"},
        {"key sideways Up\n", "line 1: unknown form of 'key'"},
        {"drag 1 2 3 4 -1\n", "line 1: bad number"},
    };
    for (auto& c : cases) {
        auto p = ParseScript(c.text);
        EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << c.text << " gave: " << p.error;
    }
    auto ok = ParseScript("press label \"PLAY \\\"now\\\"\"  # trailing comment\nwait seconds 0.5\n");
    ASSERT_EQ(ok.error, "");
    ASSERT_EQ(ok.commands.size(), 2u);
    EXPECT_EQ(ok.commands[0].args[1], "PLAY \"now\"");
    EXPECT_EQ(ok.commands[1].line, 2);
}

namespace {
// A fake game: a clock, a log line at frame 10, a button that changes a label.
struct FakeGame {
    int frame = 0;
    std::map<std::string, std::string> labels{{"Top/Coins", "100"}};
    std::map<std::string, bool> keys;
    ScriptHost Host() {
        ScriptHost h;
        h.step = [this] {
            if (++frame == 10) eng::Log::Info("Items loaded");
        };
        h.unscaledNow = [this] { return frame / 64.0; };
        h.press = [this](const std::string& p) {
            if (p != "Village/Play" || frame < 20) return false;
            labels["Top/Coins"] = "150";
            return true;
        };
        h.labelAt = [this](const std::string& p) -> std::optional<std::string> {
            auto it = labels.find(p);
            if (it == labels.end()) return std::nullopt;
            return it->second;
        };
        h.isKnownKey = [](const std::string& k) { return k == "Up" || k == "Space"; };
        h.key = [this](const std::string& k, bool d) { keys[k] = d; };
        return h;
    }
};
} // namespace

TEST(ScriptRun, WaitsPressesAndExpectations) {
    FakeGame g;
    auto host = g.Host();
    auto p = ParseScript("wait log \"Items loaded\" timeout 1\n"
                         "press \"Village/Play\"\n"
                         "expect label \"Top/Coins\" \"150\"\n"
                         "hold Up 0.5\n"
                         "expect log \"Items\"\n");
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(RunScript(p.commands, host), "");
    EXPECT_GE(g.frame, 20) << "press waited until the button was there";
    EXPECT_FALSE(g.keys["Up"]) << "hold releases the key";

    FakeGame g2;
    auto h2 = g2.Host();
    auto bad = ParseScript("wait frames 2\nexpect label \"Top/Coins\" \"999\"\nwait frames 100\n");
    EXPECT_EQ(RunScript(bad.commands, h2), "line 2: label \"Top/Coins\" shows \"100\", expected \"999\"");
    EXPECT_EQ(g2.frame, 2) << "a failed expectation stops the script";

    FakeGame g3;
    auto h3 = g3.Host();
    auto timeout = ParseScript("wait log \"never\" timeout 0.5\n");
    EXPECT_EQ(RunScript(timeout.commands, h3), "line 1: no log line with \"never\" within 0 s");
    auto unknownKey = ParseScript("key down Hyperspace\n");
    EXPECT_EQ(RunScript(unknownKey.commands, h3), "line 1: unknown key 'Hyperspace'");
}
