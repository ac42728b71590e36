#pragma once
// Small, deterministic DSP kit for the sound synthesiser: mono float buffers
// at 44.1 kHz, oscillators, filters, envelopes and a WAV writer. No wall
// clock, no global random state: the same build writes the same bytes.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buf = std::vector<float>;

inline Buf Make(double seconds) { return Buf(size_t(std::llround(seconds * kRate)), 0.0f); }
inline double Seconds(const Buf& b) { return double(b.size()) / kRate; }

// xorshift64*: fixed seed per sound.
struct Rng {
    uint64_t state;
    explicit Rng(uint64_t seed) : state(seed * 2654435761u + 0x9e3779b97f4a7c15ull) {}
    uint64_t Bits() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1Dull;
    }
    double Unit() { return double(Bits() >> 11) * (1.0 / 9007199254740992.0); } // [0, 1)
    double Signed() { return Unit() * 2.0 - 1.0; }                           // [-1, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
};

inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Adds f(t, i) for t in [0, dur) seconds, starting at `start`. With wrap the
// buffer is a circle: what runs past the end lands at the start (loops).
template <class F>
void Add(Buf& b, double start, double dur, F f, bool wrap = false) {
    const long n = long(std::llround(dur * kRate));
    const long s0 = long(std::llround(start * kRate));
    const long size = long(b.size());
    for (long i = 0; i < n; ++i) {
        long j = s0 + i;
        if (wrap) j = ((j % size) + size) % size;
        else if (j < 0 || j >= size) continue;
        b[size_t(j)] += float(f(double(i) / kRate, i));
    }
}

// Phase accumulator in cycles; frequency may change every sample.
struct Phase {
    double p = 0.0;
    double Step(double hz) {
        p += hz / kRate;
        p -= std::floor(p);
        return p;
    }
};

inline double Sine(double cycles) { return std::sin(kTwoPi * cycles); }
inline double Triangle(double cycles) { return 4.0 * std::abs(cycles - std::floor(cycles + 0.5)) - 1.0; }

// Band-limited step correction (polyBLEP) for saw and square.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
inline double Saw(double cycles, double hz) {
    double dt = hz / kRate;
    return 2.0 * cycles - 1.0 - PolyBlep(cycles, dt);
}
inline double Square(double cycles, double hz) {
    double dt = hz / kRate;
    double v = cycles < 0.5 ? 1.0 : -1.0;
    v += PolyBlep(cycles, dt);
    double t2 = cycles + 0.5;
    t2 -= std::floor(t2);
    v -= PolyBlep(t2, dt);
    return v;
}

// Envelopes (t in seconds).
inline double Decay(double t, double tau) { return std::exp(-t / tau); }
inline double Attack(double t, double a) { return a <= 0 ? 1.0 : std::min(1.0, t / a); }
// Attack, hold to `dur`, then release; smooth edges.
inline double AR(double t, double attack, double dur, double release) {
    double v = Attack(t, attack);
    if (t > dur) v *= std::max(0.0, 1.0 - (t - dur) / release);
    return v;
}
inline double Smooth(double x) { // 0..1 -> 0..1, zero slope at both ends
    x = std::fmin(1.0, std::fmax(0.0, x));
    return x * x * (3 - 2 * x);
}

struct OnePoleLowPass {
    double y = 0.0;
    double Process(double x, double cutoffHz) {
        double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kRate);
        y += a * (x - y);
        return y;
    }
};

// RBJ biquads; coefficients may be recomputed per sample for sweeps.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    enum class Kind { LowPass, HighPass, BandPass };
    void Set(Kind kind, double hz, double q) {
        hz = std::fmin(std::fmax(hz, 10.0), kRate * 0.45);
        double w = kTwoPi * hz / kRate, c = std::cos(w), s = std::sin(w), alpha = s / (2 * q);
        double a0 = 1 + alpha;
        switch (kind) {
        case Kind::LowPass: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
        case Kind::HighPass: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
        case Kind::BandPass: b0 = alpha; b1 = 0; b2 = -alpha; break;
        }
        a1 = -2 * c;
        a2 = 1 - alpha;
        b0 /= a0; b1 /= a0; b2 /= a0; a1 /= a0; a2 /= a0;
    }
    double Process(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1; x1 = x; y2 = y1; y1 = y;
        return y;
    }
};

// Runs a filter over the buffer in place. With loop the buffer is processed
// twice and the second pass kept, so the filter's memory carries across the
// seam and the loop has no click.
template <class F>
void Filter(Buf& b, F&& f, bool loop = false) {
    if (loop)
        for (size_t i = 0; i < b.size(); ++i) f(double(b[i]), i);
    for (size_t i = 0; i < b.size(); ++i) b[i] = float(f(double(b[i]), i));
}

// A plucked string (Karplus-Strong), added to the buffer. decaySeconds is
// roughly when the fundamental has fallen by 60 dB; higher partials die sooner.
inline void Pluck(Buf& b, double start, double hz, double amp, double decaySeconds, Rng& rng, bool wrap = false,
                  double brightness = 0.5) {
    // The averaging below delays by half a sample.
    size_t period = size_t(std::fmax(2.0, std::round(kRate / hz - 0.5)));
    std::vector<double> line(period);
    double y = 0, mean = 0;
    const double a = 0.15 + 0.85 * brightness; // darker burst, darker string
    for (auto& v : line) {
        y += a * (rng.Signed() - y);
        v = y;
        mean += y;
    }
    mean /= double(period);
    for (auto& v : line) v -= mean;
    const double loss = std::pow(0.001, 1.0 / (decaySeconds * hz));
    size_t idx = 0;
    Add(b, start, decaySeconds, [&](double t, long) {
        double cur = line[idx];
        line[idx] = loss * 0.5 * (cur + line[(idx + 1) % period]);
        idx = (idx + 1) % period;
        return amp * cur * Attack(t, 0.0015); // no click from the raw burst
    }, wrap);
}

// A struck bell or chime: inharmonic partials with their own decays.
inline void Bell(Buf& b, double start, double hz, double amp, double decay, bool wrap = false) {
    static const double ratios[] = {1.0, 2.0, 2.76, 4.07, 5.4};
    static const double gains[] = {1.0, 0.45, 0.35, 0.2, 0.12};
    for (int k = 0; k < 5; ++k) {
        double f = hz * ratios[k];
        if (f > kRate * 0.45) continue;
        double tau = decay / (1.0 + 0.8 * k);
        Add(b, start, tau * 9, [=](double t, long) {
            return amp * gains[k] * Sine(f * t) * Decay(t, tau) * Attack(t, 0.001);
        }, wrap);
    }
}

// Schroeder reverb (four combs, two all-passes), mixed into the buffer.
void Reverb(Buf& b, double mix, double roomSeconds, bool loop);

void Normalize(Buf& b, double peak);
// Soft saturation for grit; keeps the level of quiet parts.
void Saturate(Buf& b, double drive);
// Short fades at both ends so one-shots start and stop without a click.
void FadeEdges(Buf& b, double inSeconds, double outSeconds);
// 16-bit PCM mono WAV.
bool WriteWav(const std::string& path, const Buf& b);

} // namespace synth
