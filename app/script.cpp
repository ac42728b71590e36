/*
 * Turns script text into checked commands, then plays them against a running game through the
 * callbacks of ScriptHost. ParseScript splits each line into words, matches them to a table of
 * command shapes and checks numbers and remembered names, stopping at the first error. RunScript
 * relies on those checks and indexes arguments without testing them again, so its commands must
 * come from a parse that left `error` empty. It gathers log lines through a sink and ends at the
 * first failure. Both phases use the same ParseExpr, so they agree on what is a sum and what is
 * text.
 */
#include "script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/log.h"

namespace {
// True only when the whole text is a number: "12x", "" and " 5" fail. std::from_chars also takes
// no leading plus, so "+5" fails, and it ignores the locale, so the decimal sign is a point
// everywhere.
bool ParseNum(const std::string& s, double& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Splits a line into words; "quoted strings" keep spaces; \" and \\ escape,
// \n is a line break (labels of two lines).
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::string& err) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A comment starts only where a word could start: in `a#b` the '#' belongs to the word.
        if (c == '#') break;
        std::string tok;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                // An escaped character other than n stands for itself, so \" does not close the
                // string. A backslash that ends the line falls through as plain text, and the
                // string is then reported as unterminated.
                if (d == '\\' && i < line.size()) {
                    char e = line[i++];
                    tok += e == 'n' ? '\n' : e;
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
        // The quotes are gone from here on, so a quoted keyword such as "hold" cannot be told from
        // the bare word.
        out.push_back(tok);
    }
    return true;
}

