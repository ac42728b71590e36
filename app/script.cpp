#include "script.h"

#include <charconv>
#include <mutex>
#include <sstream>

#include "engine/core/log.h"

namespace {
bool ParseNum(const std::string& s, double& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Splits a line into words; "quoted strings" keep spaces; \" and \\ escape.
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::string& err) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string tok;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '\\' && i < line.size()) {
                    tok += line[i++];
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    tok += d;
                }
            }
            if (!closed) {
                err = "unterminated string";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') tok += line[i++];
        }
        out.push_back(tok);
    }
    return true;
}

std::string At(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

struct Shape {
    const char* verb;
    const char* sub; // required first arg, or nullptr
    size_t minArgs, maxArgs;
    const char* usage;
};
const Shape kShapes[] = {
    {"wait", "frames", 2, 2, "wait frames N"},
    {"wait", "seconds", 2, 2, "wait seconds S"},
    {"wait", "log", 2, 4, "wait log \"text\" [timeout S]"},
    {"wait", "label", 2, 4, "wait label \"text\" [timeout S]"},
    {"expect", "log", 2, 2, "expect log \"text\""},
    {"expect", "label", 3, 3, "expect label \"path\" \"text\""},
    {"expect", "visible", 2, 2, "expect visible \"path\""},
    {"press", "label", 2, 2, "press label \"text\""},
    {"press", nullptr, 1, 1, "press \"path\""},
    {"key", "down", 2, 2, "key down NAME"},
    {"key", "up", 2, 2, "key up NAME"},
    {"key", "press", 2, 2, "key press NAME"},
    {"hold", nullptr, 2, 2, "hold NAME S"},
    {"drag", nullptr, 5, 5, "drag X1 Y1 X2 Y2 S"},
    {"timescale", nullptr, 1, 1, "timescale V"},
    {"screenshot", nullptr, 1, 1, "screenshot FILE"},
    {"log", nullptr, 1, 1, "log \"text\""},
};
} // namespace

ScriptParse ParseScript(const std::string& text) {
    ScriptParse p;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        std::vector<std::string> toks;
        std::string err;
        if (!Tokenize(line, toks, err)) {
            p.error = At(n, err);
            return p;
        }
        if (toks.empty()) continue;
        ScriptCommand cmd{n, toks[0], {toks.begin() + 1, toks.end()}};
        const Shape* match = nullptr;
        bool verbKnown = false;
        for (const Shape& s : kShapes) {
            if (cmd.verb != s.verb) continue;
            verbKnown = true;
            if (s.sub && (cmd.args.empty() || cmd.args[0] != s.sub)) continue;
            match = &s;
            break;
        }
        if (!verbKnown) {
            p.error = At(n, "unknown command '" + cmd.verb + "'");
            return p;
        }
        if (!match) {
            p.error = At(n, "unknown form of '" + cmd.verb + "'");
            return p;
        }
        if (cmd.args.size() < match->minArgs || cmd.args.size() > match->maxArgs) {
            p.error = At(n, std::string("expected: ") + match->usage);
            return p;
        }
        // Numbers are checked here so a typo fails before the game starts.
        auto numAt = [&](size_t i) {
            double d;
            return i < cmd.args.size() && ParseNum(cmd.args[i], d) && d >= 0;
        };
        bool ok = true;
        std::string v = cmd.verb, a0 = cmd.args.empty() ? "" : cmd.args[0];
        if (v == "wait" && (a0 == "frames" || a0 == "seconds")) ok = numAt(1);
        if (v == "wait" && (a0 == "log" || a0 == "label") && cmd.args.size() > 2) {
            if (cmd.args.size() != 4 || cmd.args[2] != "timeout") {
                p.error = At(n, std::string("expected: ") + match->usage);
                return p;
            }
            ok = numAt(3);
        }
        if (v == "hold") ok = numAt(1);
        if (v == "drag") ok = numAt(0) && numAt(1) && numAt(2) && numAt(3) && numAt(4);
        if (v == "timescale") ok = numAt(0);
        if (!ok) {
            p.error = At(n, std::string("bad number; expected: ") + match->usage);
            return p;
        }
        p.commands.push_back(std::move(cmd));
    }
    return p;
}

