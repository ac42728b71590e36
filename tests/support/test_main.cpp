#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Engine log lines would drown the test report; failures print their own text.
    eng::Log::SetQuiet(true);
    return RUN_ALL_TESTS();
}
