#include "core/SoundController.h"
#include "engine/audio/audio.h"
#include "engine/templates/assets.h"
#include "ServicesFixture.h"

namespace {

std::shared_ptr<eng::AudioClip> Clip(const std::string& name, double seconds) {
    return eng::AudioClip::FromSamples(name, 8000, 1, std::vector<int16_t>(size_t(seconds * 8000), 0));
}

struct SoundTest : ServicesFixture {
    SoundController* sound = nullptr;

    void SetUp() override {
        ServicesFixture::SetUp();
        eng::Audio::SetBackend(eng::AudioBackend::Null);
        eng::Audio::ClearPlayLog();
        eng::Assets::SetRoot(dataDir.string()); // no Sounds/ folder: clips come from the test
        MakeStore();
    }
    void TearDown() override {
        ServicesFixture::TearDown();
        eng::Assets::SetRoot("");
    }
    SoundController* Make() {
        sound = Spawn<SoundController>("Sound");
        for (int i = 0; i < 12; ++i) sound->AddSound(Clip("long" + std::to_string(i), 30));
        sound->AddSound(Clip("short", 0.1));
        for (const char* n : {"menu_bgm", "main_2", "sea", "reverse", "engine_sound", "button_tap", "a", "b", "c"})
            sound->AddSound(Clip(n, 20));
        return sound;
    }
    int SlotOf(const SoundHandle& h) const {
        auto& slots = sound->soundEffectSourceSlots();
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].Get() == h.source()) return int(i);
        return -1;
    }
    static int Plays(const std::string& clip) {
        int n = 0;
        for (auto& p : eng::Audio::PlayLog()) n += p.clip == clip;
        return n;
    }
};

TEST_F(SoundTest, EleventhEffectReusesSlotZeroAndOldHandlesGoStale) {
    Make();
    std::vector<SoundHandle> handles;
    for (int i = 0; i < 11; ++i) handles.push_back(sound->PlaySoundEffect("long" + std::to_string(i)));
    for (int i = 1; i < 10; ++i) EXPECT_EQ(SlotOf(handles[size_t(i)]), i);
    EXPECT_EQ(SlotOf(handles[10]), 0);
    EXPECT_FALSE(handles[0]) << "the cut-off sound's handle reads as empty";
    EXPECT_TRUE(handles[10].IsPlaying());
    sound->StopSound(handles[0]); // stale: must not stop the new sound
    EXPECT_TRUE(handles[10].IsPlaying());
    EXPECT_EQ(handles[10].source()->clip->name(), "long10");
}

TEST_F(SoundTest, IdleSlotsComeFirstAndLoopsAreNeverStolen) {
    Make();
    std::vector<SoundHandle> loops;
    for (int i = 0; i < 9; ++i) loops.push_back(sound->PlaySoundEffect("long" + std::to_string(i), true));
    SoundHandle shortOne = sound->PlaySoundEffect("short"); // slot 9
    StepSeconds(0.3f);
    EXPECT_FALSE(shortOne.IsPlaying());
    SoundHandle next = sound->PlaySoundEffect("long9");
    EXPECT_EQ(SlotOf(next), 9) << "the idle slot, not the oldest loop";
    SoundHandle blocked = sound->PlaySoundEffect("long10");
    EXPECT_EQ(SlotOf(blocked), 9) << "the only slot without a loop";
    sound->StopSound(blocked);
    sound->PlaySoundEffect("long11", true); // now every slot loops
    SoundHandle none = sound->PlaySoundEffect("long1");
    EXPECT_FALSE(none) << "no loop is cut off";
    for (auto& l : loops) EXPECT_TRUE(l.IsPlaying());
}

TEST_F(SoundTest, FadeTakesTwoSecondsAndRestoresTheVolume) {
    Make();
    SoundHandle h = sound->PlaySoundEffect("long0", false, 0.6f);
    sound->StopAllSounds();
    EXPECT_TRUE(sound->IsFading(h));
    StepSeconds(1.0f);
    EXPECT_NEAR(h.source()->volume, 0.3f, 0.02f);
    EXPECT_TRUE(h.IsPlaying());
    StepSeconds(1.1f);
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_FLOAT_EQ(h.source()->volume, 0.6f);
    EXPECT_EQ(sound->FadingCount(), 0u);
}

