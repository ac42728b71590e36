/*
 * Plays the game's sounds through a fixed set of audio sources, one slot each, with extra sources
 * made on demand for singleton sounds. Awake loads the clips and builds the slots; a play call
 * then picks a slot and ends in _Start, which gives the slot a new play id and returns a handle
 * carrying the same id. Stop and release calls go back through that handle, and comparing ids
 * tells whether the slot still holds the same sound. Fades run as routines on a slot, so _Start
 * and StopSound cancel a running fade first.
 */
#include "core/SoundController.h"

#include <algorithm>

#include "core/LocalStore.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/templates/assets.h"

eng::Handle<SoundController> SoundController::instance;

const eng::FieldTable& SoundController::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SoundController>()
                                             .Add("AudioListenerObject", &SoundController::AudioListenerObject)
                                             .Sound("sounds", &SoundController::sounds);
    return table;
}
PARKHAVEN_COMPONENT(SoundController);

// ---- handles ----

eng::AudioSource* SoundHandle::source() const {
    auto slot = _slot.lock();
    // Play ids start at 1, so 0 marks a handle that never held a sound. A slot reused since the
    // handle was made has a higher id: a handle with id 5 reads as empty once its slot has moved
    // on to 8.
    if (!slot || slot->playId != _playId || _playId == 0) return nullptr;
    return slot->source.Get();
}

bool SoundHandle::IsPlaying() const {
    eng::AudioSource* s = source();
    return s && s->isPlaying();
}

// ---- set-up ----

void SoundController::Awake() {
    instance = this;
    // Both switches are read before the slots exist, so MusicOn has no source to touch here and
    // only sets the flag and writes the value back.
    SoundEffectsOn(LocalStore::GetDataInt(SoundEffectsKey, 1) == 1);
    MusicOn(LocalStore::GetDataInt(MusicKey, 1) == 1);

    std::vector<std::string> names = sounds;
    if (names.empty())
        for (const std::string& file : eng::Assets::List("Sounds", ".wav")) {
            auto slash = file.find_last_of('/');
            std::string stem = file.substr(slash == std::string::npos ? 0 : slash + 1);
            // Cuts the four characters of ".wav": "Sounds/click.wav" becomes "click.wav", then
            // "click".
            names.push_back(stem.substr(0, stem.size() - 4));
        }
    for (const std::string& name : names)
        if (auto clip = eng::AudioClip::Load(name)) AddSound(clip);

    eng::GameObject* listener = _Listener();
    for (int i = 0; i < EffectSlots; ++i) {
        auto* src = listener->AddComponent<eng::AudioSource>();
        _effectSources[size_t(i)] = src;
        _effectSlots.push_back(_NewSlot(src, false));
    }
    for (int i = 0; i < MusicSlots; ++i) {
        auto* src = listener->AddComponent<eng::AudioSource>();
        _musicSources[size_t(i)] = src;
        _musicSlots.push_back(_NewSlot(src, false));
    }
    // With -1 as the last used slot, the first search starts at (-1 + 1) % n, which is slot 0.
    soundEffectSlotIndex = -1;
    musicSlotIndex = -1;
}

void SoundController::OnDestroy() {
    // The handle is emptied only if it still points here, so a newer service that has taken over
    // `instance` in its own Awake stays registered.
    if (instance.Get() == this) instance.Reset();
    // Slots on a listener object of the scene's go with the service.
    if (AudioListenerObject.Get() && AudioListenerObject.Get() != gameObject())
        for (auto* list : {&_effectSlots, &_musicSlots})
            for (auto& s : *list)
                if (eng::AudioSource* src = s->source.Get()) eng::GameObject::Destroy(src);
    // Owned singletons live on other objects; the ones on the listener go with it.
    for (auto& s : _singletons)
        if (!s->ownedByListener)
            if (eng::AudioSource* src = s->source.Get()) src->Stop();
}

eng::GameObject* SoundController::_Listener() const {
    eng::GameObject* go = AudioListenerObject.Get();
    return go ? go : gameObject();
}

std::shared_ptr<SoundController::Slot> SoundController::_NewSlot(eng::AudioSource* source, bool singleton) {
    auto slot = std::make_shared<Slot>();
    slot->source = source;
    slot->singleton = singleton;
    return slot;
}

