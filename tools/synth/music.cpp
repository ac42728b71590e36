// The music and ambience loops. Everything is rendered onto a circle (notes
// and reverb tails that run past the end continue at the start), so each
// loop joins without a gap or click.
#include <algorithm>

#include "sounds.h"

namespace synth {

namespace {

// Times are in beats, not seconds; the tunes turn them into seconds with Song::Sec, so a change of
// bpm moves melody, chords and drums together.
struct Note {
    double beat, beats;
    int midi;
};

struct Song {
    double bpm;
    int beats;
    // At 120 bpm beat 4 starts at 2.0 s; at 128 bpm it starts at 1.875 s.
    double Sec(double beat) const { return beat * 60.0 / bpm; }
    double Length() const { return Sec(beats); }
};

// ---- instruments (all wrap) ----

void Pad(Buf& b, double at, double dur, std::initializer_list<int> chord, double amp) {
    // Each chord note gets its own oscillators and filters, because the lambda keeps their state
    // by reference from sample to sample. Sharing them between notes would carry one note's phase
    // and filter memory into the next.
    for (int midi : chord) {
        double hz = MidiToHz(midi);
        Phase p1, p2;
        OnePoleLowPass lp1, lp2;
        // The extra 0.8 s is the release time given to AR below; shorten one without the other and
        // the fade is cut off. The saws sit 0.3% below and above hz, so at 440 Hz they beat about
        // 2.6 times a second.
        Add(b, at, dur + 0.8, [&](double t, long) {
            double v = Saw(p1.Step(hz * 0.997), hz) + Saw(p2.Step(hz * 1.003), hz);
            double env = AR(t, 0.35, dur, 0.8);
            return amp * lp2.Process(lp1.Process(v, 1100), 1100) * env;
        }, true);
    }
}

void Bass(Buf& b, double at, double dur, int midi, double amp) {
    double hz = MidiToHz(midi);
    Phase p;
    // All partials read the same phase c, which keeps them locked together. Step advances the
    // oscillator, so it is called once per sample.
    Add(b, at, dur + 0.1, [&](double t, long) {
        double c = p.Step(hz);
        double v = 0.7 * Sine(c) + 0.3 * Triangle(c) + 0.15 * Sine(2 * c);
        return amp * v * AR(t, 0.008, dur, 0.08) * (0.75 + 0.25 * Decay(t, 0.2));
    }, true);
}

// A soft flute-like lead: sine with a touch of breath and delayed vibrato.
void Flute(Buf& b, double at, double dur, int midi, double amp, Rng& rng) {
    double hz = MidiToHz(midi);
    Phase p;
    OnePoleLowPass breath;
    Add(b, at, dur + 0.2, [&](double t, long) {
        // The vibrato's depth argument passes 0 at 0.2 s and 1 at 0.5 s, so half-beat notes stay
        // almost straight while long ones start to waver. The changing pitch goes through Step;
        // multiplying it by t instead would make the phase swing wider as the note goes on.
        double vib = 1 + 0.006 * Sine(5.2 * t) * Smooth((t - 0.2) / 0.3);
        double c = p.Step(hz * vib);
        double v = Sine(c) + 0.18 * Sine(2 * c) + 0.05 * Sine(3 * c);
        v += 0.05 * breath.Process(rng.Signed(), 3000);
        return amp * v * AR(t, 0.04, dur, 0.15);
    }, true);
}

// A bright square lead for the gameplay tune.
void Lead(Buf& b, double at, double dur, int midi, double amp) {
    double hz = MidiToHz(midi);
    Phase p1, p2;
    OnePoleLowPass lp;
    // The hold is 90% of the written length, which separates repeated notes; the caller therefore
    // passes full beats. The 0.1 s added here leaves room for the 0.08 s release.
    Add(b, at, dur + 0.1, [&](double t, long) {
        double v = 0.6 * Square(p1.Step(hz), hz) + 0.4 * Saw(p2.Step(hz * 1.005), hz);
        double env = AR(t, 0.01, dur * 0.9, 0.08);
        return amp * lp.Process(v, 1800 + 2500 * Decay(t, 0.12)) * env;
    }, true);
}

void Kick(Buf& b, double at, double amp) {
    Phase p;
    Add(b, at, 1.1, [&](double t, long) {
        // The pitch drops from 158 Hz towards 48 Hz, passing about 88 Hz after 0.03 s. That quick
        // fall gives the beat its knock.
        double hz = 48 + 110 * std::exp(-t / 0.03);
        return amp * Sine(p.Step(hz)) * Decay(t, 0.12) * Attack(t, 0.001);
    }, true);
}

void Snare(Buf& b, double at, double amp, Rng& rng) {
    Biquad bp;
    bp.Set(Biquad::Kind::BandPass, 1900, 0.8);
    Add(b, at, 0.55, [&](double t, long) {
        return amp * (0.8 * bp.Process(rng.Signed()) * Decay(t, 0.06) + 0.4 * Sine(190 * t) * Decay(t, 0.04));
    }, true);
}

void Hat(Buf& b, double at, double amp, double tau, Rng& rng) {
    Biquad hp;
    hp.Set(Biquad::Kind::HighPass, 7500, 0.7);
    // The length follows tau, so a hat with tau 0.02 lasts 0.18 s. It also sets how many random
    // numbers the hat draws, so a new tau changes the noise of whatever uses rng after it.
    Add(b, at, tau * 9, [&](double t, long) { return amp * hp.Process(rng.Signed()) * Decay(t, tau); }, true);
}

// ---- the loops ----

Buf MenuBgm() {
    // Calm, 120 bpm, eight bars: C Am F G C Em F G, melody on a flute.
    const Song song{120, 32};
    // The buffer is exactly 32 beats, 16 s at 120 bpm. Any other length would put the wrapped
    // tails and the first downbeat out of step when the loop repeats.
    Buf b = Make(song.Length());
    Rng rng(41);
    struct Bar {
        std::initializer_list<int> chord;
        int root;
    };
    // Each root lies an octave below the chord's first note. A Bar's list only refers to its
    // numbers, which live as long as this array, so a Bar must not be copied out of the function.
    const Bar bars[8] = {{{60, 64, 67}, 48}, {{57, 60, 64}, 45}, {{53, 57, 60}, 41}, {{55, 59, 62}, 43},
                         {{60, 64, 67}, 48}, {{52, 55, 59}, 40}, {{53, 57, 60}, 41}, {{55, 59, 62}, 43}};
    // Indexes into tones, where 3 is the octave note appended below. For the first bar, 60 64 67
    // 72 raised by 12 plays as 72 76 79 84 79 76 79 76.
    const int arp[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int bar = 0; bar < 8; ++bar) {
        double beat = bar * 4.0;
        // The pad holds 3.8 beats, 1.9 s, and its 0.8 s release overlaps the next bar to hide the
        // chord change. The last bar's release wraps into the first.
        Pad(b, song.Sec(beat), song.Sec(3.8), bars[bar].chord, 0.045);
        Bass(b, song.Sec(beat), song.Sec(1.5), bars[bar].root, 0.35);
        Bass(b, song.Sec(beat + 2), song.Sec(1.0), bars[bar].root + 12, 0.25);
        std::vector<int> tones(bars[bar].chord);
        tones.push_back(tones[0] + 12);
        for (int i = 0; i < 8; ++i)
            Pluck(b, song.Sec(beat + 0.5 * i), MidiToHz(tones[size_t(arp[i])] + 12), 0.16, 1.2, rng, true, 0.45);
        for (int i = 0; i < 4; ++i) Hat(b, song.Sec(beat + i + 0.5), 0.05, 0.02, rng); // a soft shaker
    }
    // The lengths in each bar add up to four beats, so the melody has no rests; keep that sum when
    // changing a note.
    const Note melody[] = {
        {0, 1.5, 76}, {1.5, 0.5, 74}, {2, 2, 72},   {4, 1, 72},    {5, 1, 76},    {6, 2, 76},
        {8, 1.5, 77}, {9.5, 0.5, 76}, {10, 2, 72},  {12, 1, 74},   {13, 1, 71},   {14, 2, 74},
        {16, 1.5, 79}, {17.5, 0.5, 76}, {18, 2, 72}, {20, 1, 71},  {21, 1, 74},   {22, 2, 76},
        {24, 1, 77},  {25, 1, 76},    {26, 1, 74},  {27, 1, 72},   {28, 3, 74},   {31, 1, 71},
    };
    for (const Note& n : melody) Flute(b, song.Sec(n.beat), song.Sec(n.beats) * 0.95, n.midi, 0.16, rng);
    // The level is set after the reverb because the tails add to the peaks.
    Reverb(b, 0.28, 1.6, true);
    Normalize(b, 0.8);
    return b;
}

Buf Main2() {
    // Upbeat, 128 bpm, eight bars: G D Em C twice, with drums.
    const Song song{128, 32};
    // 32 beats at 128 bpm make exactly 15 s.
    Buf b = Make(song.Length());
    Rng rng(42);
    struct Bar {
        std::initializer_list<int> stab;
        int root;
    };
    const Bar bars[4] = {{{67, 71, 74}, 43}, {{62, 66, 69}, 38}, {{64, 67, 71}, 40}, {{60, 64, 67}, 36}};
    for (int bar = 0; bar < 8; ++bar) {
        // The four chords serve eight bars: bar 5 uses entry 1 again.
        const Bar& c = bars[bar % 4];
        double beat = bar * 4.0;
        // Eighth notes 3 and 7 of a bar jump up an octave. Each note lasts 0.4 of a beat in a 0.5
        // beat slot, which leaves a small gap before the next.
        for (int e = 0; e < 8; ++e) Bass(b, song.Sec(beat + 0.5 * e), song.Sec(0.4), c.root + (e % 4 == 3 ? 12 : 0), 0.3);
        for (int off = 0; off < 4; ++off)
            for (int midi : c.stab) Pluck(b, song.Sec(beat + off + 0.5), MidiToHz(midi), 0.07, 0.35, rng, true, 0.6);
        Pad(b, song.Sec(beat), song.Sec(3.9), c.stab, 0.02);
        // Kick on each beat, snare on the second and fourth, and the louder hat between beats.
        // Snare and hats share rng, so reordering these calls changes their noise.
        for (int q = 0; q < 4; ++q) {
            Kick(b, song.Sec(beat + q), 0.55);
            if (q % 2 == 1) Snare(b, song.Sec(beat + q), 0.35, rng);
            Hat(b, song.Sec(beat + q + 0.5), 0.12, 0.025, rng);
            Hat(b, song.Sec(beat + q), 0.05, 0.015, rng);
        }
    }
    const Note melody[] = {
        {0, 0.5, 74},  {0.5, 0.5, 79},  {1, 0.5, 78},  {1.5, 0.5, 79},  {2, 1, 74},    {3, 1, 71},
        {4, 0.5, 78},  {4.5, 0.5, 81},  {5, 1, 78},    {6, 0.5, 76},    {6.5, 0.5, 74}, {7, 1, 69},
        {8, 0.5, 71},  {8.5, 0.5, 76},  {9, 0.5, 79},  {9.5, 0.5, 78},  {10, 1, 76},   {11, 1, 71},
        {12, 0.5, 72}, {12.5, 0.5, 76}, {13, 0.5, 79}, {13.5, 0.5, 76}, {14, 1, 74},   {15, 1, 74},
        {16, 0.5, 74}, {16.5, 0.5, 79}, {17, 0.5, 78}, {17.5, 0.5, 79}, {18, 1, 83},   {19, 1, 79},
        {20, 0.5, 78}, {20.5, 0.5, 81}, {21, 1, 78},   {22, 0.5, 76},   {22.5, 0.5, 74}, {23, 1, 69},
        {24, 0.5, 71}, {24.5, 0.5, 76}, {25, 0.5, 79}, {25.5, 0.5, 78}, {26, 1, 76},   {27, 1, 71},
        {28, 0.5, 72}, {28.5, 0.5, 74}, {29, 0.5, 76}, {29.5, 0.5, 78}, {30, 2, 79},
    };
    for (const Note& n : melody) Lead(b, song.Sec(n.beat), song.Sec(n.beats), n.midi, 0.09);
    Reverb(b, 0.18, 1.0, true);
    // Saturation comes after the mix and reverb so it acts on the sum, and before Normalize
    // because it alters the level.
    Saturate(b, 1.2);
    Normalize(b, 0.8);
    return b;
}

// A gull's cry: a few falling, nasal glides.
void Gull(Buf& b, double at, double amp, Rng& rng) {
    for (int k = 0; k < 3; ++k) {
        double start = at + 0.32 * k + 0.05 * rng.Unit();
        double top = rng.Range(1700, 2000);
        Phase p;
        Biquad formant;
        formant.Set(Biquad::Kind::BandPass, 2200, 1.5);
        Add(b, start, 0.28, [&](double t, long) {
            // A cry starting at 1900 Hz ends at 1200 Hz, reached at 0.25 s, just before the 0.28 s
            // note is over.
            double hz = top - 700 * Smooth(t / 0.25);
            double c = p.Step(hz);
            double v = Saw(c, hz) * 0.6 + Sine(c);
            // The half sine is zero at both ends, so a cry starts and stops without a click.
            return amp * formant.Process(v) * std::sin(kPi * t / 0.28);
        }, true);
    }
}

Buf Sea() {
    const double len = 12.0;
    Buf b = Make(len);
    Rng rng(43);
    // The swell: deep rumbling noise rising and falling twice a loop.
    Buf swell = Make(len);
    double brown = 0;
    for (auto& x : swell) {
        // Summing noise makes it deep; the factor 0.995 leaks the sum away so it cannot drift off
        // without limit.
        brown = 0.995 * brown + 0.1 * rng.Signed();
        x = float(brown);
    }
    OnePoleLowPass lp;
    Filter(swell, [&](double x, size_t) { return lp.Process(x, 500); }, true);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        // Two whole cycles fit the 12 s loop: s is 0 at 0, 6 and 12 s and 1 at 3 and 9 s. A
        // fractional count would make the level jump at the join.
        double s = 0.5 - 0.5 * std::cos(kTwoPi * 2.0 * t / len);
        b[i] += float(swell[i] * (0.35 + 0.65 * s));
    }
    // Breaking waves: noise whose brightness rises to the crash and washes out.
    for (double crash : {2.4, 8.3}) {
        Biquad f;
        // The noise starts 1.6 s before the crash, the time that rise takes to reach its top, so
        // the peak falls on the crash time.
        Add(b, crash - 1.6, 5.0, [&](double t, long i) {
            double rise = Smooth(t / 1.6);
            double wash = t < 1.6 ? rise : Decay(t - 1.6, 1.1);
            // The cutoff is renewed every 32 samples, under a millisecond, to save work. Sample 0
            // is included, so the filter is set before its first use.
            if (i % 32 == 0) f.Set(Biquad::Kind::LowPass, 250 + 2600 * wash, 0.7);
            return 0.35 * f.Process(rng.Signed()) * wash;
        }, true);
        // Foam fizzing on the sand after the crash.
        Biquad foam;
        foam.Set(Biquad::Kind::BandPass, 2600, 0.6);
        Add(b, crash - 0.2, 5.0, [&](double t, long) {
            // The last factor reaches zero at 5 s, where the sound ends. The second foam starts at
            // 8.1 s and wraps about 1.1 s into the loop's start.
            return 0.12 * foam.Process(rng.Signed()) * Smooth(t / 0.5) * Decay(t, 1.0) * (1 - Smooth((t - 4.0) / 1.0));
        }, true);
    }
    Gull(b, 4.6, 0.05, rng);
    Gull(b, 10.4, 0.035, rng);
    Reverb(b, 0.15, 1.5, true);
    Normalize(b, 0.7);
    return b;
}

} // namespace

// The table holds functions, so nothing is rendered until a recipe's render is called. Names
// become file names and must not repeat across Music and Effects, or one sound overwrites another.
std::vector<Recipe> Music() {
    return {
        {"menu_bgm", MenuBgm, true},
        {"main_2", Main2, true},
        {"sea", Sea, true},
    };
}

} // namespace synth
