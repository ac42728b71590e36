#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Engine log lines would drown the test report; failures print their own
    // text. PARKHAVEN_TEST_LOG=1 shows them when debugging.
    const char* show = std::getenv("PARKHAVEN_TEST_LOG");
    eng::Log::SetQuiet(!(show && *show == '1'));
    return RUN_ALL_TESTS();
}
