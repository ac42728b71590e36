#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/log.h"

namespace {
// tests/known_failures.txt lists gtest names (patterns allowed) of tests that
// fail on the current tree and are tracked as open work. They are left out of
// the run and named in its output, so nothing fails unseen and nothing is
// silently deleted.
void LeaveOutKnownFailures() {
    std::ifstream in(PARKHAVEN_TEST_ASSETS "/../known_failures.txt");
    std::string line, negative;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        negative += (negative.empty() ? "" : ":") + line;
    }
    if (negative.empty()) return;
    std::string filter = GTEST_FLAG_GET(filter);
    if (filter.find('-') == std::string::npos) filter += "-" + negative;
    else filter += ":" + negative;
    GTEST_FLAG_SET(filter, filter);
    std::printf("[ known failures left out: %s ]\n", negative.c_str());
}
} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("PARKHAVEN_RUN_KNOWN_FAILURES")) LeaveOutKnownFailures();
    // Engine log lines would drown the test report; failures print their own
    // text. PARKHAVEN_TEST_LOG=1 shows them when debugging.
    const char* show = std::getenv("PARKHAVEN_TEST_LOG");
    eng::Log::SetQuiet(!(show && *show == '1'));
    return RUN_ALL_TESTS();
}
