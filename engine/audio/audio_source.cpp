/*
 * Connects the two audio components to the Audio system, which does the playing and keeps the
 * playback state in each source. Enabling registers a component and disabling unregisters it;
 * Play, Stop, Pause and UnPause only pass the request on. The Fields tables name what templates
 * may set.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"

namespace eng {

void AudioSource::OnEnable() {
    // With playOnAwake set, Register runs here and again inside Play, so it has to accept a source
    // it already holds.
    Audio::Register(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Audio::Unregister(this); }

void AudioSource::Play() {
    // A source without a clip returns before the active check, so it logs nothing even when
    // disabled.
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + name() + "' cannot play while disabled");
        return;
    }
    Audio::Register(this); // during a template build OnEnable may not have run yet
    Audio::Start(*this);
}

void AudioSource::Stop() { Audio::Halt(*this); }
void AudioSource::Pause() { Audio::SetVoicePaused(*this, true); }
void AudioSource::UnPause() { Audio::SetVoicePaused(*this, false); }

const FieldTable& AudioSource::Fields() {
    static const FieldTable t = FieldsOf<AudioSource>()
                                    .Add("clip", &AudioSource::clip)
                                    .Add("loop", &AudioSource::loop)
                                    .Add("playOnAwake", &AudioSource::playOnAwake)
                                    .Add("mute", &AudioSource::mute)
                                    .Add("volume", &AudioSource::volume).Range(0, 1)
                                    .Add("pitch", &AudioSource::pitch).Range(-3, 3)
                                    .Add("spatialBlend", &AudioSource::spatialBlend).Range(0, 1)
                                    .Add("minDistance", &AudioSource::minDistance).Range(0, 1e5)
                                    .Add("maxDistance", &AudioSource::maxDistance).Range(0, 1e5);
    return t;
}
PARKHAVEN_COMPONENT(eng::AudioSource);

void AudioListener::OnEnable() { Audio::RegisterListener(this); }
void AudioListener::OnDisable() { Audio::UnregisterListener(this); }

const FieldTable& AudioListener::Fields() {
    // The listener has no settings of its own, so its table adds no fields.
    static const FieldTable t = FieldsOf<AudioListener>();
    return t;
}
PARKHAVEN_COMPONENT(eng::AudioListener);

} // namespace eng
