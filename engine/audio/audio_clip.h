#pragma once
// Sound clips. A clip is PCM audio shared (shared_ptr) by the sources that
// play it. Clips load by name from the data folders: "Sounds/<name>.wav",
// then "Sounds/<name>.ogg", in the first root that has one (eng::Assets: the
// data folder, then the generated-assets overlays). Loading reads only the
// header (length, rate, channels); the samples are decoded the first time a
// device needs them, so the null device never decodes.
//
// Template fields of type shared_ptr<AudioClip> hold a clip name; an unknown
// name is a load error. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/templates/fields.h"

namespace eng {

class AudioClip {
public:
    // The clip of that name (cached: the same pointer every time), or nullptr
    // when no readable file exists (logged once per name).
    static std::shared_ptr<AudioClip> Load(std::string_view name);
    static bool Exists(std::string_view name);
    // A clip from a file outside the data folders; nullptr when unreadable.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path, std::string name);
    // A clip from samples in memory: interleaved signed 16-bit frames.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<int16_t> samples);
    // Forgets cached clips (after the data folders change); clips in use live on.
    static void ClearCache();

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return _name; }
    int frequency() const { return _frequency; } // frames per second
    int channels() const { return _channels; }
    int64_t frames() const { return _frames; }
    float length() const { return _frequency > 0 ? float(double(_frames) / _frequency) : 0.0f; } // seconds
    // Interleaved samples, decoded on first call; empty if the file went bad.
    const std::vector<int16_t>& Samples();

private:
    AudioClip() = default;
    std::string _name, _path;
    int _frequency = 0, _channels = 0;
    int64_t _frames = 0;
    bool _decoded = false;
    std::vector<int16_t> _samples;
};

// "clipName" in JSON; "" or null for none.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static std::string TypeName() { return "sound"; }
    static bool Read(const Json& j, std::shared_ptr<AudioClip>& out, FieldContext& ctx);
    static Json Write(const std::shared_ptr<AudioClip>& v, FieldContext&) { return v ? Json(v->name()) : Json(); }
    static void Copy(const std::shared_ptr<AudioClip>& s, std::shared_ptr<AudioClip>& d, FieldContext&) { d = s; }
    static bool IsEmpty(const std::shared_ptr<AudioClip>& v) { return !v; }
};

} // namespace eng