void SoundController::AddSound(const std::shared_ptr<eng::AudioClip>& clip) {
    // emplace keeps the clip already stored under a name. GetAudioSource compares clip pointers,
    // so the clip behind a name must not change while sources hold it.
    if (clip && !clip->name().empty()) _soundsMap.emplace(clip->name(), clip);
}

std::shared_ptr<eng::AudioClip> SoundController::GetSoundByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    auto it = _soundsMap.find(name);
    return it == _soundsMap.end() ? nullptr : it->second;
}

// ---- playing ----

std::shared_ptr<SoundController::Slot> SoundController::_ChooseSlot(std::vector<std::shared_ptr<Slot>>& slots,
                                                                    int& index) {
    const int n = int(slots.size());
    auto pick = [&](auto&& accept) -> std::shared_ptr<Slot> {
        // Walks the ring once, starting after the slot used last and ending on that slot itself.
        // With 10 slots and index 9, k = 1 gives slot 0 and k = 10 gives slot 9 again. Going round
        // leaves a sound that has just ended on its slot for as long as possible, so its handle
        // stays valid longer.
        for (int k = 1; k <= n; ++k) {
            int i = (index + k) % n;
            if (accept(*slots[size_t(i)])) {
                index = i;
                return slots[size_t(i)];
            }
        }
        return nullptr;
    };
    auto playing = [](const Slot& s) {
        eng::AudioSource* src = s.source.Get();
        return src && src->isPlaying();
    };
    if (auto s = pick([&](const Slot& s) { return s.source && !playing(s) && !s.fading; })) return s;
    // A fading slot is taken even when its sound loops, since that sound is on its way out anyway.
    if (auto s = pick([](const Slot& s) { return s.source && s.fading; })) return s;
    // The oldest sound that does not loop.
    std::shared_ptr<Slot> oldest;
    int oldestIndex = -1;
    for (int i = 0; i < n; ++i) {
        const Slot& s = *slots[size_t(i)];
        eng::AudioSource* src = s.source.Get();
        if (!src || src->loop) continue;
        // Ids only rise, so the lowest one was started first. With a loop at id 4 and plain sounds
        // at 7 and 9, the loop is skipped and 7 is cut off.
        if (!oldest || s.playId < oldest->playId) {
            oldest = slots[size_t(i)];
            oldestIndex = i;
        }
    }
    if (oldest) index = oldestIndex;
    return oldest;
}

SoundHandle SoundController::_Start(const std::shared_ptr<Slot>& slot, const std::shared_ptr<eng::AudioClip>& clip,
                                    bool loop, float volume, float pitch) {
    eng::AudioSource* src = slot->source.Get();
    if (!src) return {};
    // The old fade has to end before the new volume is set, or its routine would go on lowering
    // the new sound and finally stop it.
    _CancelFade(*slot);
    src->Stop();
    src->clip = clip;
    src->loop = loop;
    src->volume = volume;
    src->pitch = pitch;
    src->Play();
    // The new id is what makes every earlier handle to this slot read as empty. It is given only
    // after the source is known to exist, so a failed start uses up no id.
    slot->playId = ++_nextPlayId;
    return SoundHandle(slot, slot->playId);
}

SoundHandle SoundController::PlaySound(const std::shared_ptr<eng::AudioClip>& clip, bool loop, float volume,
                                       bool isMusic, float pitch, bool) {
    if (!clip) return {};
    auto slot = isMusic ? _ChooseSlot(_musicSlots, musicSlotIndex) : _ChooseSlot(_effectSlots, soundEffectSlotIndex);
    if (!slot) return {};
    return _Start(slot, clip, loop, volume, pitch);
}

SoundHandle SoundController::PlaySoundEffect(const std::string& name, bool loop, float volume, float pitch,
                                             bool lowerMusics) {
    if (!isSoundEffectsOn || name.empty()) return {};
    return PlaySound(GetSoundByName(name), loop, volume, false, pitch, lowerMusics);
}

