#pragma once
// The shop and engagement window tests: the progression fixture with the
// shipped window templates for the windows under test (every other window
// stays a probe), an analytics log to read usage events from, and a web
// opener that records the addresses instead of starting a browser.
#include <fstream>

#include "ProgressionFixture.h"
#include "config/__Config.h"
#include "core/AnalyticsController.h"
#include "engine/net/settings.h"
#include "engine/templates/assets.h"
#include "ui/CommonUIHelpers.h"
#include "ui/UIController.h"

class ShopWindowsTest : public ProgressionTest {
public:
    std::vector<std::string> opened; // web addresses opened

    void SetUp() override {
        ProgressionTest::SetUp();
        // The shipped templates underneath the probes.
        eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
        eng::Templates::ClearCache();
        UIController* ui = probe->ui;
        for (auto* field : {&ui->ShopWindow, &ui->DealWindow, &ui->DealPopupWindow, &ui->RemoveAdsWindow,
                            &ui->OutOfEnergyWindow, &ui->FuelRewardAdWindow, &ui->adWindow, &ui->WatchAndEarnWindow,
                            &ui->RateAppWindow, &ui->StarClickWindow, &ui->ShareAppWindow, &ui->SocialMediaWindow,
                            &ui->FeedbackWindow, &ui->ResourceExpenditureWindow})
        {
            std::string name = field->substr(field->rfind('/') + 1);
            if (name.rfind("Probe", 0) == 0) name = name.substr(5);
            *field = "UI/" + name;
        }
        ui->adWindow = "UI/AdWindow";
        CommonUI::SetWebOpener([this](const std::string& url) { opened.push_back(url); });
        _env = __Config::env;
        __Config::env = Data::ENVIRONMENT::PRODUCTION;
        eng::GameObject::Create("Analytics")->AddComponent<AnalyticsController>();
    }
    void TearDown() override {
        CommonUI::SetWebOpener(nullptr);
        eng::Settings::Reset();
        __Config::env = _env;
        ProgressionTest::TearDown();
    }

    // Usage events recorded so far, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        std::ifstream in(dir / AnalyticsController::FileName);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) names.push_back(nlohmann::json::parse(line)["event"].get<std::string>());
        return names;
    }
    bool Tracked(const std::string& name) const {
        for (const auto& e : Events())
            if (e == name) return true;
        return false;
    }
    template <class W>
    static bool Open() {
        W* w = W::instance.Get();
        return w && w->IsActive() && !w->IsClosing();
    }
    static eng::GameObject* Child(eng::GameObject* root, std::string_view path) {
        eng::Transform* t = root ? root->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }

private:
    Data::ENVIRONMENT _env = Data::ENVIRONMENT::PRODUCTION;
};