TEST_F(SoundTest, SlotReusedWhileFadingCancelsTheOldFade) {
    Make();
    for (int i = 0; i < 10; ++i) sound->PlaySoundEffect("long" + std::to_string(i), false, 0.8f);
    sound->StopAllSounds();
    StepSeconds(0.5f);
    SoundHandle fresh = sound->PlaySoundEffect("long10", false, 0.9f);
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(sound->IsFading(fresh));
    StepSeconds(3.0f);
    EXPECT_TRUE(fresh.IsPlaying()) << "the old fade did not stop the new sound";
    EXPECT_FLOAT_EQ(fresh.source()->volume, 0.9f) << "nor reset its volume";
}

TEST_F(SoundTest, EffectsSwitchStopsOnlyEffects) {
    Make();
    sound->SoundEffectsOn(false);
    EXPECT_FALSE(sound->PlaySoundEffect("button_tap"));
    EXPECT_EQ(Plays("button_tap"), 0);
    EXPECT_TRUE(sound->PlaySingletonSound("engine_sound", true, 0.2f));
    EXPECT_TRUE(sound->PlayMusic(sound->GetSoundByName("main_2"), true, 0.5f));
    EXPECT_EQ(Plays("engine_sound"), 1);
    EXPECT_EQ(Plays("main_2"), 1);
    EXPECT_FALSE(sound->PlaySoundEffect("")) << "empty name";
    EXPECT_FALSE(sound->PlaySoundEffect("no_such_clip"));
}

TEST_F(SoundTest, LoopingTracksStartOnce) {
    Make();
    sound->PlayMenuBGMIfNotExists();
    sound->PlayMenuBGMIfNotExists();
    EXPECT_EQ(Plays("menu_bgm"), 1);
    EXPECT_TRUE(sound->isBGMPlaying);
    ASSERT_TRUE(sound->GetAudioSource("menu_bgm"));
    EXPECT_FLOAT_EQ(sound->GetAudioSource("menu_bgm").source()->volume, 0.6f);
    sound->StopAllSounds();
    EXPECT_FALSE(sound->GetAudioSource("menu_bgm")) << "a fading source is not found";
    sound->PlayMenuBGMIfNotExists();
    EXPECT_EQ(Plays("menu_bgm"), 2) << "starts again after StopAllSounds";

    sound->PlaySeaBGM();
    sound->StopAllSounds();
    sound->PlaySeaBGM();
    EXPECT_EQ(Plays("sea"), 1) << "the sea track still counts as playing";
    sound->StopSeaBGM();
    sound->PlaySeaBGM();
    EXPECT_EQ(Plays("sea"), 2);
}

TEST_F(SoundTest, MusicSwitchSetsEveryMusicSlot) {
    Make();
    sound->PlaySeaBGM();
    SoundHandle sea = sound->GetAudioSource("sea");
    EXPECT_FLOAT_EQ(sea.source()->volume, 1.0f);
    sound->MusicOn(true);
    EXPECT_FLOAT_EQ(sea.source()->volume, 0.5f);
    sound->MusicOn(false);
    EXPECT_FLOAT_EQ(sea.source()->volume, 0.0f);
    EXPECT_EQ(LocalStore::GetDataInt(SoundController::MusicKey, -1), 0);
    EXPECT_FALSE(store->storeData.isMusicOn);
    sound->PlayGamePlayBGM();
    EXPECT_FLOAT_EQ(sound->GetAudioSource("main_2").source()->volume, 0.0f) << "started silent";
    sound->Mute(false);
    EXPECT_TRUE(sound->isSoundEffectsOn);
    EXPECT_TRUE(sound->isMusicOn);
}

TEST_F(SoundTest, SwitchesAreOnForANewPlayerAndRememberedOtherwise) {
    Make();
    EXPECT_TRUE(sound->isSoundEffectsOn);
    EXPECT_TRUE(sound->isMusicOn);
    EXPECT_EQ(LocalStore::GetDataInt(SoundController::SoundEffectsKey, -1), 1);
    EXPECT_EQ(LocalStore::GetDataInt(SoundController::MusicKey, -1), 1);
    EXPECT_TRUE(store->storeData.isSoundEffectsOn);
    eng::GameObject::DestroyImmediate(sound->gameObject());
    LocalStore::SetData(SoundController::SoundEffectsKey, 0);
    Make();
    EXPECT_FALSE(sound->isSoundEffectsOn);
    EXPECT_TRUE(sound->isMusicOn);
}

