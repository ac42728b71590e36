/*
 * Turns a sound name into a shared clip in two stages. Load looks in the name cache, then Resolve
 * finds a file and LoadFile reads its header, so a new clip knows its length and rate but holds no
 * samples. Samples() does the costly decode on first use and keeps the result. Clips built by
 * FromSamples start out decoded and stay out of the cache. FieldCodec sends template fields
 * through Load, so a field and a direct call for one name share a clip.
 */
#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "engine/core/boot_phases.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/templates/assets.h"

namespace eng {

namespace {
struct ClipCache {
    // The transparent std::less<> lets a string_view be looked up without building a std::string
    // first.
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::set<std::string, std::less<>> reportedMissing;
};
ClipCache& Cache() {
    static ClipCache c;
    return c;
}

std::optional<std::string> Resolve(std::string_view name) {
    // Without this check an empty name would search for "Sounds/.wav".
    if (name.empty()) return std::nullopt;
    std::string base = "Sounds/" + std::string(name);
    if (auto p = Assets::Resolve(base + ".wav")) return p;
    return Assets::Resolve(base + ".ogg");
}

// Template sound names are checked against the files.
[[maybe_unused]] const bool kSoundNames = [] {
    // The check goes through Exists rather than Load, so testing a name neither caches a clip nor
    // logs a missing sound.
    ResourceNames::SetLookup(NameKind::Sound, [](std::string_view n) { return AudioClip::Exists(n); });
    return true;
}();
} // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, std::string name) {
    // libsndfile expects a zeroed info when opening for reading.
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return nullptr;
    sf_close(f);
    if (info.samplerate <= 0 || info.channels <= 0 || info.channels > 2 || info.frames < 0) {
        Log::Warning("Sound '" + path + "': unsupported format (mono or stereo only)");
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_path = path;
    clip->_frequency = info.samplerate;
    clip->_channels = info.channels;
    clip->_frames = info.frames;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    BootPhases::Scope phase("sounds");
    auto& c = Cache();
    if (auto it = c.clips.find(name); it != c.clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    if (auto path = Resolve(name)) clip = LoadFile(*path, std::string(name));
    if (!clip) {
        // insert().second is true only the first time a name fails. Failures are not cached as
        // clips, so a later Load searches again, but silently.
        if (c.reportedMissing.insert(std::string(name)).second) Log::Warning("Sound not found: '" + std::string(name) + "'");
        return nullptr;
    }
    c.clips.emplace(std::string(name), clip);
    return clip;
}

bool AudioClip::Exists(std::string_view name) {
    return Cache().clips.count(name) > 0 || Resolve(name).has_value();
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<int16_t> samples) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_frequency = std::max(1, frequency);
    clip->_channels = std::clamp(channels, 1, 2);
    // The division drops an incomplete last frame: 5 stereo samples give 2 frames, and the resize
    // below keeps 4 samples.
    clip->_frames = int64_t(samples.size()) / clip->_channels;
    samples.resize(size_t(clip->_frames * clip->_channels));
    clip->_samples = std::move(samples);
    clip->_decoded = true;
    return clip;
}

void AudioClip::ClearCache() {
    Cache().clips.clear();
    Cache().reportedMissing.clear();
}

// The device keys its buffers by clip address, so the entry has to go before that address can be
// reused.
AudioClip::~AudioClip() { Audio::ForgetClip(this); }

const std::vector<int16_t>& AudioClip::Samples() {
    if (_decoded) return _samples;
    BootPhases::Scope phase("sounds");
    // Set before the file is opened, so a failed read is not tried again; later calls return the
    // empty vector.
    _decoded = true;
    SF_INFO info{};
    SNDFILE* f = sf_open(_path.c_str(), SFM_READ, &info);
    if (!f) {
        Log::Warning("Sound '" + _name + "': cannot read " + _path);
        return _samples;
    }
    _samples.resize(size_t(info.frames * info.channels));
    sf_count_t got = sf_readf_short(f, _samples.data(), info.frames);
    sf_close(f);
    // The header's frame count may exceed what could be decoded; keep only the frames really read.
    _samples.resize(size_t(std::max<sf_count_t>(0, got) * info.channels));
    return _samples;
}

// On failure out keeps its earlier value; only null or an empty string clears it.
bool FieldCodec<std::shared_ptr<AudioClip>>::Read(const Json& j, std::shared_ptr<AudioClip>& out, FieldContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        out.reset();
        return true;
    }
    if (!j.is_string()) {
        ctx.Fail("expected a sound name");
        return false;
    }
    auto clip = AudioClip::Load(j.get<std::string>());
    if (!clip) {
        ctx.Fail("unknown sound '" + j.get<std::string>() + "'");
        return false;
    }
    out = std::move(clip);
    return true;
}

} // namespace eng
