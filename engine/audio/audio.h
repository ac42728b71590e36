#pragma once
// The audio system: the device (OpenAL Soft, or a null device) and every
// enabled AudioSource, updated once a frame in Phase::LateUpdate after the
// cameras have moved.
//
// The null device is used in headless runs and whenever no device opens; the
// game never fails for lack of sound. It plays nothing but keeps the same
// state: a non-looping source stops after clip length / pitch of real time.
// Every Play() is recorded in the play log so tests can check which clips
// were started (the last 1024 are kept).
//
// The device opens on first use and stays open for the process; SetBackend
// closes it (stopping every source) and picks what opens next. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace eng {

class AudioClip;
class AudioListener;
class AudioSource;

enum class AudioBackend {
    Auto,   // null when headless, else OpenAL, else null
    Null,
    OpenAL, // falls back to null when no device opens
};

struct AudioPlay {
    std::string clip;
    std::string object; // the source's object name
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    int64_t frame = 0;  // Time::frameCount() when started
};

class Audio : public System {
public:
    static Audio& Get();

    static void SetBackend(AudioBackend backend);
    // True when sound really goes out (opens the device if needed).
    static bool HasOutput();
    static std::string DeviceName();

    // Scales every source (0..1); paused stops progress everywhere.
    static float masterVolume();
    static void SetMasterVolume(float volume);
    static bool paused();
    static void SetPaused(bool paused);

    static const std::vector<AudioPlay>& PlayLog();
    static void ClearPlayLog();
    // Sources currently playing.
    static int PlayingCount();

    void Run(Phase phase) override;

    // Source side.
    static void Register(AudioSource* s);
    static void Unregister(AudioSource* s);
    static void Start(AudioSource& s);
    static void Halt(AudioSource& s); // stops and frees the voice
    static void SetVoicePaused(AudioSource& s, bool paused);
    static void RegisterListener(AudioListener* l);
    static void UnregisterListener(AudioListener* l);
    // A clip going away drops its device buffer.
    static void ForgetClip(const AudioClip* clip);

private:
    Audio() = default;
};

} // namespace eng