TEST_F(SoundTest, SingletonSoundsGoWithTheirOwner) {
    Make();
    auto* vehicle = eng::GameObject::Create("Vehicle");
    SoundHandle engine = sound->PlaySingletonSound("engine_sound", true, 0.2f, vehicle);
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine.source()->gameObject(), vehicle);
    EXPECT_FLOAT_EQ(engine.source()->volume, 0.2f);
    eng::GameObject::Destroy(vehicle);
    StepFrames(1);
    EXPECT_FALSE(engine) << "released with the vehicle";

    // Without an owner a one-shot gives its source back when it ends.
    size_t before = sound->gameObject()->GetComponents<eng::AudioSource>().size();
    SoundHandle once = sound->PlaySingletonSound("short", false, 1.0f);
    EXPECT_EQ(sound->gameObject()->GetComponents<eng::AudioSource>().size(), before + 1);
    StepSeconds(0.3f);
    EXPECT_EQ(sound->gameObject()->GetComponents<eng::AudioSource>().size(), before);
    EXPECT_FALSE(once);
}

TEST_F(SoundTest, StopAllSoundsFadesSingletonSoundsToo) {
    Make();
    auto* vehicle = eng::GameObject::Create("Vehicle");
    SoundHandle engine = sound->PlaySingletonSound("engine_sound", true, 0.2f, vehicle);
    sound->StopAllSounds();
    EXPECT_TRUE(sound->IsFading(engine));
    StepSeconds(2.1f);
    EXPECT_FALSE(engine.IsPlaying());
    EXPECT_TRUE(engine) << "the source stays with its owner";
}

TEST_F(SoundTest, RandomEffectPicksEveryNameOfTheList) {
    Make();
    eng::Random::Global().Seed(7);
    for (int i = 0; i < 60; ++i) sound->PlayRandomSoundEffect("a,b,c", false, 1.0f);
    EXPECT_GT(Plays("a"), 5);
    EXPECT_GT(Plays("b"), 5);
    EXPECT_GT(Plays("c"), 5);
    EXPECT_FALSE(sound->PlayRandomSoundEffect("", false, 1.0f));
}

} // namespace

namespace {

// The generated sound set and the controller together: every name the game
// plays is a clip, and the menu music and button sound reach the device.
TEST_F(SoundTest, EveryNamedSoundOfTheGameIsAClip) {
    eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
    eng::AudioClip::ClearCache();
    sound = Spawn<SoundController>("Sound"); // `sounds` empty: every clip under Sounds/
    for (const char* name :
         {"menu_bgm", "main_2", "sea", "reverse", "engine_sound", "start_engine", "car_crash", "vehicle_alarm",
          "reach_destination", "brake_puff", "gear_change", "lift", "open", "close", "button_tap",
          "coin_collection_2", "win", "map_unlock", "hammering_and_sawing", "upgrade_complete", "coin",
          "crate_reward", "spin_tuk", "spin_win", "whistle", "upgrade", "cashbox_pickup", "aircraft",
          "letter_selected", "wrong", "streak"})
        EXPECT_NE(sound->GetSoundByName(name), nullptr) << name;

    sound->PlayMenuBGMIfNotExists();
    sound->PlaySoundEffect("button_tap");
    StepFrames(1);
    ASSERT_GE(eng::Audio::PlayLog().size(), 2u);
    EXPECT_EQ(Plays("menu_bgm"), 1);
    EXPECT_EQ(Plays("button_tap"), 1);
    for (auto& p : eng::Audio::PlayLog())
        if (p.clip == "menu_bgm") {
            EXPECT_TRUE(p.loop);
            EXPECT_FLOAT_EQ(p.volume, 0.6f);
        }
    eng::Assets::ClearOverlayRoots();
    eng::AudioClip::ClearCache();
}

} // namespace