std::string At(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

// One accepted form of a command. The argument counts leave out the verb but include `sub`: `wait
// frames 5` has two arguments.
struct Shape {
    const char* verb;
    const char* sub; // required first arg, or nullptr
    size_t minArgs, maxArgs;
    const char* usage;
};
constexpr size_t kMaxExpr = 32; // words of an expression
// ParseScript takes the first row that fits, so a row with nullptr, which accepts any first
// argument, must stand after the rows of the same verb that name one. If the bare `press` row came
// first, `press label "text"` would match it and fail on its argument count. The 67 of `drag
// through` covers the word itself, 64 paths, the seconds and `hold`.
const Shape kShapes[] = {
    {"wait", "frames", 2, 2, "wait frames N"},
    {"wait", "seconds", 2, 2, "wait seconds S"},
    {"wait", "log", 2, 4, "wait log \"text\" [timeout S]"},
    {"wait", "label", 2, 4, "wait label \"text\" [timeout S]"},
    {"wait", "visible", 2, 4, "wait visible \"path\" [timeout S]"},
    {"wait", "quit", 1, 3, "wait quit [timeout S]"},
    {"expect", "log", 2, 2, "expect log \"text\""},
    {"expect", "no", 3, 3, "expect no log \"text\""},
    {"expect", "label", 3, 3, "expect label \"path\" \"text\""},
    {"expect", "visible", 2, 2, "expect visible \"path\""},
    {"expect", "hidden", 2, 2, "expect hidden \"path\""},
    {"expect", "store", 4, 3 + kMaxExpr, "expect store KEY OP EXPR"},
    {"expect", "pref", 4, 3 + kMaxExpr, "expect pref \"Key\" OP EXPR"},
    {"expect", "value", 4, 3 + kMaxExpr, "expect value NAME OP EXPR"},
    {"expect", "screenshot", 4, 4, "expect screenshot FILE tolerance T"},
    {"press", "label", 2, 2, "press label \"text\""},
    {"press", "image", 2, 2, "press image \"sprite\""},
    {"press", nullptr, 1, 1, "press \"path\""},
    {"key", "down", 2, 2, "key down NAME"},
    {"key", "up", 2, 2, "key up NAME"},
    {"key", "press", 2, 2, "key press NAME"},
    {"hold", nullptr, 2, 2, "hold NAME S"},
    {"drag", "through", 3, 67, "drag through \"PATH\" \"PATH\" ... S [hold]"},
    {"drag", "release", 1, 1, "drag release"},
    {"drag", nullptr, 5, 5, "drag X1 Y1 X2 Y2 S"},
    {"timescale", nullptr, 1, 1, "timescale V"},
    {"screenshot", nullptr, 1, 1, "screenshot FILE"},
    {"log", nullptr, 1, 1, "log \"text\""},
    {"dump", nullptr, 0, 1, "dump [\"root\"]"},
    {"remember", nullptr, 3, 3, "remember NAME store|pref|label KEY"},
    {"restart", nullptr, 0, 0, "restart"},
    {"autopilot", nullptr, 1, 1, "autopilot on|off"},
    {"grant", "coins", 2, 2, "grant coins N"},
    {"set", "store", 3, 3, "set store KEY N"},
    {"set", "env", 2, 2, "set env DEVELOPMENT|STAGING|PRODUCTION"},
    {"clock", "forward", 2, 2, "clock forward S"},
    {"show", nullptr, 1, 1, "show NAME"},
    {"type", nullptr, 1, 1, "type \"text\""},
};

// An operator added here also needs a branch in Compare, which treats whatever it does not
// recognise as ">=".
const char* const kOps[] = {"=", "!=", "<", "<=", ">", ">="};
bool IsOp(const std::string& s) {
    return std::find(std::begin(kOps), std::end(kOps), s) != std::end(kOps);
}

// These are the same characters that ParseExpr and WithValues read after a '$', so a name accepted
// here can be referred to in full by both. The cast matters because std::isdigit and std::isalnum
// are undefined for negative char values.
bool IsName(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// A sum of whole numbers and $names, e.g. "$coins + 250 - $spent".
struct Term {
    // Carries the operator before the term as well as the term's own sign; `number` itself is
    // never negative.
    int sign = 1;
    std::string name; // empty: a number
    double number = 0;
};

// Returns nullopt for whatever is not a complete sum, including "5 +" and "$a $b". Callers take
// that as a sign that the text may be meant for a plain text comparison, so it is not yet an
// error.
std::optional<std::vector<Term>> ParseExpr(const std::string& text) {
    std::vector<Term> terms;
    size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && text[i] == ' ') ++i;
    };
    int sign = 1;
    for (;;) {
        skip();
        Term t;
        t.sign = sign;
        // A sign of the term's own must touch its digit or '$'. In "5 - -3" the operator sets the
        // sign to -1 and the attached minus flips it back to +1, so the sum is 8; "5 - - 3" is
        // rejected.
        if (i < text.size() && (text[i] == '-' || text[i] == '+') && i + 1 < text.size() &&
            (std::isdigit(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '$')) {
            if (text[i] == '-') t.sign = -t.sign;
            ++i;
        }
        if (i < text.size() && text[i] == '$') {
            size_t b = ++i;
            while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
            t.name = text.substr(b, i - b);
            if (!IsName(t.name)) return std::nullopt;
        } else if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            size_t b = i;
            while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
            auto r = std::from_chars(text.data() + b, text.data() + i, t.number);
            // The scan above takes any run of digits and points, so "1.2.3" gets this far;
            // from_chars stops after "1.2" and the unread rest makes it fail.
            if (r.ec != std::errc() || r.ptr != text.data() + i) return std::nullopt;
        } else {
            return std::nullopt;
        }
        terms.push_back(t);
        skip();
        if (i == text.size()) return terms;
        if (text[i] != '+' && text[i] != '-') return std::nullopt;
        // The operator is kept for the next round, where it becomes the sign of the following
        // term.
        sign = text[i] == '-' ? -1 : 1;
        ++i;
    }
}

// Rebuilds an expression from its words with single spaces, so the spacing between unquoted words
// in the script does not matter when the result is compared as text.
std::string Join(const std::vector<std::string>& words, size_t from) {
    std::string s;
    for (size_t i = from; i < words.size(); ++i) s += (i > from ? " " : "") + words[i];
    return s;
}