std::string RunScript(const std::vector<ScriptCommand>& commands, ScriptHost& host,
                      const std::vector<std::string>& earlier) {
    std::vector<std::string> lines = earlier;
    int sink = eng::Log::AddSink([&](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
    auto seen = [&](const std::string& t) {
        for (auto& l : lines)
            if (l.find(t) != std::string::npos) return true;
        return false;
    };
    auto stepFor = [&](double seconds, const std::function<bool()>& until) {
        double start = host.unscaledNow();
        while (!(until && until())) {
            if (host.unscaledNow() - start >= seconds) return false;
            host.step();
        }
        return true;
    };
    auto num = [](const std::string& s) {
        double d = 0;
        ParseNum(s, d);
        return d;
    };
    std::string failure;
    for (const ScriptCommand& c : commands) {
        const auto& a = c.args;
        const std::string a0 = a.empty() ? "" : a[0];
        auto fail = [&](const std::string& what) { failure = At(c.line, what); };
        if (c.verb == "wait" && a0 == "frames") {
            for (int i = 0, n = int(num(a[1])); i < n; ++i) host.step();
        } else if (c.verb == "wait" && a0 == "seconds") {
            stepFor(num(a[1]), nullptr);
        } else if (c.verb == "wait" && a0 == "log") {
            double t = a.size() == 4 ? num(a[3]) : 30.0;
            if (!stepFor(t, [&] { return seen(a[1]); })) fail("no log line with \"" + a[1] + "\" within " + std::to_string(int(t)) + " s");
        } else if (c.verb == "wait" && a0 == "label") {
            double t = a.size() == 4 ? num(a[3]) : 30.0;
            if (!stepFor(t, [&] { return host.anyLabelShows && host.anyLabelShows(a[1]); }))
                fail("no label showed \"" + a[1] + "\" within " + std::to_string(int(t)) + " s");
        } else if (c.verb == "expect" && a0 == "log") {
            if (!seen(a[1])) fail("expected a log line with \"" + a[1] + "\"");
        } else if (c.verb == "expect" && a0 == "label") {
            auto got = host.labelAt ? host.labelAt(a[1]) : std::nullopt;
            if (!got) fail("no label at \"" + a[1] + "\"");
            else if (*got != a[2]) fail("label \"" + a[1] + "\" shows \"" + *got + "\", expected \"" + a[2] + "\"");
        } else if (c.verb == "expect" && a0 == "visible") {
            if (!(host.isVisible && host.isVisible(a[1]))) fail("\"" + a[1] + "\" is not visible");
        } else if (c.verb == "press" && a0 == "label" && a.size() == 2) {
            if (!stepFor(5.0, [&] { return host.pressLabel && host.pressLabel(a[1]); }))
                fail("no clickable button labelled \"" + a[1] + "\"");
        } else if (c.verb == "press") {
            if (!stepFor(5.0, [&] { return host.press && host.press(a0); }))
                fail("no clickable element at \"" + a0 + "\"");
        } else if (c.verb == "key" || c.verb == "hold") {
            const std::string& k = c.verb == "key" ? a[1] : a[0];
            if (!(host.isKnownKey && host.isKnownKey(k))) {
                fail("unknown key '" + k + "'");
            } else if (c.verb == "hold") {
                host.key(k, true);
                stepFor(num(a[1]), nullptr);
                host.key(k, false);
                host.step();
            } else if (a0 == "press") {
                host.key(k, true);
                host.step();
                host.key(k, false);
                host.step();
            } else {
                host.key(k, a0 == "down");
            }
        } else if (c.verb == "drag") {
            float x1 = float(num(a[0])), y1 = float(num(a[1])), x2 = float(num(a[2])), y2 = float(num(a[3]));
            double secs = num(a[4]);
            if (!host.pointer) {
                fail("pointer input is not available");
            } else {
                host.pointer(x1, y1, true);
                host.step();
                double start = host.unscaledNow();
                for (;;) {
                    double t = secs > 0 ? std::min(1.0, (host.unscaledNow() - start) / secs) : 1.0;
                    host.pointer(x1 + float(t) * (x2 - x1), y1 + float(t) * (y2 - y1), true);
                    host.step();
                    if (t >= 1.0) break;
                }
                host.pointer(x2, y2, false);
                host.step();
            }
        } else if (c.verb == "timescale") {
            if (host.timeScale) host.timeScale(float(num(a0)));
        } else if (c.verb == "screenshot") {
            if (!(host.screenshot && host.screenshot(a0))) fail("could not write screenshot \"" + a0 + "\"");
        } else if (c.verb == "log") {
            eng::Log::Info(a0);
        }
        if (!failure.empty()) break;
    }
    eng::Log::RemoveSink(sink);
    return failure;
}
