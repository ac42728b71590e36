#pragma once
// Internal to engine/audio: what the audio system needs from a device. A
// voice plays one clip; the system owns all playback state and tells the
// device what to do.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class AudioClip;

struct VoiceParams {
    float gain = 1.0f;  // already scaled and held to 0..1
    float pitch = 1.0f; // > 0
    bool loop = false;
    bool spatial = false;
    glm::vec3 position{0.0f};
    float minDistance = 1.0f, maxDistance = 500.0f;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual bool HasOutput() const = 0;
    virtual std::string Name() const = 0;
    virtual uint32_t CreateVoice() = 0; // 0 when none is free
    virtual void DestroyVoice(uint32_t voice) = 0;
    virtual void Start(uint32_t voice, AudioClip& clip, const VoiceParams& p) = 0;
    virtual void Stop(uint32_t voice) = 0; // also lets go of the clip
    virtual void SetPaused(uint32_t voice, bool paused) = 0;
    virtual void Update(uint32_t voice, const VoiceParams& p) = 0;
    // False once a non-looping clip has run out.
    virtual bool IsPlaying(uint32_t voice) = 0;
    virtual void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) = 0;
    virtual void ForgetClip(const AudioClip* clip) = 0;
};

// Plays nothing; every voice is a number.
std::unique_ptr<AudioDevice> MakeNullAudioDevice();
// nullptr when no OpenAL device opens.
std::unique_ptr<AudioDevice> MakeOpenALDevice();

} // namespace eng