std::string FormatNumber(double v) {
    // Doubles hold every whole number up to 2^53, about 9.007e15, so below this limit the
    // conversion is exact and 1250 prints as "1250". Other values take the stream's default of six
    // significant digits.
    if (std::floor(v) == v && std::abs(v) < 9e15) return std::to_string(int64_t(v));
    std::ostringstream o;
    o << v;
    return o.str();
}

// `$name` of a remembered number becomes its value; other text stays.
std::string WithValues(const std::string& text, const std::map<std::string, double>& values) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '$') {
            size_t j = i + 1;
            while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
            // Looks up the longest run of name characters: with `coins` remembered, "$coins!" is
            // replaced, while "$coinsX" is looked up as `coinsX`. On a miss only the '$' is copied
            // and the scan goes on behind it.
            auto it = values.find(text.substr(i + 1, j - i - 1));
            if (j > i + 1 && it != values.end()) {
                out += FormatNumber(it->second);
                i = j;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// Equality is exact, with no tolerance for fractions. The last line serves ">=", since IsOp has
// let only the six listed operators through at parse time.
bool Compare(double a, const std::string& op, double b) {
    if (op == "=") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    return a >= b;
}
} // namespace

// Skips to the first digit and looks back one character for a minus, so "Loss: -20" gives -20 but
// "A - 5" gives 5. A plus is passed over like other text.
std::optional<int64_t> NumberInText(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) return std::nullopt;
    bool negative = i > 0 && text[i - 1] == '-';
    auto digitAt = [&](size_t k) { return k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])); };
    int64_t v = 0;
    size_t first = i;
    // More digits than a 64-bit number holds is no number a label shows.
    constexpr int64_t kLimit = INT64_MAX / 1000;
    while (digitAt(i)) {
        if (v > kLimit) return std::nullopt;
        v = v * 10 + (text[i++] - '0');
    }
    // Thousands groups only after a lead of at most three digits.
    if (i - first <= 3) {
        // A group counts only when its separator is followed by exactly three digits. "1,250,000"
        // grows from 1 to 1250 to 1250000, while "1,2500" stops at 1 and "2024 100" at 2024
        // because its lead is too long.
        while (i < text.size() && (text[i] == ',' || text[i] == ' ') && digitAt(i + 1) && digitAt(i + 2) &&
               digitAt(i + 3) && !digitAt(i + 4)) {
            if (v > kLimit) return std::nullopt;
            v = v * 1000 + (text[i + 1] - '0') * 100 + (text[i + 2] - '0') * 10 + (text[i + 3] - '0');
            i += 4;
        }
    }
    return negative ? -v : v;
}

