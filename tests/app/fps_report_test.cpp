// The frame-rate figures of --report-fps, and its option on the command line.
#include <gtest/gtest.h>

#include "../../app/fps_report.h"
#include "../../app/options.h"

TEST(FpsReport, MedianAndSlowFramesFromFrameTimes) {
    // Inputs are seconds per frame and results are frames per second, so the slow end comes from
    // the longest times: 0.04, 0.01, 0.02 has the middle time 0.02, giving 50, and the longest
    // 0.04, giving 25. The even case averages the times before inverting: 1 / 0.015 = 66.7, not
    // the 75 that averaging the rates would give.
    const struct {
        const char* name;
        std::vector<double> seconds;
        double median, p5;
    } cases[] = {
        {"no frames", {}, 0.0, 0.0},
        {"one frame", {0.02}, 50.0, 50.0},
        {"even count: the middle two", {0.01, 0.02}, 1.0 / 0.015, 50.0},
        // 19 fast frames and one slow one: the slow end is the slowest 5 %.
        {"one hitch in twenty",
         {0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01,
          0.01, 0.05},
         100.0, 20.0},
        {"order does not matter", {0.04, 0.01, 0.02}, 50.0, 25.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FpsFigures f = FpsFromFrameTimes(c.seconds);
        EXPECT_EQ(f.frames, int64_t(c.seconds.size()));
        EXPECT_NEAR(f.median, c.median, 1e-6);
        EXPECT_NEAR(f.percentile5, c.p5, 1e-6);
    }
}

TEST(FpsReport, OptionTakesAFrameCount) {
    ParseResult ok = ParseAppOptions({"--report-fps", "600", "--quiet"});
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    EXPECT_EQ(ok.options.reportFps, 600);
    EXPECT_TRUE(ok.options.quiet);
    // A negative count, a word and an empty value must each be refused, as must the option without
    // a value.
    for (const char* bad : {"-1", "many", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseAppOptions({"--report-fps", bad}).error.empty());
    }
    EXPECT_FALSE(ParseAppOptions({"--report-fps"}).error.empty());
}
