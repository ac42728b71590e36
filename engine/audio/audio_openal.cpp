// The OpenAL Soft device and the null device.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_map>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"

namespace eng {

namespace {

class NullDevice : public AudioDevice {
public:
    bool HasOutput() const override { return false; }
    std::string Name() const override { return "null"; }
    // Counts up before returning, so the first voice is 1 and 0 keeps its meaning of no voice.
    uint32_t CreateVoice() override { return ++_next; }
    void DestroyVoice(uint32_t) override {}
    void Start(uint32_t, AudioClip&, const VoiceParams&) override {}
    void Stop(uint32_t) override {}
    void SetPaused(uint32_t, bool) override {}
    void Update(uint32_t, const VoiceParams&) override {}
    bool IsPlaying(uint32_t) override { return true; } // the system times clips itself
    void SetListener(const glm::vec3&, const glm::vec3&, const glm::vec3&) override {}
    void ForgetClip(const AudioClip*) override {}

private:
    uint32_t _next = 0;
};

// A voice handle is the OpenAL source name itself, and the voice methods skip 0, which CreateVoice
// gives when no source is left. Each clip gets one buffer, made at its first Start and shared by
// the voices playing it, until ForgetClip or Close deletes it.
class OpenALDevice : public AudioDevice {
public:
    bool Open() {
        _device = alcOpenDevice(nullptr);
        if (!_device) return false;
        _context = alcCreateContext(_device, nullptr);
        if (!_context || !alcMakeContextCurrent(_context)) {
            Close();
            return false;
        }
        // alcGetString can return null, which must not reach std::string.
        const ALCchar* name = alcGetString(_device, ALC_DEVICE_SPECIFIER);
        _name = name ? name : "OpenAL";
        // With the default rolloff, gain is minDistance / distance, the distance being clamped to
        // the min..max range. For 1 and 500, a source 4 m away plays at 0.25, and beyond 500 m it
        // stays at 0.002 rather than going silent.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        return true;
    }

    ~OpenALDevice() override { Close(); }

    bool HasOutput() const override { return true; }
    std::string Name() const override { return _name; }

    uint32_t CreateVoice() override {
        // Clears any older error, so the check below sees only what alGenSources did.
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0; // out of sources: that one stays silent
        return s;
    }

    void DestroyVoice(uint32_t voice) override {
        if (!voice) return;
        alSourceStop(voice);
        alSourcei(voice, AL_BUFFER, 0);
        alDeleteSources(1, &voice);
    }

    void Start(uint32_t voice, AudioClip& clip, const VoiceParams& p) override {
        if (!voice) return;
        ALuint buffer = BufferFor(clip);
        // OpenAL refuses a new AL_BUFFER on a source that is playing or paused, so the stop comes
        // first. The parameters are set before play so that the first samples already have the
        // right gain and place.
        alSourceStop(voice);
        alSourcei(voice, AL_BUFFER, ALint(buffer));
        Update(voice, p);
        alSourceRewind(voice);
        // With no buffer the rewound source stays in its initial state, and IsPlaying then reports
        // false.
        if (buffer) alSourcePlay(voice);
    }

    void Stop(uint32_t voice) override {
        if (!voice) return;
        alSourceStop(voice);
        // Detaching matters because OpenAL will not delete a buffer that a source still holds, and
        // ForgetClip may want to.
        alSourcei(voice, AL_BUFFER, 0);
    }

    void SetPaused(uint32_t voice, bool paused) override {
        if (!voice) return;
        ALint state = 0;
        alGetSourcei(voice, AL_SOURCE_STATE, &state);
        // The state is checked because alSourcePlay resumes a paused source but would restart one
        // that has ended.
        if (paused && state == AL_PLAYING) alSourcePause(voice);
        if (!paused && state == AL_PAUSED) alSourcePlay(voice);
    }

    void Update(uint32_t voice, const VoiceParams& p) override {
        if (!voice) return;
        alSourcef(voice, AL_GAIN, p.gain);
        alSourcef(voice, AL_PITCH, p.pitch);
        alSourcei(voice, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        if (p.spatial) {
            alSourcei(voice, AL_SOURCE_RELATIVE, AL_FALSE);
            alSource3f(voice, AL_POSITION, -p.position.x, p.position.y, p.position.z); // see SetListener
            // The floor keeps a minDistance of 0 from becoming a zero reference distance. Below,
            // the maximum is never less than minDistance: 10 and 5 give 10.
            alSourcef(voice, AL_REFERENCE_DISTANCE, std::max(0.01f, p.minDistance));
            alSourcef(voice, AL_MAX_DISTANCE, std::max(p.minDistance, p.maxDistance));
        } else {
            // Position zero relative to the listener means distance zero, so a flat sound has no
            // direction or falloff wherever the listener goes.
            alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(voice, AL_POSITION, 0, 0, 0);
        }
    }

    bool IsPlaying(uint32_t voice) override {
        if (!voice) return false;
        ALint state = 0;
        alGetSourcei(voice, AL_SOURCE_STATE, &state);
        // Paused counts as playing, so that a paused clip is not taken for one that has run out.
        return state == AL_PLAYING || state == AL_PAUSED;
    }

    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override {
        // OpenAL is right-handed and we are left-handed: mirror X.
        alListener3f(AL_POSITION, -position.x, position.y, position.z);
        // Forward comes first, then up, both mirrored like the positions in Update. A source at x
        // = 3 goes to -3, which is on the right for OpenAL when facing +Z with +Y up.
        ALfloat orientation[6] = {-forward.x, forward.y, forward.z, -up.x, up.y, up.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }

    void ForgetClip(const AudioClip* clip) override {
        auto it = _buffers.find(clip);
        if (it == _buffers.end()) return;
        alDeleteBuffers(1, &it->second);
        _buffers.erase(it);
    }

private:
    // Returns 0 for a clip with no samples or one the device refuses. Neither result is stored, so
    // the next Start tries again.
    ALuint BufferFor(AudioClip& clip) {
        if (auto it = _buffers.find(&clip); it != _buffers.end()) return it->second;
        const auto& samples = clip.Samples();
        if (samples.empty()) return 0;
        alGetError();
        ALuint b = 0;
        alGenBuffers(1, &b);
        alBufferData(b, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     ALsizei(samples.size() * sizeof(int16_t)), clip.frequency());
        if (alGetError() != AL_NO_ERROR) {
            Log::Warning("Sound '" + clip.name() + "': the device refused its samples");
            alDeleteBuffers(1, &b);
            return 0;
        }
        _buffers[&clip] = b;
        return b;
    }

    // Order matters: buffers need the current context, a context must be released before it is
    // destroyed, and the device closes last. Cleared pointers make a second call harmless, as when
    // the destructor follows a failed Open.
    void Close() {
        for (auto& [clip, b] : _buffers) alDeleteBuffers(1, &b);
        _buffers.clear();
        if (_context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(_context);
            _context = nullptr;
        }
        if (_device) {
            alcCloseDevice(_device);
            _device = nullptr;
        }
    }

    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    std::string _name;
    std::unordered_map<const AudioClip*, ALuint> _buffers; // lookups only
};

} // namespace

std::unique_ptr<AudioDevice> MakeNullAudioDevice() { return std::make_unique<NullDevice>(); }

std::unique_ptr<AudioDevice> MakeOpenALDevice() {
    auto d = std::make_unique<OpenALDevice>();
    if (!d->Open()) return nullptr;
    return d;
}

} // namespace eng
