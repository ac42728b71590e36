#include "core/CoreServices.h"

#include "core/AdController.h"
#include "core/AnalyticsController.h"
#if __has_include("core/SoundController.h")
#include "core/SoundController.h"
#define PARKHAVEN_HAS_SOUND 1
#endif

namespace CoreServices {

void PlaySoundEffect(std::string_view name, bool loop, float volume, float pitch, bool lowerMusics) {
#ifdef PARKHAVEN_HAS_SOUND
    if (SoundController* s = SoundController::instance.Get()) s->PlaySoundEffect(std::string(name), loop, volume, pitch, lowerMusics);
#else
    (void)name, (void)loop, (void)volume, (void)pitch, (void)lowerMusics;
#endif
}

void PlaySeaBGM() {
#ifdef PARKHAVEN_HAS_SOUND
    if (SoundController* s = SoundController::instance.Get()) s->PlaySeaBGM();
#endif
}

void StopSeaBGM() {
#ifdef PARKHAVEN_HAS_SOUND
    if (SoundController* s = SoundController::instance.Get()) s->StopSeaBGM();
#endif
}

void StopAllSounds() {
#ifdef PARKHAVEN_HAS_SOUND
    if (SoundController* s = SoundController::instance.Get()) s->StopAllSounds();
#endif
}

void Track(std::string_view eventName) {
    if (AnalyticsController* a = AnalyticsController::instance.Get()) a->Track(eventName);
}

void HideBannerAds() {
    if (AdController* a = AdController::instance.Get()) a->HideBannerAds();
}

} // namespace CoreServices
