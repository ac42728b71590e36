/*
 * Gives a vehicle its engine, gear and crash sounds. Start sets up a looping engine source and a
 * separate gear source; Update then bends the engine pitch to the vehicle's Revs, while gear
 * changes and collisions trigger single sounds. Until Start has run, ChangeGear has no source and
 * does nothing. In a garage scene the engine is stopped and the component disabled.
 */
#include "vehicle/VehicleItemAudioCtrl.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "vehicle/VehicleItemBaseCtrl.h"
#include "vehicle/VehicleRules.h"

const eng::FieldTable& VehicleItemAudioCtrl::Fields() {
    using A = VehicleItemAudioCtrl;
    static const eng::FieldTable table = eng::FieldsOf<A>()
        .Add("EngineSound", &A::EngineSound)
        .Add("gearShiftClip", &A::gearShiftClip)
        .Add("gearVolume", &A::gearVolume).Range(0, 1)
        .Add("pitchMultiplier", &A::pitchMultiplier).Range(0, 10)
        .Add("PitchMin", &A::PitchMin).Range(0, 10)
        .Add("PitchMax", &A::PitchMax).Range(0, 10)
        .Add("audioSource", &A::audioSource)
        .Add("crashVelocity", &A::crashVelocity).Range(0, 1000)
        .Add("garageSceneName", &A::garageSceneName)
        .Add("crashSound", &A::crashSound);
    return table;
}
PARKHAVEN_COMPONENT(VehicleItemAudioCtrl);

float VehicleItemAudioCtrl::ULerp(float from, float to, float value) { return VehicleRules::ULerp(from, to, value); }

void VehicleItemAudioCtrl::Start() {
    m_CarController = GetComponent<VehicleItemBaseCtrl>();
    // The template's own source, taken before the gear source joins it.
    if (!audioSource) audioSource = GetComponent<eng::AudioSource>();
    // A source of its own lets a gear shift sound without replacing the clip of the running engine
    // loop.
    auto* gear = gameObject()->AddComponent<eng::AudioSource>();
    gear->loop = false;
    gear->playOnAwake = false;
    gear->spatialBlend = 0.0f;
    gear->volume = gearVolume;
    gearSource = gear;
    if (auto* src = audioSource.Get()) {
        src->clip = EngineSound;
        src->loop = true;
        src->Play();
    }
    const eng::Scene* scene = eng::SceneManager::GetActiveScene();
    const std::string sceneName = scene ? scene->name() : std::string();
    // A partial match is enough for the fixed word, so "Garage2" counts, while garageSceneName
    // must match in full.
    if (sceneName.find("Garage") != std::string::npos || sceneName == garageSceneName) {
        if (auto* src = audioSource.Get()) src->Stop();
        SetEnabled(false);
    }
}

void VehicleItemAudioCtrl::Update() {
    auto* src = audioSource.Get();
    auto* car = m_CarController.Get();
    // Without an engine source or a vehicle on the same object the pitch is left alone.
    if (!src || !car) return;
    src->pitch = VehicleRules::EnginePitch(car->Revs, PitchMin, PitchMax, pitchMultiplier);
}

void VehicleItemAudioCtrl::ChangeGear() {
    if (auto* g = gearSource.Get()) {
        g->clip = gearShiftClip;
        // Stopping first makes a quick second shift start the clip from the beginning.
        g->Stop();
        g->Play();
    }
}

void VehicleItemAudioCtrl::OnCollisionEnter(const eng::Collision& collision) {
    auto* crash = crashSound.Get();
    if (!crash) return;
    // The length of the relative velocity is used, so the direction of the hit plays no part. The
    // rule also learns whether the crash sound is still playing.
    if (VehicleRules::CrashSoundDue(glm::length(collision.relativeVelocity), crashVelocity, crash->isPlaying())) crash->Play();
}
