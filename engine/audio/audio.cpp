/*
 * Keeps the list of registered sources, starts and stops their voices on one shared device, and
 * advances their playback clocks each frame. A source registers first, Start gives it a voice, and
 * Run then moves its position and sends its current settings to the device until it ends or is
 * halted. The play state lives in the source itself, so position, looping and ending are worked
 * out here in the same way for either device.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

namespace {
constexpr size_t kPlayLogSize = 1024;
// Plain flag, never destroyed: clips cached in statics may die after the
// audio state at exit.
bool gAudioAlive = false;

struct AudioState {
    AudioBackend backend = AudioBackend::Auto;
    std::unique_ptr<AudioDevice> device;
    std::vector<AudioSource*> sources; // enabled sources, in registration order
    std::vector<AudioListener*> listeners;
    std::vector<AudioPlay> log;
    float master = 1.0f;
    bool paused = false;
    AudioState() { gAudioAlive = true; }
    // The flag drops before the device goes, so a ForgetClip call from then on returns without
    // touching this state.
    ~AudioState() {
        gAudioAlive = false;
        device.reset();
    }
};
AudioState& S() {
    static AudioState s;
    return s;
}

// Opens the device on first need. If OpenAL yields none, the null device is stored in its place,
// so opening is not tried again until SetBackend clears it.
AudioDevice& Device() {
    auto& s = S();
    if (s.device) return *s.device;
    bool wantOpenAL = s.backend == AudioBackend::OpenAL ||
                      (s.backend == AudioBackend::Auto && !Engine::Config().headless);
    if (wantOpenAL) {
        s.device = MakeOpenALDevice();
        if (!s.device) Log::Warning("No audio device; playing silently");
    }
    if (!s.device) s.device = MakeNullAudioDevice();
    return *s.device;
}

// Used both for the device and for the clock in Run, so the two advance at the same rate. The
// lower bound keeps the position moving forward even for a pitch of zero or less.
float DevicePitch(const AudioSource& src) { return std::clamp(src.pitch, 0.01f, 8.0f); }

// Muting only sets the gain to zero, so the source keeps its place in the clip. spatialBlend acts
// as a switch at 0.5, not as a mix.
VoiceParams ParamsOf(const AudioSource& src) {
    VoiceParams p;
    p.gain = src.mute ? 0.0f : std::clamp(src.volume, 0.0f, 1.0f) * S().master;
    p.pitch = DevicePitch(src);
    p.loop = src.loop;
    p.spatial = src.spatialBlend >= 0.5f;
    if (p.spatial) p.position = src.transform()->position();
    p.minDistance = src.minDistance;
    p.maxDistance = src.maxDistance;
    return p;
}

// The listener registered first is the one used; without any, the ear sits at the origin looking
// along +z.
void UpdateListener() {
    glm::vec3 pos(0.0f), fwd(0, 0, 1), up(0, 1, 0);
    if (!S().listeners.empty()) {
        AudioListener* l = S().listeners.front();
        pos = l->transform()->position();
        fwd = l->transform()->forward();
        up = l->transform()->up();
    }
    Device().SetListener(pos, fwd, up);
}
} // namespace

Audio& Audio::Get() {
    static Audio a;
    return a;
}

void Audio::SetBackend(AudioBackend backend) {
    auto& s = S();
    for (AudioSource* src : s.sources) Halt(*src);
    s.device.reset();
    s.backend = backend;
}

bool Audio::HasOutput() { return Device().HasOutput(); }
std::string Audio::DeviceName() { return Device().Name(); }

float Audio::masterVolume() { return S().master; }
void Audio::SetMasterVolume(float v) { S().master = std::clamp(v, 0.0f, 1.0f); }
bool Audio::paused() { return S().paused; }
// Sources paused on their own are passed over, so lifting the global pause does not wake them.
// SetVoicePaused is the counterpart: during a global pause it only records the flag, which is then
// honoured here.
void Audio::SetPaused(bool p) {
    auto& s = S();
    if (s.paused == p) return;
    s.paused = p;
    for (AudioSource* src : s.sources)
        if (src->_playing && !src->_paused) Device().SetPaused(src->_voice, p);
}

const std::vector<AudioPlay>& Audio::PlayLog() { return S().log; }
void Audio::ClearPlayLog() { S().log.clear(); }

int Audio::PlayingCount() {
    int n = 0;
    for (AudioSource* src : S().sources) n += src->isPlaying();
    return n;
}

void Audio::Register(AudioSource* src) {
    auto& s = S();
    if (src->_registered) return;
    src->_registered = true;
    s.sources.push_back(src);
    Audio& a = Get();
    if (!Engine::HasSystem(&a)) Engine::AddSystem(Phase::LateUpdate, &a);
}

void Audio::Unregister(AudioSource* src) {
    if (!src->_registered) return;
    Halt(*src);
    if (src->_voice) {
        if (S().device) S().device->DestroyVoice(src->_voice);
        src->_voice = 0;
    }
    src->_registered = false;
    std::erase(S().sources, src);
}

void Audio::RegisterListener(AudioListener* l) {
    if (std::find(S().listeners.begin(), S().listeners.end(), l) == S().listeners.end()) S().listeners.push_back(l);
}
void Audio::UnregisterListener(AudioListener* l) { std::erase(S().listeners, l); }

// The source must have a clip, as it is dereferenced without a check. Starting a source that
// already plays begins again from zero on the same voice.
void Audio::Start(AudioSource& src) {
    auto& s = S();
    AudioDevice& d = Device();
    if (!src._voice) src._voice = d.CreateVoice();
    src._playingClip = src.clip;
    src._playing = true;
    src._paused = false;
    src._position = 0.0;
    d.Start(src._voice, *src.clip, ParamsOf(src));
    // A source started during a global pause must be held at once, or it would sound while its
    // clock stands still.
    if (s.paused) d.SetPaused(src._voice, true);
    if (s.log.size() >= kPlayLogSize) s.log.erase(s.log.begin());
    s.log.push_back({src.clip->name(), src.gameObject()->name, src.volume, src.pitch, src.loop, Time::frameCount()});
}

void Audio::Halt(AudioSource& src) {
    if (src._playing && src._voice && S().device) S().device->Stop(src._voice);
    src._playing = false;
    src._paused = false;
    src._position = 0.0;
    src._playingClip.reset();
}

void Audio::SetVoicePaused(AudioSource& src, bool paused) {
    if (!src._playing || src._paused == paused) return;
    src._paused = paused;
    if (src._voice && !S().paused) Device().SetPaused(src._voice, paused);
}

// Asks for the existing device instead of calling Device(), so a dying clip never opens one.
void Audio::ForgetClip(const AudioClip* clip) {
    if (gAudioAlive && S().device) S().device->ForgetClip(clip);
}

// Time is unscaled, so sound keeps its pace when game time is slowed. A 2 second clip at pitch 2
// gains 2 seconds of position per real second and ends after 1. Halt leaves the source list alone,
// so calling it inside the loop is fine.
void Audio::Run(Phase phase) {
    if (phase != Phase::LateUpdate) return;
    auto& s = S();
    if (s.sources.empty()) return;
    AudioDevice& d = Device();
    UpdateListener();
    const double dt = s.paused ? 0.0 : Time::unscaledDeltaTime();
    for (AudioSource* src : s.sources) {
        if (!src->_playing) continue;
        if (src->clip != src->_playingClip) { // swapped while playing
            Halt(*src);
            continue;
        }
        if (!src->_paused) src->_position += dt * DevicePitch(*src);
        const double length = src->_playingClip->length();
        // Wraps the position and keeps the remainder: 2.1 in a 2 second clip becomes 0.1. The
        // length check avoids fmod by zero, which gives NaN.
        if (src->loop && length > 0) src->_position = std::fmod(src->_position, length);
        // Whichever comes first ends the source, the clock here or the device reporting that the
        // voice has stopped.
        bool ended = !src->loop && (src->_position >= length || !d.IsPlaying(src->_voice));
        if (ended) {
            Halt(*src);
            continue;
        }
        d.Update(src->_voice, ParamsOf(*src));
    }
}

} // namespace eng
