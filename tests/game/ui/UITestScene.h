#pragma once
// A small UI root for window tests: the window manager with its layers and
// chrome, the menu panel with the back stack, and the UI root whose template
// fields point at probe windows written to a temporary data folder.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/MenuPanelCtrl.h"
#include "ui/UIController.h"
#include "ui/WindowController.h"

// A window that counts what the framework does to it.
class ProbeWindowCtrl : public ClosableWindowCtrl {
public:
    int setOptionsCount = 0;
    int closeCount = 0;
    int backButtonStackCount = 0;
    void SetOptions(ClosableWindowOptionsPtr o) override {
        ++setOptionsCount;
        ClosableWindowCtrl::SetOptions(std::move(o));
    }
    void Close() override {
        ++closeCount;
        ClosableWindowCtrl::Close();
    }
    void BackButtonStack() override {
        ++backButtonStackCount;
        ClosableWindowCtrl::BackButtonStack();
    }
    static const eng::FieldTable& Fields();
};

class UITestScene {
public:
    eng::GameObject* root = nullptr;
    WindowController* wc = nullptr;
    UIController* ui = nullptr;
    MenuPanelCtrl* menu = nullptr;
    std::map<std::string, eng::GameObject*> chrome;
    std::filesystem::path dataDir;

    // Every window template field of the UI root points at this probe.
    static constexpr const char* probe = "UI/ProbeWindow";
    static constexpr const char* probeVillage = "UI/ProbeVillage";

    UITestScene();
    ~UITestScene();

    // Writes a template file under the temporary data folder.
    void WriteTemplate(const std::string& path, const std::string& json);
    static void StepSeconds(float seconds);
    ProbeWindowCtrl* LastProbe() const;
};
