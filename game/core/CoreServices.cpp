/*
 * Forwards sound, usage-event and banner calls to the controller instances that are alive. Each
 * function looks its instance up again on every call, so nothing has to be set up first and no
 * pointer is kept across scene changes. A call that finds no instance is dropped without a log
 * line or a result.
 */
#include "core/CoreServices.h"

#include "core/AdController.h"
#include "core/AnalyticsController.h"
#include "core/SoundController.h"

namespace CoreServices {

void PlaySoundEffect(std::string_view name, bool loop, float volume, float pitch, bool lowerMusics) {
    if (SoundController* s = SoundController::instance.Get()) s->PlaySoundEffect(std::string(name), loop, volume, pitch, lowerMusics);
}

void PlaySeaBGM() {
    if (SoundController* s = SoundController::instance.Get()) s->PlaySeaBGM();
}

void StopSeaBGM() {
    if (SoundController* s = SoundController::instance.Get()) s->StopSeaBGM();
}

void StopAllSounds() {
    if (SoundController* s = SoundController::instance.Get()) s->StopAllSounds();
}

void Track(std::string_view eventName) {
    if (AnalyticsController* a = AnalyticsController::instance.Get()) a->Track(eventName);
}

void HideBannerAds() {
    if (AdController* a = AdController::instance.Get()) a->HideBannerAds();
}

} // namespace CoreServices
