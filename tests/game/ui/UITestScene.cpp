/*
 * Builds the small UI tree the window tests run on and tears it down again. The constructor makes
 * a private temp folder, starts the engine on it, creates the layers and chrome by hand, wires
 * them into the two controllers, then walks the UI root's field table to write probe templates.
 * That walk has to come after the UI root exists, since the template paths are read from its
 * fields. The destructor stops the engine before the folder goes.
 */
#include "UITestScene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <unistd.h>

#include "ui/VillageWindowCtrl.h"

const eng::FieldTable& ProbeWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ProbeWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(ProbeWindowCtrl);

namespace {
struct PlainContext : eng::FieldContext {
    void Fail(std::string_view what) override { ADD_FAILURE() << what; }
    eng::GameObject* ResolvePath(std::string_view) override { return nullptr; }
    std::optional<std::string> PathOf(const eng::GameObject*) override { return std::nullopt; }
    eng::Object* CopyOf(const eng::Object*) override { return nullptr; }
};

std::filesystem::path NewTempDir() {
    static std::atomic<int> counter{0};
    // The process id separates test processes running side by side; the counter separates scenes
    // within one process.
    auto dir = std::filesystem::temp_directory_path() /
               ("parkhaven_ui_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir;
}
} // namespace

UITestScene::UITestScene() {
    dataDir = NewTempDir();
    eng::EngineConfig config;
    config.assetsDir = dataDir.string();
    config.dataDir = dataDir.string();
    eng::Engine::Init(config);
    eng::Assets::SetRoot(dataDir.string());
    eng::Templates::ClearCache();
    WriteTemplate(probe, R"({"name": "ProbeWindow", "components": [{"type": "ProbeWindowCtrl"}]})");
    WriteTemplate(probeVillage,
                  R"({"name": "Village", "components": [{"type": "ProbeWindowCtrl"}, {"type": "VillageWindowCtrl"}]})");
    eng::GameObject::BeginConstruction();
    root = eng::GameObject::Create("UIRoot");
    auto child = [this](const char* name) {
        eng::GameObject* go = eng::GameObject::Create(name, root->transform());
        chrome[name] = go;
        return go;
    };
    eng::GameObject* overlay = child("Overlay");
    eng::GameObject* popup = child("PopupOverlay");
    eng::GameObject* bg = child("BG");
    eng::GameObject* menuObj = child("MenuPanel");
    menu = menuObj->AddComponent<MenuPanelCtrl>();
    wc = root->AddComponent<WindowController>();
    wc->Overlay = overlay;
    wc->PopupOverlay = popup;
    wc->MenuButton = child("MenuButton");
    wc->CoinResourcePanel = child("CoinResourcePanel");
    wc->XPResourcePanel = child("XPResourcePanel");
    wc->BonusResourcePanel = child("BonusResourcePanel");
    wc->KeyResourcePanel = child("KeyResourcePanel");
    wc->DiamondResourcePanel = child("DiamondResourcePanel");
    wc->MenuFillerPanel = child("MenuFillerPanel");
    wc->BackButton = child("BackButton");
    wc->MenuPanel = menu;
    ui = root->AddComponent<UIController>();
    ui->BG = bg;
    eng::GameObject::EndConstruction();
    // A probe at every window template path of the UI root, named after the
    // field, so a test can tell which template an operation opened.
    {
        PlainContext ctx;
        for (const eng::Field& f : UIController::Fields().fields()) {
            if (f.names != eng::NameKind::Template || f.typeName != "string") continue;
            if (f.name.find("Window") == std::string::npos && f.name != "adWindow") continue;
            // Here write turns the field's current value into JSON, so the path is whatever the UI
            // root holds by default. The village template gets the village component beside the
            // probe one, so a cast to either type works on it.
            const std::string path = f.write(ui, ctx).get<std::string>();
            const std::string extra = f.name == "VillageWindow" ? R"(, {"type": "VillageWindowCtrl"})" : "";
            WriteTemplate(path, R"({"name": ")" + f.name + R"(", "components": [{"type": "ProbeWindowCtrl"})" +
                                    extra + "]}");
        }
    }


}

UITestScene::~UITestScene() {
    eng::Engine::Shutdown();
    std::error_code ec;
    // The error_code overload reports a failed delete through ec instead of throwing, which would
    // end the process from a destructor.
    std::filesystem::remove_all(dataDir, ec);
}

void UITestScene::WriteTemplate(const std::string& path, const std::string& json) {
    // For example, "UI/ProbeWindow" becomes dataDir/UI/ProbeWindow.json, which is why the parent
    // folder is created first.
    auto file = dataDir / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
    // The temporary stream above has already closed and flushed the file; clearing the cache lets
    // a path written twice be read anew.
    eng::Templates::ClearCache();
}

void UITestScene::StepSeconds(float seconds) {
    // Rounds to the nearest frame at 64 per second: 0.25 gives 16.5, cut to 16 frames.
    const int frames = int(seconds * 64.0f + 0.5f);
    for (int i = 0; i < frames; ++i) eng::Engine::Step();
}

// Null when the last shown window is not a probe.
ProbeWindowCtrl* UITestScene::LastProbe() const { return dynamic_cast<ProbeWindowCtrl*>(wc->lastShownWindow()); }
