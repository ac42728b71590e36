/*
 * Turns script commands into actions on the running game by filling a ScriptHost with callables.
 * The UI ones search the live objects by path, label text or sprite name and act through injected
 * input. A press also runs the frames it needs, while the plain key, pointer and text callables
 * leave stepping to the caller. Callables for the profile, coins and windows look up their
 * singleton at call time, since it may not exist yet. A refusal comes back as false, an empty
 * optional or a message, and an empty message means success.
 */
#include "script_host.h"

#include <cmath>
#include <climits>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "core/StoreData.h"
#include "ui/UIController.h"
#include "engine/core/datetime.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/texture.h"
#include "engine/render/presentation.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "screenshot_compare.h"
#include "vehicle/AutopilotCtrl.h"
#include "config/__Config.h"
#include "battle/play/BattleAutopilot.h"

namespace {
using namespace eng;

// First active object whose path from its root matches. Roots are tried in
// creation order, so the oldest window of a name wins.
GameObject* FindByPath(const std::string& path) {
    // For "A/B/C" the name to match is "A" and "B/C" goes to Transform::Find. Without a slash the
    // whole path is the name. A candidate that lacks the child, or whose child is inactive, does
    // not end the search; the next object of that name is tried.
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (GameObject* g : World::AllObjects()) {
        if (g->IsDestroying() || g->name != rootName || !g->activeInHierarchy()) continue;
        if (slash == std::string::npos) return g;
        // Roots and deep children: the first segment may name any object.
        if (Transform* t = g->transform()->Find(path.substr(slash + 1)))
            if (t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

// Accepts null, so callers can pass a failed lookup straight in.
bool Clickable(GameObject* g) {
    auto* b = g ? g->GetComponent<Selectable>() : nullptr;
    return b && b->isActiveAndEnabled() && b->interactable;
}

// Needs a non-null object; callers test it with Clickable first. Returns true once the click has
// been played, whatever the game did with it.
bool ClickAt(GameObject* g) {
    auto* rt = g->GetComponent<RectTransform>();
    if (!rt) return false;
    auto c = rt->GetWorldCorners();
    // Corners 0 and 2 are opposite, so their mean is the middle: (100, 50) and (300, 90) give
    // (200, 70). It is worked out before the first frame because a frame may move or destroy the
    // element; neither g nor rt is touched afterwards.
    glm::vec2 centre = (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
    Input::InjectMouseMove(centre);
    // Move, press and release each get a frame of their own, so the game sees three separate input
    // states in order. One press therefore advances the game by three frames.
    Engine::Step();
    Input::InjectMouseButton(0, true, centre);
    Engine::Step();
    Input::InjectMouseButton(0, false, centre);
    Engine::Step();
    return true;
}

// Gives the text as a player reads it: "<b>Play</b>" becomes "Play". A '>' outside a tag is kept,
// and after a '<' everything is dropped until the next '>'.
std::string Plain(const std::string& s) {
    // Labels may carry <b>, <color=...>, <size=...> markup.
    std::string out;
    bool inTag = false;
    for (char ch : s) {
        if (ch == '<') inTag = true;
        else if (ch == '>' && inTag) inTag = false;
        else if (!inTag) out += ch;
    }
    return out;
}

// The result holds raw pointers in World order. Use them before the next Engine::Step, which may
// destroy the objects.
std::vector<Text*> VisibleLabels() {
    std::vector<Text*> out;
    for (GameObject* g : World::AllObjects())
        if (!g->IsDestroying() && g->activeInHierarchy())
            if (auto* t = g->GetComponent<Text>(); t && t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

const std::map<std::string, KeyCode>& KeyNames() {
    // Built once, on first use. Lookups are case sensitive: "A" is a key name, "a" is not.
    static const std::map<std::string, KeyCode> names = [] {
        std::map<std::string, KeyCode> m{{"Up", KeyCode::UpArrow},      {"Down", KeyCode::DownArrow},
                                         {"Left", KeyCode::LeftArrow},  {"Right", KeyCode::RightArrow},
                                         {"Space", KeyCode::Space},     {"Escape", KeyCode::Escape},
                                         {"Return", KeyCode::Return},   {"Backspace", KeyCode::Backspace},
                                         {"Tab", KeyCode::Tab},         {"Shift", KeyCode::LeftShift},
                                         {"Ctrl", KeyCode::LeftControl}};
        for (char c = 'A'; c <= 'Z'; ++c) m[std::string(1, c)] = KeyFromChar(c);
        for (char c = '0'; c <= '9'; ++c) m[std::string(1, c)] = KeyFromChar(c);
        return m;
    }();
    return names;
}
// Writes a parent before its children, depth first. An inactive or dying object ends its branch,
// so nothing below it is listed. The path grows from the text the caller passed, so the path part
// of a line has the form that FindByPath takes.
void DumpTree(Transform* t, const std::string& path, std::vector<std::string>& out) {
    GameObject* g = t->gameObject();
    if (!g->activeInHierarchy() || g->IsDestroying()) return;
    std::string line = path;
    if (Clickable(g)) line += "  [button]";
    if (auto* text = g->GetComponent<Text>(); text && text->isActiveAndEnabled())
        line += "  \"" + Plain(text->text) + "\"";
    if (auto* img = g->GetComponent<Image>(); img && img->isActiveAndEnabled() && img->sprite)
        line += "  <" + img->sprite->name + ">";
    out.push_back(line);
    for (Transform* c : t->children()) DumpTree(c, path + "/" + c->gameObject()->name, out);
}

// Makes numbers comparable as text: 3.0 gives "3" and 0.25 gives "0.25". The bound keeps the cast
// within int64_t and below 2^53, where a double still holds whole numbers exactly. Other values,
// infinity and NaN included, go through %g with six significant digits, so 1234.5678 gives
// "1234.57".
std::string NumberText(double v) {
    if (std::floor(v) == v && std::abs(v) < 9e15) return std::to_string(int64_t(v));
    char out[32];
    std::snprintf(out, sizeof out, "%g", v);
    return out;
}

// Shared by calls of the autopilot callable, so a second "on" finds the running driver instead of
// creating another.
Handle<AutopilotCtrl> gAutopilot;
} // namespace

ScriptHost MakeGameScriptHost(const std::string& scriptDir) {
    ScriptHost h;
    h.step = [] { Engine::Step(); };
    h.unscaledNow = [] { return double(Time::unscaledTime()); };
    h.press = [](const std::string& path) {
        GameObject* g = FindByPath(path);
        return Clickable(g) && ClickAt(g);
    };
    // A matching label with no clickable parent, such as a heading with the same words as a
    // button, is passed over and the next match is tried. The first click ends the search, because
    // its frames can invalidate the remaining label pointers.
    h.pressLabel = [](const std::string& label) {
        for (Text* t : VisibleLabels()) {
            if (Plain(t->text) != label) continue;
            // The label's own object or the nearest parent that is a button.
            for (Transform* p = t->transform(); p; p = p->parent())
                if (Clickable(p->gameObject())) return ClickAt(p->gameObject());
        }
        return false;
    };
    // Same climb as pressLabel, but starting from an enabled Image whose sprite has exactly this
    // name.
    h.pressImage = [](const std::string& sprite) {
        for (GameObject* g : World::AllObjects()) {
            if (g->IsDestroying() || !g->activeInHierarchy()) continue;
            auto* img = g->GetComponent<Image>();
            if (!img || !img->isActiveAndEnabled() || !img->sprite || img->sprite->name != sprite) continue;
            for (Transform* p = g->transform(); p; p = p->parent())
                if (Clickable(p->gameObject())) return ClickAt(p->gameObject());
        }
        return false;
    };
    // The object's own Text wins over one found in its children. An empty optional means no object
    // or no Text, which differs from a label that is empty.
    h.labelAt = [](const std::string& path) -> std::optional<std::string> {
        GameObject* g = FindByPath(path);
        if (!g) return std::nullopt;
        auto* t = g->GetComponent<Text>();
        if (!t) t = g->GetComponentInChildren<Text>();
        if (!t) return std::nullopt;
        return Plain(t->text);
    };
    h.anyLabelShows = [](const std::string& text) {
        for (Text* t : VisibleLabels())
            if (Plain(t->text) == text) return true;
        return false;
    };
    h.isVisible = [](const std::string& path) { return FindByPath(path) != nullptr; };
    h.isKnownKey = [](const std::string& k) { return KeyNames().contains(k); };
    // at() throws std::out_of_range for an unknown name, so check it with isKnownKey first.
    h.key = [](const std::string& k, bool down) { Input::InjectKey(KeyNames().at(k), down); };
    h.pointer = [](float x, float y, bool down) {
        // Remembers the button between calls so that only a change sends a button event. The calls
        // down, down, up give one press, moves along the way and one release, which is what a drag
        // needs.
        static bool wasDown = false;
        glm::vec2 p{x, y};
        Input::InjectMouseMove(p);
        if (down != wasDown) Input::InjectMouseButton(0, down, p);
        wasDown = down;
    };
    h.pointAt = [](const std::string& path) -> std::optional<std::pair<float, float>> {
        GameObject* g = FindByPath(path);
        auto* rt = g ? g->GetComponent<RectTransform>() : nullptr;
        if (!rt) return std::nullopt;
        auto c = rt->GetWorldCorners();
        const glm::vec2 centre = (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
        return std::pair<float, float>{centre.x, centre.y};
    };
    h.timeScale = [](float s) { Time::SetTimeScale(s); };
    h.screenshot = [](const std::string& file) { return CaptureFrame(file); };
    // Reads through the JSON form, so the key is the JSON field name. Booleans become "1" or "0",
    // numbers go through NumberText, and arrays, objects and null come back as JSON text.
    h.storeValue = [](const std::string& key) -> std::optional<std::string> {
        if (!LocalStore::instance) return std::nullopt;
        const auto doc = LocalStore::instance->storeData.ToJson();
        auto it = doc.find(key);
        if (it == doc.end()) return std::nullopt;
        if (it->is_boolean()) return it->get<bool>() ? "1" : "0";
        if (it->is_number()) return NumberText(it->get<double>());
        if (it->is_string()) return it->get<std::string>();
        return it->dump();
    };
    h.prefValue = [](const std::string& key) -> std::optional<std::string> {
        if (!Prefs::HasKey(key)) return std::nullopt;
        // The store keeps a kind per key; the other kinds read as the default.
        if (int i = Prefs::GetInt(key, INT_MIN); i != INT_MIN || Prefs::GetInt(key, INT_MAX) != INT_MAX)
            return std::to_string(i);
        // NaN as the default plays the same part for floats; if it comes back, the key is read as
        // a string.
        if (float f = Prefs::GetFloat(key, NAN); !std::isnan(f)) return NumberText(f);
        return Prefs::GetString(key, "");
    };
    h.autopilot = [](bool on) {
        if (!on) {
            // Both drivers sit on one object, so destroying it removes them together.
            if (AutopilotCtrl* a = gAutopilot.Get()) GameObject::Destroy(a->gameObject());
            gAutopilot = {};
            return true;
        }
        if (!gAutopilot.Get()) {
            // One driver for every mode: the driving one idles in a battle and
            // the battle one outside it.
            gAutopilot = GameObject::Create("ScriptAutopilot")->AddComponent<AutopilotCtrl>();
            if (AutopilotCtrl* a = gAutopilot.Get()) a->gameObject()->AddComponent<BattleAutopilot>();
        }
        return gAutopilot.Get() != nullptr;
    };
    h.quitRequested = [] { return Engine::QuitRequested(); };
    h.grantCoins = [](int64_t coins) {
        SceneController* sc = SceneController::instance.Get();
        if (!sc || !LocalStore::instance) return false;
        // Added in 64 bits so the limit can be tested before narrowing: 2147483000 + 1000 is above
        // INT32_MAX and is refused, leaving the balance unchanged.
        const int64_t total = int64_t(LocalStore::instance->storeData.coinCount) + coins;
        if (total > INT32_MAX) return false;
        Log::Info("script test aid: granted " + std::to_string(coins) + " coins");
        sc->UpdateCoin(int(total));
        return true;
    };
    h.setStore = [](const std::string& key, int64_t value) -> std::string {
        SceneController* sc = SceneController::instance.Get();
        if (!sc || !LocalStore::instance) return "the profile cannot be set now";
        // The edit is made on a JSON copy, and the store is then rebuilt from it and saved. Only
        // existing whole-number fields are accepted, so a mistyped key cannot add a field and a
        // boolean or fraction cannot change kind.
        auto doc = LocalStore::instance->storeData.ToJson();
        auto it = doc.find(key);
        if (it == doc.end()) return "no store " + key;
        if (!it->is_number() || it->is_number_float()) return "store " + key + " is not a whole number";
        Log::Info("script test aid: set store " + key + " to " + std::to_string(value));
        if (key == "coinCount") {
            sc->UpdateCoin(int(value)); // also refreshes the coin counters
            return "";
        }
        *it = value;
        LocalStore::instance->storeData = StoreData::FromJson(doc);
        LocalStore::instance->SaveStoreData();
        return "";
    };
    h.show = [](const std::string& name) -> std::string {
        UIController* ui = UIController::instance.Get();
        if (!ui) return "windows cannot be opened now";
        // Names are matched exactly. A new window needs an entry here before a script can show it.
        static const std::vector<std::pair<std::string, std::function<void(UIController&)>>> openers = {
            {"OutOfEnergyWindow", [](UIController& u) { u.ShowOutOfEnergyWindow(); }},
            {"WatchAndEarnWindow", [](UIController& u) { u.ShowWatchAndEarnWindow(); }},
            {"DealPopupWindow", [](UIController& u) { u.ShowPopupDeal(); }},
            {"AdWindow", [](UIController& u) { u.ShowAdWindow(nullptr); }},
        };
        for (const auto& [n, open] : openers)
            if (n == name) {
                Log::Info("script test aid: show " + name);
                open(*ui);
                return "";
            }
        return "no opener for " + name;
    };
    h.setEnvironment = [](const std::string& name) {
        Log::Info("script test aid: environment " + name);
        return __Config::ApplyEnvironmentName(name);
    };
    // Text is injected only while some input field has focus; otherwise false tells the script
    // that nothing was typed.
    h.typeText = [](const std::string& text) {
        for (GameObject* g : World::AllObjects())
            if (InputField* field = g->GetComponent<InputField>(); field && field->isFocused()) {
                Input::InjectText(text);
                return true;
            }
        return false;
    };
    h.clockForward = [](double seconds) {
        // The clock keeps running from where the real one stood at the first
        // move, plus every move so far; it stays in force across a restart.
        struct Moved {
            DateTime anchor;
            std::chrono::steady_clock::time_point since;
            double offset = 0;
        };
        // Static because the override outlives this call and reads it on each clock query. The
        // anchor is taken before the override is installed, so it holds the real time.
        static std::optional<Moved> moved;
        if (!moved) {
            moved = Moved{DateTime::UtcNow(), std::chrono::steady_clock::now(), 0};
            DateTime::SetClockOverride([] {
                // Steady time keeps the moved clock independent of system clock changes. Move 60 s
                // at 12:00:00 and 30 s more ten seconds later: the clock then reads 12:00:00 + 10
                // + 90, which is 12:01:40.
                double run = std::chrono::duration<double>(std::chrono::steady_clock::now() - moved->since).count();
                return moved->anchor.AddSeconds(run + moved->offset);
            });
        }
        moved->offset += seconds;
        Log::Info("script test aid: clock forward " + NumberText(seconds) + " s");
        return true;
    };
    // scriptDir is captured by value, since the reference parameter may be gone when the script
    // runs.
    h.compareScreenshot = [scriptDir](const std::string& file, double tolerance) -> std::string {
        namespace fs = std::filesystem;
        if (Engine::GetBackend().IsHeadless()) return "expect screenshot needs a window (run under xvfb-run -a)";
        fs::path ref = fs::path(file).is_absolute() ? fs::path(file) : fs::path(scriptDir) / file;
        // The frame is kept beside the run (the working folder) for a look after a failure.
        fs::path actual = fs::path(ref.stem().string() + ".actual.png");
        if (!CaptureFrame(actual.string())) return "could not capture the frame";
        // Update mode replaces the reference with the new frame and reports success without
        // comparing. It needs the value to be exactly "1".
        if (const char* u = std::getenv("PARKHAVEN_UPDATE_SHOTS"); u && std::string(u) == "1") {
            std::error_code ec;
            fs::copy_file(actual, ref, fs::copy_options::overwrite_existing, ec);
            if (ec) return "could not write the reference '" + ref.string() + "': " + ec.message();
            Log::Info("screenshot reference written: " + ref.string());
            return "";
        }
        auto want = Texture::LoadPNG(ref.string());
        if (!want) return "no reference picture '" + ref.string() + "' (PARKHAVEN_UPDATE_SHOTS=1 writes it)";
        auto got = Texture::LoadPNG(actual.string());
        if (!got) return "could not read the captured frame";
        ShotComparison c = CompareShots(*want, *got);
        if (!c.comparable) return "screenshot " + file + ": " + c.error;
        char share[64];
        std::snprintf(share, sizeof share, "%.3f", c.differingShare);
        Log::Info("screenshot " + file + ": " + std::to_string(c.differingCells) + " of " + std::to_string(c.cells) +
                  " cells differ (" + share + ")");
        // A share equal to the tolerance passes. The test uses the unrounded share, so 0.0204
        // fails against 0.02 although the message shows 0.020.
        if (c.differingShare > tolerance)
            return "screenshot " + file + " differs in " + share + " of the picture (tolerance " +
                   NumberText(tolerance) + "); the frame is in " + fs::absolute(actual).string();
        return "";
    };
    // An empty root lists just the names of active top-level objects, as a start for a deeper
    // dump; a path lists that object's whole active subtree.
    h.dump = [](const std::string& root) {
        std::vector<std::string> out;
        if (root.empty()) {
            for (GameObject* g : World::AllObjects())
                if (!g->IsDestroying() && g->activeInHierarchy() && !g->transform()->parent()) out.push_back(g->name);
            return out;
        }
        if (GameObject* g = FindByPath(root)) DumpTree(g->transform(), root, out);
        else out.push_back("dump: nothing active at \"" + root + "\"");
        return out;
    };
    return h;
}