SoundHandle SoundController::PlayRandomSoundEffect(const std::string& str, bool loop, float volume) {
    if (str.empty()) return {};
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t comma = str.find(',', start);
        // Names are taken exactly as written, without trimming spaces. An empty part, as in
        // "a,,b", counts in the draw and plays nothing when it is picked.
        parts.push_back(str.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    const std::string& part = parts[size_t(eng::Random::Global().Range(0, int(parts.size())))];
    return PlaySoundEffect(part, loop, volume, 1.0f, false);
}

SoundHandle SoundController::PlayMusic(const std::shared_ptr<eng::AudioClip>& clip, bool loop, float volume) {
    return PlaySound(clip, loop, volume, true, 1.0f);
}

SoundHandle SoundController::PlaySingletonSound(const std::string& name, bool loop, float volume,
                                                eng::GameObject* owner) {
    auto clip = GetSoundByName(name);
    if (!clip) return {};
    eng::GameObject* host = owner ? owner : _Listener();
    auto* src = host->AddComponent<eng::AudioSource>();
    auto slot = _NewSlot(src, true);
    // Passing the listener itself as owner counts the same as passing none: Update then removes
    // the source once the sound has ended.
    slot->ownedByListener = host == _Listener();
    // Entries whose owner has taken the source away are dropped here, before the new one is added.
    std::erase_if(_singletons, [](auto& s) { return !s->source; });
    _singletons.push_back(slot);
    return _Start(slot, clip, loop, volume, 1.0f);
}

void SoundController::StopSound(const SoundHandle& handle) {
    if (eng::AudioSource* src = handle.source()) {
        // Without this the fade routine would keep running on a stopped source. The volume stays
        // where the fade left it, and _Start sets a new one on the next play.
        if (auto slot = handle._slot.lock()) _CancelFade(*slot);
        src->Stop();
    }
}

void SoundController::ReleaseSound(const SoundHandle& handle) {
    eng::AudioSource* src = handle.source();
    if (!src) return;
    // Stopping leaves the play id as it is, so the handle still leads to its slot below. A pooled
    // slot is only stopped, because its source has to stay for later sounds.
    StopSound(handle);
    auto slot = handle._slot.lock();
    if (slot && slot->singleton) {
        eng::GameObject::Destroy(src);
        std::erase(_singletons, slot);
    }
}

void SoundController::Update() {
    // Singleton sounds of the listener that have ended give their source back.
    for (auto it = _singletons.begin(); it != _singletons.end();) {
        Slot& s = **it;
        eng::AudioSource* src = s.source.Get();
        if (!src) {
            // erase returns the next entry, so the iterator moves on by itself only in the last
            // branch.
            it = _singletons.erase(it);
        } else if (s.ownedByListener && !src->isPlaying() && !s.fading) {
            eng::GameObject::Destroy(src);
            it = _singletons.erase(it);
        } else {
            ++it;
        }
    }
}

SoundHandle SoundController::GetAudioSource(const std::string& name) const {
    auto clip = GetSoundByName(name);
    if (!clip) return {};
    for (auto* list : {&_effectSlots, &_musicSlots, &_singletons})
        for (auto& s : *list) {
            eng::AudioSource* src = s->source.Get();
            // A slot keeps its clip and id after the sound has ended, so the handle returned may
            // belong to a silent source. Slots that never played (id 0) and singletons on other
            // objects are passed over.
            if (src && !s->fading && s->playId && src->clip == clip && (!s->singleton || s->ownedByListener))
                return SoundHandle(s, s->playId);
        }
    return {};
}

// ---- fading ----

void SoundController::_CancelFade(Slot& slot) {
    if (!slot.fading) return;
    StopRoutine(slot.fade);
    slot.fading = false;
}

void SoundController::_FadeOut(const std::shared_ptr<Slot>& slot) {
    // A second routine on the same slot would take the already lowered volume as its start and
    // restore the source to that.
    if (slot->fading) return;
    slot->fade = StartRoutine(_FadeRoutine(slot));
}

eng::Routine SoundController::_FadeRoutine(std::shared_ptr<Slot> slot) {
    eng::AudioSource* src = slot->source.Get();
    if (!src) co_return;
    slot->fading = true;
    // Kept on the slot: the music switch may change it while the fade runs.
    slot->fadeStartVolume = src->volume;
    while (true) {
        // Looked up again each frame, because the source may have been destroyed while the routine
        // was waiting.
        src = slot->source.Get();
        if (!src || src->volume <= 0.0f) {
            if (src) {
                src->Stop();
                // The start volume is put back only after the stop, so the restored level is not
                // heard.
                src->volume = slot->fadeStartVolume;
            }
            slot->fading = false;
            co_return;
        }
        // The step is a share of the start volume, not of the current one, so the fall is linear.
        // From 0.6 at 0.02 s a frame it drops 0.006 each time and reaches zero after about 100
        // frames, or 2 s. max keeps the last step from going below zero.
        src->volume = std::max(0.0f, src->volume - slot->fadeStartVolume * eng::Time::deltaTime() * 0.5f);
        co_await eng::NextFrame{};
    }
}

void SoundController::StopAllSounds() {
    for (auto* list : {&_effectSlots, &_musicSlots, &_singletons})
        for (auto& s : *list) {
            eng::AudioSource* src = s->source.Get();
            if (src && src->clip && src->isPlaying()) _FadeOut(s);
        }
    isBGMPlaying = false;
    isGameplayBGMPlaying = false;
}

bool SoundController::IsFading(const SoundHandle& handle) const {
    auto slot = handle._slot.lock();
    return slot && handle.source() && slot->fading;
}

size_t SoundController::FadingCount() const {
    size_t n = 0;
    // `fading` is a bool, so each fading slot adds 1 and the others 0.
    for (auto* list : {&_effectSlots, &_musicSlots, &_singletons})
        for (auto& s : *list) n += s->fading;
    return n;
}

// ---- looping tracks ----

SoundHandle SoundController::_PlayTrack(const char* clipName, float volume) {
    auto clip = GetSoundByName(clipName);
    if (!clip) return {};
    return PlayMusic(clip, true, volume);
}

void SoundController::PlayMenuBGMIfNotExists() {
    if (isBGMPlaying) return;
    // With music off the track still starts, at volume 0, so that MusicOn(true) can make it heard
    // without starting it again.
    _menuBGMSource = _PlayTrack("menu_bgm", isMusicOn ? 0.6f : 0.0f);
    // The flag follows the handle: if the clip is unknown or no slot is free it stays false, and
    // the next call tries again.
    isBGMPlaying = bool(_menuBGMSource);
}

void SoundController::StopMenuBGM() {
    // If the slot has since gone to another sound, the handle is empty and this stops nothing. The
    // flag is cleared either way, so the track can be started again.
    StopSound(_menuBGMSource);
    isBGMPlaying = false;
}

void SoundController::PlayGamePlayBGM() {
    if (isGameplayBGMPlaying) return;
    _gamePlayBGMSource = _PlayTrack("main_2", isMusicOn ? 0.5f : 0.0f);
    isGameplayBGMPlaying = bool(_gamePlayBGMSource);
}

void SoundController::StopGamePlayBGM() {
    StopSound(_gamePlayBGMSource);
    isGameplayBGMPlaying = false;
}

void SoundController::PlaySeaBGM() {
    if (isSeaBGMPlaying) return;
    _seaBGMSource = _PlayTrack("sea", isMusicOn ? 1.0f : 0.0f);
    isSeaBGMPlaying = bool(_seaBGMSource);
}

void SoundController::StopSeaBGM() {
    StopSound(_seaBGMSource);
    isSeaBGMPlaying = false;
}

void SoundController::PlayReverseSound() {
    if (isReversePlaying) return;
    _reverseSound = _PlayTrack("reverse", isSoundEffectsOn ? 1.0f : 0.0f);
    // Set even without the clip, so the gear does not ask again every frame.
    isReversePlaying = true;
}

void SoundController::StopReverseSound() {
    StopSound(_reverseSound);
    isReversePlaying = false;
}

// ---- switches ----

void SoundController::SoundEffectsOn(bool isOn) {
    // Checked by PlaySoundEffect when a sound starts; effects already playing run on.
    isSoundEffectsOn = isOn;
    LocalStore::SetData(SoundEffectsKey, isOn ? 1 : 0);
    if (LocalStore::instance) LocalStore::instance->storeData.isSoundEffectsOn = isOn;
}

void SoundController::MusicOn(bool isOn) {
    isMusicOn = isOn;
    for (auto& slot : _musicSlots)
        if (eng::AudioSource* src = slot->source.Get()) {
            // A fade in progress ends at the new level's start volume.
            if (slot->fading) slot->fadeStartVolume = isOn ? 0.5f : 0.0f;
            src->volume = isOn ? 0.5f : 0.0f;
        }
    LocalStore::SetData(MusicKey, isOn ? 1 : 0);
    if (LocalStore::instance) LocalStore::instance->storeData.isMusicOn = isOn;
}

void SoundController::Mute(bool isTrue) {
    // Both switches are stored, and what they were before is not remembered: Mute(false) turns
    // effects and music on even if the player had one of them off.
    SoundEffectsOn(!isTrue);
    MusicOn(!isTrue);
}
