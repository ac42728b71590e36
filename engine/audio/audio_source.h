#pragma once
// A sound on an object: one clip at a time, started with Play() and stopped
// with Stop(), by hand or at the clip's end when not looping. Any number of
// sources may sit on one object (added at run time too); each is released
// with its owner. Disabling a source (or its object) stops it.
//
// The fields are read by the audio system every frame (Phase::LateUpdate), so
// a fade is just writing `volume` each frame. Time is real time: playback goes
// on while the game is paused by time scale 0. Changing `clip` while playing
// stops the old one.
//
// spatialBlend 0 (the default) plays flat, whatever the listener's place; 1
// places the sound at the object for the AudioListener, fading between
// minDistance and maxDistance (metres).
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"

namespace eng {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false; // plays each time it is enabled
    bool mute = false;
    float volume = 1.0f;      // 0..1; values outside are held to it when played
    float pitch = 1.0f;       // playback rate; 2 plays an octave up and twice as fast
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    // From the start. Without a clip, or while inactive, nothing plays.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return _playing && !_paused; }
    // Seconds into the clip.
    float time() const { return float(_position); }

    void OnEnable() override;
    void OnDisable() override;

    static const FieldTable& Fields();

private:
    friend class Audio;
    bool _playing = false;
    bool _paused = false;
    double _position = 0.0;
    uint32_t _voice = 0;                    // the device's handle, 0 for none
    std::shared_ptr<AudioClip> _playingClip; // what the voice holds
    bool _registered = false;
};

} // namespace eng