// Stops at the first bad line. Commands from the lines before it stay in the result, so callers
// must look at `error` before they use `commands`.
ScriptParse ParseScript(const std::string& text) {
    ScriptParse p;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    // Mirrors the names RunScript will have values for. This works because commands run strictly
    // in order and a `remember` that fails ends the run, so a name seen on an earlier line has a
    // value by the time it is used.
    std::set<std::string> remembered;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so messages carry the line number of
        // the script as written.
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
        // Kept apart from `match` so that a misspelt verb and a wrong first argument get different
        // messages.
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
        // Sets the error and hands back a copy of the result, so `return usage()` ends ParseScript
        // in one statement.
        auto usage = [&](const std::string& prefix = "") {
            p.error = At(n, prefix + "expected: " + match->usage);
            return p;
        };
        // The fixed indices into `args` further down depend on this count check having passed.
        if (cmd.args.size() < match->minArgs || cmd.args.size() > match->maxArgs) return usage();
        // Numbers are checked here so a typo fails before the game starts.
        auto numAt = [&](size_t i) {
            double d;
            // A missing argument counts as a bad number, and so does a negative one; commands that
            // allow negatives do their own check.
            return i < cmd.args.size() && ParseNum(cmd.args[i], d) && d >= 0;
        };
        bool ok = true;
        const std::string& v = cmd.verb;
        const std::string a0 = cmd.args.empty() ? "" : cmd.args[0];
        if (v == "wait" && (a0 == "frames" || a0 == "seconds")) ok = numAt(1);
        if (v == "wait" && (a0 == "log" || a0 == "label" || a0 == "visible") && cmd.args.size() > 2) {
            // The table allows two to four arguments, which would let three through. This refuses
            // a `timeout` without its seconds.
            if (cmd.args.size() != 4 || cmd.args[2] != "timeout") return usage();
            ok = numAt(3);
        }
        if (v == "wait" && a0 == "quit" && cmd.args.size() > 1) {
            // `wait quit` has no text argument, so its timeout sits one place earlier than in the
            // other waits.
            if (cmd.args.size() != 3 || cmd.args[1] != "timeout") return usage();
            ok = numAt(2);
        }
        // The table matches only the first argument, so the second word of `expect no log` is
        // checked by hand.
        if (v == "expect" && a0 == "no" && cmd.args[1] != "log") return usage();
        if (v == "expect" && a0 == "screenshot") {
            if (cmd.args[2] != "tolerance") return usage();
            double t;
            if (!ParseNum(cmd.args[3], t) || t < 0 || t > 1) return usage("tolerance is a share from 0 to 1; ");
        }
        if (v == "hold") ok = numAt(1);
        if (v == "drag" && a0 == "through") {
            const bool hold = cmd.args.back() == "hold";
            // The seconds are counted from the end because the number of paths varies. `drag
            // through "A" "B" 2 hold` has five arguments, so the seconds are at index 3; without
            // `hold` they are the last one.
            ok = cmd.args.size() >= (hold ? 4u : 3u) && numAt(cmd.args.size() - (hold ? 2 : 1));
        } else if (v == "drag" && a0 == "release") ok = true;
        else if (v == "drag")
            ok = numAt(0) && numAt(1) && numAt(2) && numAt(3) && numAt(4);
        if (v == "timescale") ok = numAt(0);
        if (v == "grant") {
            double d;
            // Whole numbers from 1 to 1e9 only, so the later conversion to int64_t drops nothing.
            ok = ParseNum(cmd.args[1], d) && d >= 1 && d <= 1e9 && std::floor(d) == d;
        }
        if (v == "set" && a0 == "env" && cmd.args[1] != "DEVELOPMENT" && cmd.args[1] != "STAGING" &&
            cmd.args[1] != "PRODUCTION")
            return usage();
        if (v == "set" && a0 == "store") {
            double d;
            // Unlike numAt this admits negatives, but the value must be whole and within the
            // signed 32-bit range.
            ok = ParseNum(cmd.args[2], d) && std::floor(d) == d && d >= -2147483648.0 && d <= 2147483647.0;
        }
        if (v == "clock") {
            double d;
            // Zero is refused along with negatives, while fractions such as 0.5 are accepted.
            ok = ParseNum(cmd.args[1], d) && d > 0 && d <= 1e9;
        }
        if (!ok) return usage("bad number; ");
        if (v == "autopilot" && a0 != "on" && a0 != "off") return usage();
        if (v == "remember") {
            if (!IsName(a0)) return usage("'" + a0 + "' is not a name; ");
            const std::string& src = cmd.args[1];
            if (src != "store" && src != "pref" && src != "label") return usage();
            // Added only after the name and source have passed. The same name may be remembered
            // again; the later value then replaces the earlier one at run time.
            remembered.insert(a0);
        }
        if (v == "expect" && (a0 == "store" || a0 == "pref" || a0 == "value")) {
            // The comma expression in the return stores the message first and then yields `p` as
            // the result.
            if (a0 == "value" && !remembered.contains(cmd.args[1]))
                return p.error = At(n, "'" + cmd.args[1] + "' is not remembered on an earlier line"), p;
            const std::string& op = cmd.args[2];
            if (!IsOp(op)) return usage("'" + op + "' is not a comparison; ");
            const std::string expr = Join(cmd.args, 3);
            // A valid sum needs all its names remembered. Anything else may only be text compared
            // with = or !=, and text that looks like a failed sum is refused: `= gold` passes, but
            // `= 12abc`, `= $a b` and `< gold` are reported here instead of being compared as text
            // later.
            if (auto terms = ParseExpr(expr)) {
                for (const Term& t : *terms)
                    if (!t.name.empty() && !remembered.contains(t.name))
                        return p.error = At(n, "'$" + t.name + "' is not remembered on an earlier line"), p;
            } else if ((op != "=" && op != "!=") || expr.find('$') != std::string::npos ||
                       std::isdigit(static_cast<unsigned char>(expr[0])) || expr[0] == '-' || expr[0] == '+') {
                return usage("'" + expr + "' is not a sum of numbers and $names; ");
            }
        }
        // Has to come last, since `v` refers into `cmd` and the move empties it.
        p.commands.push_back(std::move(cmd));
    }
    return p;
}

