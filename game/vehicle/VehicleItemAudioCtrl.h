#pragma once
// VehicleItemAudioCtrl: the vehicle's own sound, beside VehicleItemBaseCtrl
// on the vehicle template. It loops the engine clip on the object's audio
// source with a pitch that follows the engine revolutions, plays the crash
// source on hard impacts and offers a gear-shift sound. The vehicle's gear
// routine dips this engine source's volume during shifts.
//
// Callbacks: Start takes the vehicle and the engine source, adds the
// gear-shift source and starts the engine loop (in a scene whose name holds
// "Garage" it stays silent and switches itself off); Update sets the pitch;
// collisions (physics dispatch after a fixed step) may start the crash sound.
// Units: impact speeds in metres per second.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/physics/physics_listener.h"
#include "engine/templates/fields.h"

namespace eng {
class AudioSource;
}
class VehicleItemBaseCtrl;

class VehicleItemAudioCtrl : public eng::Component, public eng::PhysicsListener {
public:
    std::shared_ptr<eng::AudioClip> EngineSound; // looping engine clip
    eng::Handle<eng::AudioSource> gearSource;    // created at Start
    std::shared_ptr<eng::AudioClip> gearShiftClip;
    float gearVolume = 1.0f;
    float pitchMultiplier = 1.0f;
    float PitchMin = 0.4343f; // engine pitch at zero revolutions
    float PitchMax = 1.7f;    // at full revolutions, and the upper limit
    eng::Handle<eng::AudioSource> audioSource;   // the engine source (the object's own)
    eng::Handle<VehicleItemBaseCtrl> m_CarController;
    float crashVelocity = 10.0f; // m/s of relative impact speed above which the crash plays
    std::string garageSceneName = "Garage";
    eng::Handle<eng::AudioSource> crashSound;

    static const eng::FieldTable& Fields();

    void ChangeGear();
    static float ULerp(float from, float to, float value);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
};
