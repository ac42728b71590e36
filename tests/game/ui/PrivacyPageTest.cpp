// The privacy-policy button opens our own page out of the box; a deployment
// may point it elsewhere, but only at a web address.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/net/settings.h"
#include "engine/templates/assets.h"
#include "ui/CommonUIHelpers.h"

TEST(PrivacyPage, TheDefaultOpensTheShippedPageAndASettingOnlyAWebAddress) {
    eng::Engine::Init({});
    eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
    eng::Settings::Reset();
    std::vector<std::string> opened;
    // Records addresses instead of launching a browser. The lambda refers to a local vector, so it
    // has to be taken out again before the test returns.
    CommonUI::SetWebOpener([&](const std::string& url) { opened.push_back(url); });

    const auto page = std::filesystem::absolute(std::filesystem::path(PARKHAVEN_SOURCE_ASSETS) / "privacy.html");
    EXPECT_EQ(CommonUI::OpenWebAddress(CommonUI::privacyPolicySetting), "file://" + page.string());
    std::ifstream in(page);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("keeps everything on this computer"), std::string::npos);

    eng::Settings::Set(CommonUI::privacyPolicySetting, "https://example.org/privacy");
    EXPECT_EQ(CommonUI::OpenWebAddress(CommonUI::privacyPolicySetting), "https://example.org/privacy");
    // The same scheme as the default page, but coming from the setting, so it is refused with an
    // empty result.
    eng::Settings::Set(CommonUI::privacyPolicySetting, "file:///etc/passwd");
    EXPECT_EQ(CommonUI::OpenWebAddress(CommonUI::privacyPolicySetting), "") << "a setting never opens a local file";
    EXPECT_EQ(CommonUI::OpenWebAddress("rate_page_url"), "") << "other settings have no default";
    // Two of the four calls reached the opener, the default page and the https address. The
    // refused ones never got there.
    EXPECT_EQ(opened.size(), 2u);

    CommonUI::SetWebOpener(nullptr);
    eng::Settings::Reset();
    eng::Engine::Shutdown();
}
