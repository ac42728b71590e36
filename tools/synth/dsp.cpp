/*
 * Finishes a mono sample buffer and stores it as 16-bit PCM. Reverb, level scaling, saturation and
 * fades rewrite the caller's buffer in place and keep its length, so tails are cut at its end.
 * They share no state between calls; the writer only reads the buffer and clips whatever exceeds
 * full scale.
 */
#include "dsp.h"

#include <algorithm>
#include <cstdio>

namespace synth {

namespace {
// Feedback delay line: each output returns n samples later, low-passed by `store`, so high
// frequencies die sooner. n must be at least 1.
struct Comb {
    std::vector<double> line;
    size_t i = 0;
    double feedback, damp, store = 0;
    Comb(size_t n, double fb, double d) : line(n, 0.0), feedback(fb), damp(d) {}
    double Process(double x) {
        double out = line[i];
        store = out * (1 - damp) + store * damp;
        line[i] = x + store * feedback;
        i = (i + 1) % line.size();
        return out;
    }
};
struct AllPass {
    std::vector<double> line;
    size_t i = 0;
    explicit AllPass(size_t n) : line(n, 0.0) {}
    double Process(double x) {
        double delayed = line[i];
        double out = -x + delayed;
        line[i] = x + delayed * 0.5;
        i = (i + 1) % line.size();
        return out;
    }
};
} // namespace

void Reverb(Buf& b, double mix, double roomSeconds, bool loop) {
    const double scale = roomSeconds / 1.5;
    // The cap below 1 makes the echoes die out. A 1.5 s room gives 0.8; from 2.7 s on, 0.88 holds
    // and only the delays grow.
    const double fb = std::clamp(0.7 + 0.1 * scale, 0.6, 0.88);
    std::vector<Comb> combs;
    for (size_t n : {1557u, 1617u, 1491u, 1422u}) combs.emplace_back(size_t(n * std::max(0.3, scale)), fb, 0.3);
    AllPass ap1(556), ap2(441);
    auto wet = [&](double x) {
        double s = 0;
        for (auto& c : combs) s += c.Process(x);
        return ap2.Process(ap1.Process(s * 0.25));
    };
    // A first pass, output discarded, fills the delay lines so the loop's start already carries
    // the tail of its end.
    if (loop)
        for (float x : b) wet(x);
    Buf dry = b;
    for (size_t i = 0; i < b.size(); ++i) b[i] = float(dry[i] * (1 - mix) + wet(dry[i]) * mix);
}

void Normalize(Buf& b, double peak) {
    float m = 0;
    for (float x : b) m = std::max(m, std::abs(x));
    // Silence stays as it is, avoiding a division by zero.
    if (m <= 0) return;
    float g = float(peak / m);
    for (float& x : b) x *= g;
}

void Saturate(Buf& b, double drive) {
    // Dividing by tanh(drive) keeps ±1 at ±1; drive must not be zero.
    for (float& x : b) x = float(std::tanh(x * drive) / std::tanh(drive));
}

void FadeEdges(Buf& b, double inSeconds, double outSeconds) {
    size_t in = std::min(b.size(), size_t(inSeconds * kRate));
    size_t out = std::min(b.size(), size_t(outSeconds * kRate));
    // The outermost samples become exactly 0. In short buffers the fades overlap and multiply.
    for (size_t i = 0; i < in; ++i) b[i] *= float(Smooth(double(i) / double(in)));
    for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= float(Smooth(double(i) / double(out)));
}

bool WriteWav(const std::string& path, const Buf& b) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [&](uint32_t v) {
        unsigned char c[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        std::fwrite(c, 1, 4, f);
    };
    auto u16 = [&](uint16_t v) {
        unsigned char c[2] = {uint8_t(v), uint8_t(v >> 8)};
        std::fwrite(c, 1, 2, f);
    };
    const uint32_t bytes = uint32_t(b.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // Counts what follows this field: 4 + 24 + 8 header bytes plus the samples.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    std::vector<unsigned char> pcm(bytes);
    for (size_t i = 0; i < b.size(); ++i) {
        // 0.5 gives 16384, stored low byte first as 00 40.
        long v = std::lround(std::clamp(double(b[i]), -1.0, 1.0) * 32767.0);
        pcm[2 * i] = uint8_t(v & 0xff);
        pcm[2 * i + 1] = uint8_t((v >> 8) & 0xff);
    }
    bool ok = std::fwrite(pcm.data(), 1, pcm.size(), f) == pcm.size();
    // Closing comes first, so the file is closed even after a short write.
    return std::fclose(f) == 0 && ok;
}

} // namespace synth
