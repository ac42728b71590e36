#pragma once
// The one sound service of the main scene (`instance`, set on Awake).
//
// It owns 10 effect slots and 3 music slots (audio sources on
// AudioListenerObject, its own object unless set), looks clips up by name,
// keeps four named looping tracks from starting twice, fades sources out and
// holds the player's two switches ("is_sound_effects_on", "is_music_on":
// 1/0, missing = on; also written to the profile record without saving).
//
// Slot choice, for a new effect (music the same on its slots): an idle slot
// first; else a slot whose sound is fading out (the fade is cancelled); else
// the slot with the oldest non-looping sound, which is cut off. A looping
// sound is never stolen: with every slot looping, nothing plays (none).
//
// Every play returns a SoundHandle. A handle reads as empty once its source
// is gone or its slot has been given to another sound, so stopping through
// an old handle never cuts off someone else's sound.
//
// Fades run on game time: the volume falls by start x dt x 0.5 per frame, so
// any fade lasts 2 s; then the source stops and gets its start volume back.
//
// PlaySingletonSound gives the sound a source of its own on `owner` (the
// listener object when none): the source goes with its owner. One without an
// owner is removed once it has stopped (looping ones: on StopSound or
// ReleaseSound). Main thread only.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/templates/fields.h"

class SoundController;

class SoundHandle {
public:
    SoundHandle() = default;
    // The source while it still holds this sound (it may have ended).
    eng::AudioSource* source() const;
    bool IsPlaying() const;
    explicit operator bool() const { return source() != nullptr; }

private:
    friend class SoundController;
    struct Slot;
    SoundHandle(std::shared_ptr<Slot> slot, uint64_t playId) : _slot(slot), _playId(playId) {}
    std::weak_ptr<Slot> _slot;
    uint64_t _playId = 0;
};

class SoundController : public eng::Component {
public:
    static eng::Handle<SoundController> instance;
    static constexpr int EffectSlots = 10;
    static constexpr int MusicSlots = 3;
    static constexpr const char* SoundEffectsKey = "is_sound_effects_on";
    static constexpr const char* MusicKey = "is_music_on";

    eng::Handle<eng::GameObject> AudioListenerObject;
    // Clip names; empty: every clip under "Sounds/" in the data folders.
    std::vector<std::string> sounds;
    bool isSoundEffectsOn = true;
    bool isMusicOn = true;
    int soundEffectSlotIndex = -1; // slot used last
    int musicSlotIndex = -1;
    bool isBGMPlaying = false;
    bool isGameplayBGMPlaying = false;
    bool isSeaBGMPlaying = false;
    bool isReversePlaying = false;

    // Effects switch off or an empty name: none. An unknown name plays
    // nothing. lowerMusics is accepted and changes nothing.
    SoundHandle PlaySoundEffect(const std::string& name, bool loop = false, float volume = 1.0f, float pitch = 1.0f,
                                bool lowerMusics = false);
    // One name of a comma-separated list, each equally likely.
    SoundHandle PlayRandomSoundEffect(const std::string& str, bool loop, float volume);
    // On a music slot, pitch 1, whatever the music switch.
    SoundHandle PlayMusic(const std::shared_ptr<eng::AudioClip>& clip, bool loop, float volume);
    SoundHandle PlaySound(const std::shared_ptr<eng::AudioClip>& clip, bool loop, float volume, bool isMusic,
                          float pitch = 1.0f, bool lowerMusics = false);
    // Whatever the effects switch.
    SoundHandle PlaySingletonSound(const std::string& name, bool loop, float volume, eng::GameObject* owner = nullptr);
    void StopSound(const SoundHandle& handle);
    // Stops it and, for a singleton sound, removes its source.
    void ReleaseSound(const SoundHandle& handle);
    // Fades out every playing source (slots and singleton sounds); the menu
    // and gameplay tracks count as stopped, the sea and reverse ones do not.
    void StopAllSounds();
    // A source not fading out that holds that name's clip.
    SoundHandle GetAudioSource(const std::string& name) const;
    std::shared_ptr<eng::AudioClip> GetSoundByName(const std::string& name) const;
    // Adds a clip under its own name (a later clip of the same name is ignored).
    void AddSound(const std::shared_ptr<eng::AudioClip>& clip);

    void PlayMenuBGMIfNotExists();
    void StopMenuBGM();
    void PlayGamePlayBGM();
    void StopGamePlayBGM();
    void PlaySeaBGM();
    void StopSeaBGM();
    void PlayReverseSound();
    void StopReverseSound();

    void SoundEffectsOn(bool isOn);
    void MusicOn(bool isOn);
    void Mute(bool isTrue);

    bool IsFading(const SoundHandle& handle) const;
    size_t FadingCount() const;
    const std::array<eng::Handle<eng::AudioSource>, EffectSlots>& soundEffectSourceSlots() const { return _effectSources; }
    const std::array<eng::Handle<eng::AudioSource>, MusicSlots>& musicSourceSlots() const { return _musicSources; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static const eng::FieldTable& Fields();

private:
    using Slot = SoundHandle::Slot;
    eng::GameObject* _Listener() const;
    std::shared_ptr<Slot> _NewSlot(eng::AudioSource* source, bool singleton);
    // nullptr when every slot holds a loop.
    std::shared_ptr<Slot> _ChooseSlot(std::vector<std::shared_ptr<Slot>>& slots, int& index);
    SoundHandle _Start(const std::shared_ptr<Slot>& slot, const std::shared_ptr<eng::AudioClip>& clip, bool loop,
                       float volume, float pitch);
    void _CancelFade(Slot& slot);
    void _FadeOut(const std::shared_ptr<Slot>& slot);
    eng::Routine _FadeRoutine(std::shared_ptr<Slot> slot);
    SoundHandle _PlayTrack(const char* clipName, float volume);

    std::array<eng::Handle<eng::AudioSource>, EffectSlots> _effectSources;
    std::array<eng::Handle<eng::AudioSource>, MusicSlots> _musicSources;
    std::vector<std::shared_ptr<Slot>> _effectSlots, _musicSlots, _singletons;
    std::map<std::string, std::shared_ptr<eng::AudioClip>, std::less<>> _soundsMap;
    uint64_t _nextPlayId = 0;
    SoundHandle _menuBGMSource, _gamePlayBGMSource, _seaBGMSource, _reverseSound;
};

struct SoundHandle::Slot {
    eng::Handle<eng::AudioSource> source;
    uint64_t playId = 0;        // the sound it holds now (0: none yet)
    bool singleton = false;
    bool ownedByListener = false; // singleton on the listener object
    bool fading = false;
    float fadeStartVolume = 0.0f;
    eng::RoutineHandle fade;
};
