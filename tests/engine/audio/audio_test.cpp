/*
 * Checks sound clips, the sources that play them, the log of starts and the output device. A
 * fixture writes short tones into a temporary data folder and makes it the asset root before the
 * engine starts. Time moves only by stepping the engine, so ends and positions of clips are
 * checked after a counted number of steps. Most tests run on the null device; the last switches to
 * OpenAL with a silent driver and then switches back.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"

using namespace eng;

namespace {

// A sine wave with a peak of 8000, about a quarter of the 16-bit range. The length is seconds
// times rate, so 0.5 s at 8000 gives 4000 samples.
std::vector<int16_t> Tone(double seconds, int rate = 8000, double hz = 440) {
    std::vector<int16_t> s(size_t(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(8000 * std::sin(6.2831853 * hz * double(i) / rate));
    return s;
}

// A data folder of our own with Sounds/ in it.
struct AudioFixture : testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's folders.
        dir = std::filesystem::temp_directory_path() / ("parkhaven_audio_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Sounds");
        Assets::SetRoot(dir.string());
        Assets::ClearOverlayRoots();
        // Clips are kept by name, so one loaded by an earlier test would otherwise be returned
        // instead of the file written here.
        AudioClip::ClearCache();
        Audio::ClearPlayLog();
        Engine::Init({});
    }
    void TearDown() override {
        Engine::Shutdown();
        AudioClip::ClearCache();
        // The folder goes last, after the engine has shut down and the cached clips are dropped.
        std::filesystem::remove_all(dir);
    }
    // Writes the same tone to every channel. The ASSERT leaves only this helper, so the calling
    // test carries on after a failed open.
    void WriteSound(const std::string& file, int format, double seconds, int channels = 1) {
        SF_INFO info{};
        info.samplerate = 8000;
        info.channels = channels;
        info.format = format;
        std::string path = (dir / "Sounds" / file).string();
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
        std::vector<int16_t> mono = Tone(seconds), frames;
        for (int16_t v : mono)
            for (int c = 0; c < channels; ++c) frames.push_back(v);
        // This call counts frames, not single samples: one second of stereo is 8000 frames but
        // 16000 values in the buffer.
        sf_writef_short(f, frames.data(), sf_count_t(mono.size()));
        sf_close(f);
    }
    // Counts 64 steps to the second and rounds to the nearest step: 0.3 s is 19.2, so 19 steps,
    // and 0.25 s is 16.
    static void StepSeconds(double s) {
        for (int i = 0; i < int(s * 64 + 0.5); ++i) Engine::Step();
    }
    static AudioSource* Source(const std::string& name, std::shared_ptr<AudioClip> clip) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
};

TEST_F(AudioFixture, ClipsLoadByNameFromWavOrOgg) {
    WriteSound("beep.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.5);
    WriteSound("wave.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1.0, 2);
    auto beep = AudioClip::Load("beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->name(), "beep");
    EXPECT_NEAR(beep->length(), 0.5f, 1e-3f);
    EXPECT_EQ(beep->frequency(), 8000);
    EXPECT_EQ(beep->channels(), 1);
    // Compares pointers, so the second load must return the very same clip.
    EXPECT_EQ(AudioClip::Load("beep"), beep) << "one clip per name";
    EXPECT_EQ(beep->Samples().size(), 4000u);

    auto ogg = AudioClip::Load("wave");
    ASSERT_NE(ogg, nullptr);
    EXPECT_NEAR(ogg->length(), 1.0f, 0.01f);
    EXPECT_EQ(ogg->channels(), 2);
    // Samples are counted over both channels, about 16000 for this clip. The lower bound leaves
    // room for a lossy format that may not return the exact length.
    EXPECT_GT(ogg->Samples().size(), 15000u);

    EXPECT_TRUE(AudioClip::Exists("wave"));
    EXPECT_FALSE(AudioClip::Exists("missing"));
    EXPECT_EQ(AudioClip::Load("missing"), nullptr);
    // The path leads to a sound that does exist, so the null result comes from refusing the name,
    // not from a failed search.
    EXPECT_EQ(AudioClip::Load("../Sounds/beep"), nullptr) << "names stay inside the data folders";
    std::filesystem::create_directories(dir / "Sounds");
    {
        std::FILE* junk = std::fopen((dir / "Sounds" / "junk.wav").c_str(), "wb");
        std::fputs("not a sound", junk);
        std::fclose(junk);
    }
    EXPECT_EQ(AudioClip::Load("junk"), nullptr) << "an unreadable file is no clip";
}

TEST_F(AudioFixture, TheNullDeviceKeepsPlayStateAndEndsClipsOnTime) {
    EXPECT_FALSE(Audio::HasOutput()) << "headless runs use the null device";
    auto clip = AudioClip::FromSamples("blip", 8000, 1, Tone(0.5));
    auto* once = Source("Once", clip);
    auto* looped = Source("Looped", clip);
    looped->loop = true;
    auto* fast = Source("Fast", clip);
    fast->pitch = 2.0f;
    for (auto* s : {once, looped, fast}) s->Play();
    EXPECT_TRUE(once->isPlaying());
    StepSeconds(0.3);
    EXPECT_FALSE(fast->isPlaying()) << "double speed ends after 0.25 s";
    EXPECT_TRUE(once->isPlaying());
    EXPECT_NEAR(once->time(), 0.3f, 0.02f);
    // 16 more steps make 35 in all, 0.547 s, which is past the clip's 0.5 s.
    StepSeconds(0.25);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying()) << "a loop goes on";
    // The position wraps at the end of the clip, so after 0.547 s it is near 0.047.
    EXPECT_LT(looped->time(), 0.5f);
    looped->Stop();
    EXPECT_FALSE(looped->isPlaying());
    EXPECT_EQ(Audio::PlayingCount(), 0);

    // Game time stopped (a pause screen) does not stop the sound's clock.
    Time::SetTimeScale(0);
    once->Play();
    StepSeconds(0.6);
    EXPECT_FALSE(once->isPlaying());
    // The time scale is shared by everything, so it is put back before the test ends.
    Time::SetTimeScale(1);
}

TEST_F(AudioFixture, ThePlayLogRecordsEveryStart) {
    auto clip = AudioClip::FromSamples("car_crash", 8000, 1, Tone(0.2));
    auto* s = Source("Vehicle", clip);
    s->volume = 0.5f;
    s->Play();
    // Changed after the first start, to show that a log entry keeps the values of its own moment:
    // the first still reads as not looping below.
    s->pitch = 0.75f;
    s->loop = true;
    s->Play();
    Source("Empty", nullptr)->Play();
    ASSERT_EQ(Audio::PlayLog().size(), 2u) << "a source without a clip plays nothing";
    const AudioPlay& first = Audio::PlayLog()[0];
    EXPECT_EQ(first.clip, "car_crash");
    EXPECT_EQ(first.object, "Vehicle");
    EXPECT_EQ(first.volume, 0.5f);
    EXPECT_FALSE(first.loop);
    EXPECT_EQ(Audio::PlayLog()[1].pitch, 0.75f);
    EXPECT_TRUE(Audio::PlayLog()[1].loop);
    Audio::ClearPlayLog();
    EXPECT_TRUE(Audio::PlayLog().empty());
}

TEST_F(AudioFixture, SourcesStopWhenDisabledAndGoWithTheirOwner) {
    auto clip = AudioClip::FromSamples("hum", 8000, 1, Tone(1.0));
    auto* owner = GameObject::Create("Listener");
    std::vector<AudioSource*> slots;
    for (int i = 0; i < 10; ++i) { // sources added at run time
        auto* s = owner->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->Play();
        slots.push_back(s);
    }
    EXPECT_EQ(Audio::PlayingCount(), 10);
    // Disabling stops the sound outright rather than pausing it.
    slots[0]->SetEnabled(false);
    EXPECT_FALSE(slots[0]->isPlaying());
    slots[0]->SetEnabled(true);
    EXPECT_FALSE(slots[0]->isPlaying()) << "re-enabling does not resume";
    slots[1]->Play();
    owner->SetActive(false);
    EXPECT_EQ(Audio::PlayingCount(), 0);
    slots[2]->Play();
    EXPECT_FALSE(slots[2]->isPlaying()) << "an inactive source cannot play";
    owner->SetActive(true);
    // Gives the owner a sounding source again, so the count of 0 after its destruction shows that
    // it was released.
    slots[3]->Play();
    GameObject::Destroy(owner);
    // The count is read only after a step, by which time the destruction has been carried out.
    Engine::Step();
    EXPECT_EQ(Audio::PlayingCount(), 0) << "released with their owner";

    auto* one = Source("PlayOnAwake", nullptr);
    // Switched off first because playOnAwake acts when the source becomes enabled. The clip and
    // the flag must both be in place by then.
    one->SetEnabled(false);
    one->clip = clip;
    one->playOnAwake = true;
    one->SetEnabled(true);
    EXPECT_TRUE(one->isPlaying());
}

TEST_F(AudioFixture, PauseHoldsThePositionAndSwappingTheClipStops) {
    auto clip = AudioClip::FromSamples("music", 8000, 1, Tone(1.0));
    auto* s = Source("Music", clip);
    s->Play();
    StepSeconds(0.25);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    float at = s->time();
    StepSeconds(0.5);
    // An exact comparison, since a paused position must not drift at all.
    EXPECT_EQ(s->time(), at);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    StepSeconds(0.25);
    // 16 steps add 0.25 s; the bound of 0.2 allows some slack. The position is then about 0.5 of a
    // 1 s clip, so it has not run out.
    EXPECT_GT(s->time(), at + 0.2f);

    Audio::SetPaused(true);
    at = s->time();
    StepSeconds(0.25);
    EXPECT_EQ(s->time(), at) << "the global pause holds everything";
    Audio::SetPaused(false);

    // The clip is a plain field, so the swap is noticed at the next step.
    s->clip = AudioClip::FromSamples("other", 8000, 1, Tone(1.0));
    Engine::Step();
    EXPECT_FALSE(s->isPlaying()) << "a new clip needs a new Play";
}

TEST_F(AudioFixture, TemplatesNameTheirClips) {
    WriteSound("engine_sound.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.5);
    std::vector<std::string> errors;
    GameObject* car = Templates::InstantiateJson(
        Json::parse(R"({"name": "Car", "components": [{"type": "AudioSource", "clip": "engine_sound", "loop": true, "volume": 0.2}]})"),
        "test:Car", nullptr, &errors);
    ASSERT_NE(car, nullptr) << (errors.empty() ? "" : errors[0]);
    auto* s = car->GetComponent<AudioSource>();
    ASSERT_NE(s->clip, nullptr);
    EXPECT_EQ(s->clip->name(), "engine_sound");
    EXPECT_TRUE(s->loop);
    EXPECT_EQ(s->volume, 0.2f);
    EXPECT_FALSE(s->isPlaying()) << "template sources wait for Play unless playOnAwake";

    errors.clear();
    // An unknown clip fails the whole object: the result is null and the error names the clip,
    // rather than giving a silent source.
    EXPECT_EQ(Templates::InstantiateJson(
                  Json::parse(R"({"name": "Bad", "components": [{"type": "AudioSource", "clip": "no_such_sound"}]})"),
                  "test:Bad", nullptr, &errors),
              nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("no_such_sound"), std::string::npos) << errors[0];
}

TEST_F(AudioFixture, TheOpenALDevicePlaysAndStopsSources) {
    // OpenAL Soft's own silent backend: the real device code with no speakers.
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    // OpenAL Soft reads the driver setting when it starts up, so the variable has to be set before
    // the backend is chosen.
    Audio::SetBackend(AudioBackend::OpenAL);
    ASSERT_TRUE(Audio::HasOutput()) << "OpenAL Soft should open its null backend";
    auto clip = AudioClip::FromSamples("tone", 8000, 1, Tone(0.3));
    auto* s = Source("Speaker", clip);
    // Uses the mono clip because OpenAL places only mono sounds in space.
    auto* spatial = Source("Spatial", clip);
    spatial->spatialBlend = 1;
    spatial->transform()->localPosition = {3, 0, 0};
    s->Play();
    spatial->Play();
    // Both values are out of range and set while playing, so they reach the device with the next
    // step.
    s->pitch = 0; // held above zero for the device
    s->volume = 3; // held to 1
    Engine::Step();
    EXPECT_TRUE(s->isPlaying());
    // Longer than the 0.3 s clip, so the spatial source at normal pitch has finished while the
    // slowed one has hardly moved.
    StepSeconds(0.5);
    EXPECT_FALSE(spatial->isPlaying()) << "ended";
    EXPECT_TRUE(s->isPlaying()) << "nearly stopped pitch plays on";
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    GameObject::Destroy(s->gameObject());
    Engine::Step();
    Audio::SetBackend(AudioBackend::Auto);
    ::unsetenv("ALSOFT_DRIVERS");
    // With the automatic choice back in place, a headless run has no output again, as the other
    // tests expect.
    EXPECT_FALSE(Audio::HasOutput());
}

} // namespace