// The host must provide `step` and `unscaledNow`, and `key` wherever it provides `isKnownKey`,
// because these are called without a test. The other callbacks may be empty.
std::string RunScript(const std::vector<ScriptCommand>& commands, ScriptHost& host,
                      const std::vector<std::string>& earlier) {
    // Starting from a copy of the earlier lines lets `wait log` and `expect log` find start-up
    // messages too.
    std::vector<std::string> lines = earlier;
    std::optional<std::pair<float, float>> dragHeld; // a `drag through ... hold` not yet released
    // The sink writes into a local variable, so it must be removed before this function returns.
    int sink = eng::Log::AddSink([&](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
    auto seen = [&](const std::string& t) {
        for (auto& l : lines)
            if (l.find(t) != std::string::npos) return true;
        return false;
    };
    // Steps frames until the condition holds or the time is up. The condition is tested before the
    // first step and again after each one, ahead of the clock, so something already true costs no
    // frame and the last frame still counts. Without a condition it just lets the time pass and
    // returns false, which those callers ignore. Unscaled time keeps the waits independent of
    // `timescale`.
    auto stepFor = [&](double seconds, const std::function<bool()>& until) {
        double start = host.unscaledNow();
        while (!(until && until())) {
            if (host.unscaledNow() - start >= seconds) return false;
            host.step();
        }
        return true;
    };
    // The result of ParseNum is not looked at because ParseScript has already checked each
    // argument that is passed here.
    auto num = [](const std::string& s) {
        double d = 0;
        ParseNum(s, d);
        return d;
    };
    // Survives `restart`, unlike the log lines, so a script can compare numbers from before and
    // after one.
    std::map<std::string, double> values;
    std::string failure;
    for (const ScriptCommand& c : commands) {
        const auto& a = c.args;
        const std::string a0 = a.empty() ? "" : a[0];
        // Only records the message. The rest of the branch still runs, and the loop ends at the
        // check below the branches.
        auto fail = [&](const std::string& what) { failure = At(c.line, what); };
        // Four arguments mean that `timeout S` was given.
        auto timeoutOf = [&] { return a.size() == 4 ? num(a[3]) : 30.0; };
        // A value named by `remember` or an expectation: the text and whether it exists.
        auto source = [&](const std::string& kind, const std::string& key) -> std::optional<std::string> {
            // A missing callback looks the same as a missing key: both give nullopt, and the
            // command fails for want of a value.
            if (kind == "store") return host.storeValue ? host.storeValue(key) : std::nullopt;
            if (kind == "pref") return host.prefValue ? host.prefValue(key) : std::nullopt;
            if (kind == "value") {
                auto it = values.find(key);
                return it == values.end() ? std::nullopt : std::optional(FormatNumber(it->second));
            }
            return host.labelAt ? host.labelAt(key) : std::nullopt;
        };
        if (c.verb == "wait" && a0 == "frames") {
            // A fraction is cut off, so `wait frames 2.9` steps two frames.
            for (int i = 0, n = int(num(a[1])); i < n; ++i) host.step();
        } else if (c.verb == "wait" && a0 == "seconds") {
            stepFor(num(a[1]), nullptr);
        } else if (c.verb == "wait" && a0 == "log") {
            double t = timeoutOf();
            // The search covers all lines kept so far, so text logged before this command ends the
            // wait at once.
            if (!stepFor(t, [&] { return seen(a[1]); })) fail("no log line with \"" + a[1] + "\" within " + FormatNumber(t) + " s");
        } else if (c.verb == "wait" && a0 == "label") {
            double t = timeoutOf();
            // If the callback is missing the condition never holds, and the command fails after
            // its full timeout.
            if (!stepFor(t, [&] { return host.anyLabelShows && host.anyLabelShows(a[1]); }))
                fail("no label showed \"" + a[1] + "\" within " + FormatNumber(t) + " s");
        } else if (c.verb == "wait" && a0 == "visible") {
            double t = timeoutOf();
            if (!stepFor(t, [&] { return host.isVisible && host.isVisible(a[1]); }))
                fail("\"" + a[1] + "\" did not become visible within " + FormatNumber(t) + " s");
        } else if (c.verb == "wait" && a0 == "quit") {
            double t = a.size() == 3 ? num(a[2]) : 30.0;
            if (!stepFor(t, [&] { return host.quitRequested && host.quitRequested(); }))
                fail("the game did not ask to quit within " + FormatNumber(t) + " s");
        } else if (c.verb == "expect" && a0 == "log") {
            if (!seen(a[1])) fail("expected a log line with \"" + a[1] + "\"");
        } else if (c.verb == "expect" && a0 == "no") {
            if (seen(a[2])) fail("a log line has \"" + a[2] + "\"");
        } else if (c.verb == "expect" && a0 == "label") {
            auto got = host.labelAt ? host.labelAt(a[1]) : std::nullopt;
            if (!got) fail("no label at \"" + a[1] + "\"");
            else if (*got != a[2]) fail("label \"" + a[1] + "\" shows \"" + *got + "\", expected \"" + a[2] + "\"");
        } else if (c.verb == "expect" && a0 == "visible") {
            if (!(host.isVisible && host.isVisible(a[1]))) fail("\"" + a[1] + "\" is not visible");
        } else if (c.verb == "expect" && a0 == "hidden") {
            // Tested on its own because a missing callback would otherwise read as "not visible"
            // and let the expectation pass.
            if (!host.isVisible) fail("visibility is not available");
            else if (host.isVisible(a[1])) fail("\"" + a[1] + "\" is visible");
        } else if (c.verb == "expect" && (a0 == "store" || a0 == "pref" || a0 == "value")) {
            const std::string what = a0 + " " + a[1];
            const std::string& op = a[2];
            const std::string expr = Join(a, 3);
            auto got = source(a0, a[1]);
            if (!got) {
                fail("no " + what);
            } else if (auto terms = ParseExpr(expr)) {
                // Adds up the sum and writes it out with its values for the message. With coins =
                // 1000 and spent = 100, "$coins + 250 - $spent" gives want = 1150 and shown =
                // "1000 + 250 - 100".
                double want = 0;
                std::string shown;
                for (const Term& t : *terms) {
                    double x = t.name.empty() ? t.number : values[t.name];
                    want += t.sign * x;
                    shown += std::string(shown.empty() ? (t.sign < 0 ? "-" : "") : (t.sign < 0 ? " - " : " + ")) +
                             FormatNumber(x);
                }
                double have;
                // Once the right side is a sum, the left side must be a number as well; it is not
                // compared as text even for = and !=.
                if (!ParseNum(*got, have)) {
                    fail(what + " is \"" + *got + "\", not a number");
                } else if (!Compare(have, op, want)) {
                    // The working is added only when there is something to explain, which a single
                    // plain number does not need.
                    std::string detail = terms->size() > 1 || !(*terms)[0].name.empty() ? " (" + expr + " = " + shown + ")" : "";
                    fail(what + " is " + FormatNumber(have) + ", expected " + op + " " + FormatNumber(want) + detail);
                }
            } else if ((*got == expr) != (op == "=")) {
                fail(what + " is \"" + *got + "\", expected " + op + " \"" + expr + "\"");
            }
        } else if (c.verb == "expect" && a0 == "screenshot") {
            // An empty text means success here, as it does for `restart`, `show` and `setStore`.
            std::string why = host.compareScreenshot ? host.compareScreenshot(a[1], num(a[3]))
                                                     : "screenshot comparison is not available";
            if (!why.empty()) fail(why);
        } else if (c.verb == "remember") {
            auto got = source(a[1], a[2]);
            if (!got) {
                fail("no " + a[1] + " \"" + a[2] + "\" to remember");
            } else if (a[1] == "label") {
                // A label may have words around its number, whereas a stored value has to be a
                // number from end to end.
                if (auto n = NumberInText(*got)) values[a0] = double(*n);
                else fail("label \"" + a[2] + "\" shows \"" + *got + "\", no number");
            } else {
                double d;
                if (ParseNum(*got, d)) values[a0] = d;
                else fail(a[1] + " " + a[2] + " is \"" + *got + "\", not a number");
            }
        } else if (c.verb == "press" && a0 == "label" && a.size() == 2) {
            // The callback does the clicking itself and is tried again after each frame, so a
            // button that appears late is still pressed. The loop ends with the first success,
            // without a further frame.
            if (!stepFor(5.0, [&] { return host.pressLabel && host.pressLabel(a[1]); }))
                fail("no clickable button labelled \"" + a[1] + "\"");
        } else if (c.verb == "press" && a0 == "image" && a.size() == 2) {
            if (!stepFor(5.0, [&] { return host.pressImage && host.pressImage(a[1]); }))
                fail("no clickable button shows the picture \"" + a[1] + "\"");
        } else if (c.verb == "press") {
            if (!stepFor(5.0, [&] { return host.press && host.press(a0); }))
                fail("no clickable element at \"" + a0 + "\"");
        } else if (c.verb == "key" || c.verb == "hold") {
            const std::string& k = c.verb == "key" ? a[1] : a[0];
            // Checked beforehand because `key` returns nothing that could report an unknown name.
            if (!(host.isKnownKey && host.isKnownKey(k))) {
                fail("unknown key '" + k + "'");
            } else if (c.verb == "hold") {
                host.key(k, true);
                stepFor(num(a[1]), nullptr);
                host.key(k, false);
                // Runs a frame with the key up, so the next command does not start before the
                // release has had one.
                host.step();
            } else if (a0 == "press") {
                host.key(k, true);
                // Without a frame between down and up, no step would run while the key is down.
                host.step();
                host.key(k, false);
                host.step();
            } else {
                // No frame is stepped here. The change meets the game at the next command that
                // steps, which lets several keys go down before the same frame.
                host.key(k, a0 == "down");
            }
        } else if (c.verb == "drag" && a0 == "release") {
            if (!dragHeld || !host.pointer) fail("no drag is held");
            else {
                // Releases at the point where the held drag ended, since the command has no
                // position of its own.
                host.pointer(dragHeld->first, dragHeld->second, false);
                host.step();
                dragHeld.reset();
            }
        } else if (c.verb == "drag" && a0 == "through") {
            const bool hold = a.back() == "hold";
            // Cuts off `through` in front and the seconds, with `hold` if given, at the back:
            // `through A B 2 hold` leaves A and B.
            const std::vector<std::string> paths(a.begin() + 1, a.end() - (hold ? 2 : 1));
            const double secs = num(a[a.size() - (hold ? 2 : 1)]);
            std::vector<std::pair<float, float>> points;
            // All points are looked up before the pointer goes down, so a missing object fails the
            // command without leaving a press behind. They are not looked up again, so the path
            // does not follow objects that move during the drag.
            for (const std::string& path : paths) {
                auto p = host.pointAt ? host.pointAt(path) : std::nullopt;
                if (!p) {
                    fail(host.pointAt ? "no visible object at \"" + path + "\"" : "pointer input is not available");
                    break;
                }
                points.push_back(*p);
            }
            if (points.size() == paths.size() && host.pointer) {
                host.pointer(points[0].first, points[0].second, true);
                host.step();
                // The time is shared equally between the legs whatever their length: three points
                // in 2 seconds give 1 second a leg. A single point has no leg, so it is just
                // pressed.
                const double leg = points.size() > 1 ? secs / double(points.size() - 1) : 0.0;
                for (size_t i = 1; i < points.size(); ++i) {
                    const auto [x1, y1] = points[i - 1];
                    const auto [x2, y2] = points[i];
                    const double start = host.unscaledNow();
                    for (;;) {
                        // Progress follows the clock, not a frame count. A quarter of the way
                        // through a leg from x = 100 to x = 300 the pointer is at 150. The cap at
                        // 1 keeps a slow frame from overshooting, and a leg without duration goes
                        // to its end in one move.
                        double t = leg > 0 ? std::min(1.0, (host.unscaledNow() - start) / leg) : 1.0;
                        host.pointer(x1 + float(t) * (x2 - x1), y1 + float(t) * (y2 - y1), true);
                        host.step();
                        if (t >= 1.0) break;
                    }
                }
                if (hold) {
                    // Leaves the pointer down and keeps the end point for a later `drag release`.
                    dragHeld = points.back();
                } else {
                    host.pointer(points.back().first, points.back().second, false);
                    host.step();
                }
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
                // The loop ends only after a frame has run with the pointer at the end point, so
                // the release below comes in a later frame than the arrival. With S = 0 the first
                // pass goes straight to the end.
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
            else fail("the time scale is not available");
        } else if (c.verb == "screenshot") {
            if (!(host.screenshot && host.screenshot(a0))) fail("could not write screenshot \"" + a0 + "\"");
        } else if (c.verb == "log") {
            eng::Log::Info(WithValues(a0, values));
        } else if (c.verb == "dump") {
            if (!host.dump) fail("dump is not available");
            else
                for (const std::string& l : host.dump(a0)) eng::Log::Info(l);
        } else if (c.verb == "restart") {
            // Waits after a restart are about the new run: the old run's
            // lines go, the new boot's own lines are kept.
            lines.clear();
            std::string why = host.restart ? host.restart() : "restart is not available";
            if (!why.empty()) fail("restart failed: " + why);
        } else if (c.verb == "grant") {
            if (!(host.grantCoins && host.grantCoins(int64_t(num(a[1]))))) fail("coins cannot be granted now");
        } else if (c.verb == "set" && a0 == "env") {
            if (!(host.setEnvironment && host.setEnvironment(a[1]))) fail("the environment cannot be set now");
        } else if (c.verb == "set") {
            // The `env` form was taken by the branch above, so what is left is `set store KEY N`.
            if (!host.setStore) fail("the profile cannot be set now");
            else if (std::string why = host.setStore(a[1], int64_t(num(a[2]))); !why.empty()) fail(why);
        } else if (c.verb == "show") {
            if (!host.show) fail("windows cannot be opened now");
            else if (std::string why = host.show(a0); !why.empty()) fail(why);
        } else if (c.verb == "type") {
            if (!(host.typeText && host.typeText(a0))) fail("no text field has the focus");
        } else if (c.verb == "clock") {
            if (!(host.clockForward && host.clockForward(num(a[1])))) fail("the clock cannot be moved now");
        } else if (c.verb == "autopilot") {
            if (!(host.autopilot && host.autopilot(a0 == "on"))) fail("the autopilot is not available");
        }
        // Later commands build on the state left by earlier ones, so nothing more runs after a
        // failure. The break still leads through the removal of the sink.
        if (!failure.empty()) break;
    }
    eng::Log::RemoveSink(sink);
    return failure;
}
