#pragma once
// The few platform services the scene controller calls (sound effects and
// music, usage events, banner adverts), reached through their class-wide
// instances; each call does nothing when the service is not in the scene.
#include <string_view>

namespace CoreServices {

void PlaySoundEffect(std::string_view name, bool loop, float volume, float pitch, bool lowerMusics);
void PlaySeaBGM();
void StopSeaBGM();
void StopAllSounds();
void Track(std::string_view eventName);
void HideBannerAds();

} // namespace CoreServices
