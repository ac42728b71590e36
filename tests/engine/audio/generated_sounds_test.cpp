// The build writes every sound the game names (tools/synth); these check
// that they are there and sound roughly like what they name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

using namespace eng;

namespace {

// The directory comes from the PARKHAVEN_GEN_ASSETS macro, which the build must define as a
// string. The result can be null when the file does not load, so each test asserts on it before
// using the clip.
std::shared_ptr<AudioClip> Generated(const std::string& name) {
    return AudioClip::LoadFile(std::string(PARKHAVEN_GEN_ASSETS) + "/Sounds/" + name + ".wav", name);
}

// Zero crossings per second: a rough brightness.
double CrossingRate(const std::vector<int16_t>& s, int rate) {
    // Counts sign changes between neighbouring samples, with zero taken as positive, and scales
    // the count by rate over length. A pure tone crosses twice per cycle, so 300 Hz gives about
    // 600. The list must not be empty, because its size is the divisor.
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return double(n) * rate / double(s.size());
}

// Root mean square over the samples from `from` up to but not including `to`. The divisor stays to
// - from even where the window runs past the end, so absent samples weigh as silence. `from` must
// not exceed `to`, as both are unsigned.
double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(std::max<size_t>(1, to - from)));
}

TEST(GeneratedSoundsTest, EveryNamedSoundExistsAndHasSound) {
    const char* names[] = {"start_engine", "engine_sound", "car_crash", "vehicle_alarm", "reach_destination",
                           "brake_puff", "gear_change", "reverse", "lift", "open", "close", "button_tap", "coin",
                           "coin_collection_2", "win", "map_unlock", "hammering_and_sawing", "upgrade_complete",
                           "upgrade", "crate_reward", "spin_tuk", "spin_win", "whistle", "cashbox_pickup", "aircraft",
                           "letter_selected", "wrong", "word_finished", "streak", "menu_bgm", "main_2", "sea"};
    for (const char* n : names) {
        auto clip = Generated(n);
        ASSERT_NE(clip, nullptr) << n << " was not generated";
        EXPECT_GT(clip->length(), 0.04f) << n;
        EXPECT_LT(clip->length(), 20.0f) << n;
        const auto& s = clip->Samples();
        ASSERT_FALSE(s.empty()) << n;
        // 300 is a little under 1% of the 16-bit full scale of 32768.
        EXPECT_GT(Rms(s, 0, s.size()), 300.0) << n << " is audible";
        int peak = 0;
        // Widening to int first lets -32768 become 32768, which int16_t cannot hold.
        for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
        EXPECT_LT(peak, 32767) << n << " does not clip";
    }
}

TEST(GeneratedSoundsTest, LoopsAreSeamlessAndMusicIsLongEnough) {
    struct Loop {
        const char* name;
        float minSeconds, maxSeconds;
    };
    const Loop loops[] = {{"engine_sound", 0.5f, 4}, {"reverse", 0.5f, 4}, {"menu_bgm", 8, 20}, {"main_2", 8, 20}, {"sea", 8, 20}};
    for (const Loop& l : loops) {
        auto clip = Generated(l.name);
        ASSERT_NE(clip, nullptr) << l.name;
        EXPECT_GE(clip->length(), l.minSeconds) << l.name;
        EXPECT_LE(clip->length(), l.maxSeconds) << l.name;
        const auto& s = clip->Samples();
        // The jump from the last sample to the first is no bigger than the
        // ones inside the clip.
        std::vector<int> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        int seam = std::abs(s.front() - s.back());
        // The limit is the 99.9th percentile of the sorted steps: with 10000 steps it is index
        // 9990, so the nine largest are left out and one stray jump cannot excuse a bad seam. The
        // floor of 64 keeps very smooth clips from failing over a tiny difference.
        EXPECT_LE(seam, std::max(64, steps[steps.size() * 999 / 1000])) << l.name << " clicks where it wraps";
    }
}

TEST(GeneratedSoundsTest, SoundsHaveTheCharacterOfWhatTheyName) {
    auto engine = Generated("engine_sound");
    auto coin = Generated("coin");
    auto crash = Generated("car_crash");
    auto brake = Generated("brake_puff");
    ASSERT_TRUE(engine && coin && crash && brake);
    EXPECT_LT(CrossingRate(engine->Samples(), engine->frequency()), 600) << "the engine hums low";
    EXPECT_GT(CrossingRate(coin->Samples(), coin->frequency()), 3000) << "a coin chimes bright";
    EXPECT_GT(CrossingRate(brake->Samples(), brake->frequency()), 3000) << "air brakes hiss";
    const auto& c = crash->Samples();
    const size_t rate = size_t(crash->frequency());
    // Compares the first 0.2 s with the stretch from 1.0 s to 1.5 s.
    EXPECT_GT(Rms(c, 0, rate / 5), 4 * Rms(c, rate, rate * 3 / 2)) << "a crash hits hard and dies away";
    // The low thump: much of the first 0.1 s is below 200 Hz (slowly varying).
    double low = 0, all = 0, smooth = 0;
    for (size_t i = 0; i < rate / 10; ++i) {
        // The cutoff is about 0.03 * rate / (2 * pi): at 44100 samples a second that is 210 Hz,
        // and another rate shifts it.
        smooth += 0.03 * (c[i] - smooth); // one-pole low pass around 200 Hz
        low += smooth * smooth;
        all += double(c[i]) * c[i];
    }
    // Both sums are energies over the same samples, so the ratio does not depend on how loud the
    // clip is.
    EXPECT_GT(low / all, 0.1) << "with a low thump";
}

} // namespace
