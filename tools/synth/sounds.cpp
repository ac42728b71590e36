// One-shot effects and the two vehicle loops. Every recipe takes its random
// numbers from its own seeded generator.
#include "sounds.h"

#include <algorithm>

namespace synth {

namespace {

// ---- shared pieces ----

// A thump: a sine falling in pitch, for impacts and hammer blows.
void Thump(Buf& b, double at, double fromHz, double toHz, double tau, double amp) {
    // One oscillator per call, stepped once per sample: the pitch moves all the time, and adding
    // it up in the phase keeps the wave continuous.
    Phase ph;
    Add(b, at, tau * 9, [&](double t, long) {
        // The pitch falls with half the time constant of the level, so most of the drop happens
        // while the thump is still loud. From 120 to 38 Hz with tau 0.14, it is at about 68 Hz
        // after 0.07 s.
        double hz = toHz + (fromHz - toHz) * std::exp(-t / (tau * 0.5));
        return amp * Sine(ph.Step(hz)) * Decay(t, tau) * Attack(t, 0.002);
    });
}

// Band-passed noise with its own envelope.
template <class Env>
void NoiseBand(Buf& b, double at, double dur, double hz, double q, double amp, Rng& rng, Env env, bool wrap = false) {
    // The filter starts fresh on each call, but rng is the caller's and gives one number per
    // sample. Moving a call or changing its length therefore changes all later noise in the same
    // recipe.
    Biquad f;
    f.Set(Biquad::Kind::BandPass, hz, q);
    Add(b, at, dur, [&](double t, long) { return amp * f.Process(rng.Signed()) * env(t); }, wrap);
}

// Noise whose band centre moves from one frequency to another (whooshes).
void NoiseSweep(Buf& b, double at, double dur, double fromHz, double toHz, double q, double amp, Rng& rng) {
    Biquad f;
    Add(b, at, dur, [&](double t, long i) {
        double x = t / dur;
        // The centre moves by equal ratios, which the ear hears as an even sweep: from 500 to 3200
        // Hz it is at about 1265 Hz halfway. Both ends must be above zero. Sample 0 sets the
        // filter before its first use.
        if (i % 16 == 0) f.Set(Biquad::Kind::BandPass, fromHz * std::pow(toHz / fromHz, x), q);
        return amp * f.Process(rng.Signed()) * std::sin(kPi * x);
    });
}

// A soft sine blip with a short pitch glide, for UI feedback.
void Blip(Buf& b, double at, double fromHz, double toHz, double glide, double tau, double amp) {
    Phase ph;
    Add(b, at, tau * 9, [&](double t, long) {
        // glide is the time constant of the pitch and tau that of the level; a glide much shorter
        // than tau gives a quick chirp that settles on toHz.
        double hz = toHz + (fromHz - toHz) * std::exp(-t / glide);
        // The phase is kept in p because both partials need it; a second Step call would advance
        // the oscillator twice per sample and double the pitch.
        double p = ph.Step(hz);
        return amp * (Sine(p) + 0.25 * Sine(2 * p)) * Decay(t, tau) * Attack(t, 0.003);
    });
}

// Engine harmonics at `hz` (firing frequency): a buzzy stack with a
// lopsided firing pulse; `roughness` adds the uneven half-rate beat.
double EngineWave(double p, double halfP, double roughness) {
    // Takes phases in cycles instead of time, so a caller with a steady pitch can pass hz * t and
    // one with a changing pitch can pass Phase results. halfP has to run at half the rate of p for
    // the beat to fall on alternate pulses.
    double v = 0;
    static const double amps[] = {1.0, 0.75, 0.55, 0.42, 0.3, 0.22, 0.16, 0.12, 0.09, 0.07, 0.05, 0.04};
    // The bound matches the 12 levels above. The offset 0.13 * k * k spreads the partials'
    // starting points, so their peaks don't pile up into one sharp spike.
    for (int k = 0; k < 12; ++k) v += amps[k] * Sine((k + 1) * p + 0.13 * k * k);
    return v * (1.0 + roughness * Sine(halfP));
}

// ---- vehicle ----

Buf EngineSound() {
    // One second; every partial a whole number of hertz, so the loop is seamless.
    Buf b = Make(1.0);
    // The half-rate beat runs at 22 Hz, so f0 must stay an even whole number; 45 would leave half
    // a cycle of the beat at the end and a jump at the join.
    const double f0 = 44.0; // firing frequency at idle; the game raises the pitch with speed
    Add(b, 0, 1.0, [&](double t, long) { return 0.22 * EngineWave(f0 * t, 0.5 * f0 * t, 0.18); });
    // Combustion rumble: low noise pulsing at the firing rate.
    Rng rng(11);
    Buf rumble = Make(1.0);
    for (auto& x : rumble) x = float(rng.Signed());
    OnePoleLowPass lp1, lp2;
    // Filtering in a circle lets the filter's memory run across the join, so the noise has no step
    // where the second repeats.
    Filter(rumble, [&](double x, size_t) { return lp2.Process(lp1.Process(x, 260), 260); }, true);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        // Squaring the pulse below narrows it: halfway up, 0.5 becomes 0.25, so the rumble comes
        // in separate thuds. It uses f0 to stay in time with the harmonics.
        double pulse = 0.5 + 0.5 * Sine(f0 * t);
        b[i] += float(1.6 * rumble[i] * pulse * pulse);
    }
    // Exhaust resonance.
    Buf exhaust = Make(1.0);
    // The same generator carries on, so this noise differs from the rumble and the two don't
    // reinforce each other.
    for (auto& x : exhaust) x = float(rng.Signed());
    Biquad bp;
    bp.Set(Biquad::Kind::BandPass, 620, 3);
    Filter(exhaust, [&](double x, size_t) { return bp.Process(x); }, true);
    // The resonance swells with the firing pulse but keeps at least a fifth of its level between
    // pulses.
    for (size_t i = 0; i < b.size(); ++i) b[i] += float(0.08 * exhaust[i] * (0.6 + 0.4 * Sine(f0 * i / double(kRate))));
    Saturate(b, 1.6);
    Normalize(b, 0.7);
    return b;
}

Buf StartEngine() {
    // Cranking runs to 0.95 s and the engine from 0.85 s to the end at 2.0 s, so the two overlap
    // for a tenth of a second.
    Buf b = Make(2.0);
    Rng rng(12);
    // Starter motor: a whining gear, slowed by each compression stroke.
    Phase whine, crank;
    OnePoleLowPass grind, lp;
    Add(b, 0.0, 0.95, [&](double t, long) {
        double strokes = 6.5 + 3 * t; // strokes per second, speeding up
        // The stroke rate changes with time, so it is added up by Step. The resulting load drives
        // the whine's pitch and level and the grinding noise, which ties them to one rhythm.
        double c = crank.Step(strokes);
        double load = 0.5 + 0.5 * Sine(c);
        double hz = 150 + 60 * load;
        double w = whine.Step(hz);
        double v = 0.35 * (Saw(w, hz) * 0.6 + Sine(2 * w) * 0.4) * (0.4 + 0.6 * load);
        v += 0.5 * grind.Process(rng.Signed(), 1200) * load;
        return lp.Process(v, 2500) * AR(t, 0.02, 0.85, 0.1);
    });
    // Ignition: the engine catches, revs up and settles to idle.
    Phase p, half;
    Add(b, 0.85, 1.15, [&](double t, long) {
        // The bell-shaped term peaks at 0.28 s, where the rate is about 86 Hz, then dies away and
        // leaves 30 + 14 = 44 Hz. That equals f0 in EngineSound, so the idle loop can follow at
        // the same pitch; change both together.
        double rev = 30 + 42 * std::exp(-std::pow((t - 0.28) / 0.2, 2)) + 14 * Smooth(t / 0.3);
        double hz = std::max(30.0, rev);
        // The half-rate phase is stepped from the same hz, so the uneven beat follows the revs up
        // and down.
        double ph = p.Step(hz), hp = half.Step(0.5 * hz);
        double catchUp = Smooth(t / 0.06);
        return 0.25 * EngineWave(ph, hp, 0.25) * catchUp * AR(t, 0.0, 0.95, 0.2);
    });
    // The first fire: a low pop.
    Thump(b, 0.85, 160, 50, 0.06, 0.6);
    // Saturation changes the level and the fades may lower the peak, so Normalize comes last.
    Saturate(b, 1.8);
    FadeEdges(b, 0.005, 0.05);
    Normalize(b, 0.8);
    return b;
}

Buf CarCrash() {
    Buf b = Make(1.6);
    Rng rng(13);
    // Low thump of the body hitting.
    Thump(b, 0.0, 120, 38, 0.14, 1.0);
    // Broadband crunch, darkening as it dies away.
    OnePoleLowPass lp;
    Add(b, 0.0, 1.55, [&](double t, long) {
        // The cutoff falls from 9500 Hz towards 500 Hz and is near 3800 Hz after 0.18 s.
        double cutoff = 9000 * std::exp(-t / 0.18) + 500;
        return 0.9 * lp.Process(rng.Signed(), cutoff) * Decay(t, 0.22) * Attack(t, 0.001);
    });
    // Sheet metal: inharmonic ringing partials.
    const double metal[] = {287, 523, 811, 1187, 1730, 2441, 3313};
    // Seven partials, as in the table. Higher ones are quieter and shorter, tau going from 0.5 s
    // down to 0.2 s, and each starts 5 ms after the one before so the strike spreads a little.
    for (int k = 0; k < 7; ++k) {
        double hz = metal[k] * (1 + 0.01 * rng.Signed());
        double tau = 0.5 / (1 + 0.25 * k);
        double amp = 0.22 / (1 + 0.3 * k);
        double at = 0.005 * k;
        // The pitch is constant here, so hz * t serves as the phase. The lambda copies its values,
        // among them the slight random detuning drawn above.
        Add(b, at, tau * 8, [=](double t, long) { return amp * Sine(hz * t) * Decay(t, tau) * (1 + 0.3 * Sine(7 * t)); });
    }
    // Debris rattling and falling.
    for (int k = 0; k < 14; ++k) {
        // Multiplying two random numbers crowds the hits towards the start: they lie between 0.08
        // and 0.93 s but average about 0.29 s. As at stays below 1, amp below stays positive while
        // later pieces get quieter.
        double at = 0.08 + 0.85 * rng.Unit() * rng.Unit();
        double hz = rng.Range(1800, 5200);
        double amp = 0.25 * (1.0 - at);
        NoiseBand(b, at, 0.07, hz, 4, amp, rng, [](double t) { return Decay(t, 0.008); });
    }
    // Glass tinkles.
    for (int k = 0; k < 8; ++k) {
        double at = 0.04 + 0.5 * rng.Unit();
        double hz = rng.Range(3800, 7200);
        Add(b, at, 0.2, [=](double t, long) { return 0.06 * Sine(hz * t) * Decay(t, 0.025); });
    }
    // The start gets no fade, which would blunt the impact; the end needs one because the metal
    // still rings when the buffer is over.
    FadeEdges(b, 0.0, 0.1);
    Saturate(b, 1.4);
    Normalize(b, 0.9);
    return b;
}

Buf VehicleAlarm() {
    Buf b = Make(2.4);
    Phase p;
    Add(b, 0.0, 2.4, [&](double t, long) {
        double hz;
        // Three full sweeps between 650 and 1300 Hz fit into 1.2 s, so the whoop is back at 650 Hz
        // when the yelp takes over.
        if (t < 1.2) hz = 650 + 650 * (0.5 - 0.5 * std::cos(kTwoPi * 2.5 * t)); // whoop
        else hz = (std::fmod(t * 7.0, 1.0) < 0.5) ? 900 : 1250;           // two-tone yelp
        // The yelp's frequency jumps, but the phase runs on through Step, so the wave doesn't
        // break at a jump.
        double ph = p.Step(hz);
        // tanh flattens the sine's tops into something near a square wave, which sounds harsh like
        // a horn.
        double horn = std::tanh(3.0 * Sine(ph)) + 0.3 * Sine(3 * ph);
        return 0.4 * horn;
    });
    FadeEdges(b, 0.01, 0.05);
    Normalize(b, 0.75);
    return b;
}

Buf ReachDestination() {
    Buf b = Make(1.6);
    const double notes[] = {72, 76, 79, 84}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) Bell(b, 0.09 * i, MidiToHz(notes[i]), 0.35, 0.7);
    // The chord enters at 0.36 s, one bell step after the last bell. It is the same C E G an
    // octave higher, kept soft under the ringing.
    for (double n : {72.0, 76.0, 79.0}) {
        double hz = MidiToHz(n + 12);
        Add(b, 0.36, 1.2, [=](double t, long) { return 0.08 * Sine(hz * t) * AR(t, 0.05, 0.5, 0.7); });
    }
    // No wrapping in a one-shot: a tail carried round to the start would be heard before the first
    // note. The fade that follows ends what is left of the tail.
    Reverb(b, 0.25, 1.2, false);
    FadeEdges(b, 0.0, 0.15);
    Normalize(b, 0.8);
    return b;
}

Buf BrakePuff() {
    Buf b = Make(0.7);
    Rng rng(14);
    Biquad hp;
    hp.Set(Biquad::Kind::HighPass, 2200, 0.7);
    // The hiss begins 20 ms after the thump below, so the valve's knock is heard first.
    Add(b, 0.02, 0.65, [&](double t, long) { return 0.8 * hp.Process(rng.Signed()) * Attack(t, 0.006) * Decay(t, 0.14); });
    Thump(b, 0.0, 110, 70, 0.02, 0.5);
    FadeEdges(b, 0.0, 0.05);
    Normalize(b, 0.75);
    return b;
}

Buf GearChange() {
    Buf b = Make(0.35);
    Rng rng(15);
    // Two clicks 70 ms apart, each a short noise with a thump under it. The second pair is lower
    // and weaker, like a lever leaving one gate and settling in the next.
    NoiseBand(b, 0.0, 0.03, 3200, 2, 0.8, rng, [](double t) { return Decay(t, 0.003); });
    Thump(b, 0.005, 220, 130, 0.035, 0.7);
    NoiseBand(b, 0.07, 0.035, 2400, 2, 0.5, rng, [](double t) { return Decay(t, 0.004); });
    Thump(b, 0.07, 180, 110, 0.03, 0.4);
    FadeEdges(b, 0.0, 0.05);
    Normalize(b, 0.7);
    return b;
}

Buf Reverse() {
    // A one-second loop: half a second of beep, half of silence.
    Buf b = Make(1.0);
    // The hold of 0.49 s plus the 8 ms release ends just inside the half second, so the beep
    // closes before the silence. Only odd harmonics are added, for a hollow electronic tone.
    Add(b, 0.0, 0.5, [](double t, long) {
        double p = 1000.0 * t;
        return 0.5 * (Sine(p) + 0.2 * Sine(3 * p) + 0.08 * Sine(5 * p)) * AR(t, 0.006, 0.49, 0.008);
    });
    Normalize(b, 0.6);
    return b;
}

Buf Lift() {
    Buf b = Make(3.0);
    Rng rng(16);
    Thump(b, 0.0, 90, 55, 0.08, 0.6); // the brake lets go
    NoiseBand(b, 0.0, 0.09, 1500, 3, 0.3, rng, [](double t) { return Decay(t, 0.01); });
    Phase hum;
    Add(b, 0.1, 2.9, [&](double t, long) {
        // The motor runs up from 98 to 102 Hz in the first 1.5 s and wavers by 0.8 Hz around that.
        double hz = 98 + 4 * Smooth(t / 1.5) + 0.8 * Sine(0.7 * t);
        double p = hum.Step(hz);
        double v = Sine(p) + 0.5 * Sine(2 * p) + 0.3 * Sine(3 * p) + 0.12 * Sine(6 * p);
        double whine = 0.06 * Sine(4.1 * p) * Smooth(t / 0.8);
        return 0.25 * (v + whine * 4) * AR(t, 0.25, 2.3, 0.55);
    });
    Biquad bp;
    bp.Set(Biquad::Kind::BandPass, 400, 0.8);
    // The noise uses nearly the same envelope as the hum, so the two rise and stop together.
    Add(b, 0.1, 2.9, [&](double t, long) { return 0.05 * bp.Process(rng.Signed()) * AR(t, 0.3, 2.3, 0.5); });
    FadeEdges(b, 0.0, 0.05);
    Normalize(b, 0.7);
    return b;
}

// ---- interface ----

// A window opening sweeps up and closing sweeps down; otherwise the same sound.
Buf WindowSweep(bool opening, unsigned seed) {
    Buf b = Make(0.32);
    Rng rng(seed);
    const double lo = 500, hi = 3200;
    // Swapping the two ends is all that reverses the sweep; the blip below turns the same way, up
    // to 930 Hz or down to 560 Hz.
    NoiseSweep(b, 0.0, 0.26, opening ? lo : hi, opening ? hi : lo, 2.5, 0.6, rng);
    if (opening) Blip(b, 0.05, 620, 930, 0.02, 0.04, 0.35);
    else Blip(b, 0.08, 900, 560, 0.02, 0.04, 0.35);
    FadeEdges(b, 0.002, 0.03);
    Normalize(b, 0.6);
    return b;
}

Buf Open() { return WindowSweep(true, 17); }
Buf Close() { return WindowSweep(false, 18); }

Buf ButtonTap() {
    Buf b = Make(0.1);
    Rng rng(19);
    // The blip would last 0.126 s, longer than the 0.1 s buffer, so the fade below gives it a
    // clean end.
    Blip(b, 0.0, 1500, 900, 0.006, 0.014, 0.7);
    NoiseBand(b, 0.0, 0.013, 4000, 1.5, 0.3, rng, [](double t) { return Decay(t, 0.0015); });
    FadeEdges(b, 0.0, 0.02);
    Normalize(b, 0.6);
    return b;
}

Buf Coin() {
    Buf b = Make(0.8);
    // The second bell follows after 75 ms, a major third higher and a little stronger, and rings
    // over the first.
    Bell(b, 0.0, MidiToHz(96), 0.4, 0.35);  // C7
    Bell(b, 0.075, MidiToHz(100), 0.45, 0.45); // E7
    Reverb(b, 0.15, 0.6, false);
    FadeEdges(b, 0.0, 0.08);
    Normalize(b, 0.75);
    return b;
}

Buf CoinCollection2() {
    Buf b = Make(1.1);
    Rng rng(20);
    const double notes[] = {84, 86, 88, 91, 93, 96}; // pentatonic climb
    // The last argument grows from 0.25 to 0.45, so the top note of the climb gets the largest
    // value.
    for (int i = 0; i < 6; ++i) Bell(b, 0.065 * i, MidiToHz(notes[i]), 0.3, 0.25 + 0.04 * i);
    // Ten faint sparkles between 0.1 and 0.6 s. Each draws its time first and its pitch second;
    // swapping the draws gives a different sound.
    for (int k = 0; k < 10; ++k) {
        double at = 0.1 + 0.5 * rng.Unit();
        double hz = rng.Range(5000, 9000);
        Add(b, at, 0.17, [=](double t, long) { return 0.04 * Sine(hz * t) * Decay(t, 0.02); });
    }
    Reverb(b, 0.2, 0.8, false);
    FadeEdges(b, 0.0, 0.1);
    Normalize(b, 0.75);
    return b;
}

// A brassy note: saw through a filter that opens with the attack.
void Brass(Buf& b, double at, double dur, double midi, double amp) {
    double hz = MidiToHz(midi);
    Phase p1, p2;
    OnePoleLowPass lp1, lp2;
    Add(b, at, dur + 0.3, [&](double t, long) {
        // The envelope also drives the filter below, so louder means brighter, as on a real horn.
        // The note is 0.3 s longer than dur to hold the 0.25 s release.
        double env = AR(t, 0.03, dur, 0.25);
        double vib = 1 + 0.004 * Sine(5.5 * t) * Smooth((t - 0.15) / 0.3);
        // Both saws take the same vibrato, which keeps the second 0.4% sharp at all times. The
        // steady difference gives a slow beating and a fuller tone.
        double v = Saw(p1.Step(hz * vib), hz) + 0.6 * Saw(p2.Step(hz * 1.004 * vib), hz);
        // The cutoff is 600 Hz when the envelope is at zero and can open to about 4100 Hz at its
        // top, before the slow decay pulls it back.
        double cutoff = 600 + 3500 * env * (0.6 + 0.4 * Decay(t, 0.3));
        return amp * lp2.Process(lp1.Process(v, cutoff), cutoff) * env;
    });
}

Buf Win() {
    Buf b = Make(2.8);
    Rng rng(21);
    const double beat = 0.14;
    const double melody[] = {67, 72, 76, 79}; // G4 C5 E5 G5
    // Pick-up notes start every 0.14 s and hold 0.126 s, so they stay apart. The chord comes in on
    // the fifth beat, at 0.56 s.
    for (int i = 0; i < 4; ++i) Brass(b, beat * i, beat * 0.9, melody[i], 0.3);
    // Chord notes are quieter than the melody because four of them, plus the bass below, sound at
    // once.
    for (double n : {72.0, 76.0, 79.0, 84.0}) Brass(b, beat * 4, 1.4, n, 0.22);
    Brass(b, beat * 4, 1.4, 48, 0.25);
    // Cymbal swell on the last chord.
    Biquad hp;
    hp.Set(Biquad::Kind::HighPass, 5000, 0.7);
    // It starts with the chord and stops at 2.76 s, just inside the 2.8 s buffer.
    Add(b, beat * 4, 2.2, [&](double t, long) { return 0.25 * hp.Process(rng.Signed()) * Decay(t, 0.5); });
    Reverb(b, 0.25, 1.4, false);
    FadeEdges(b, 0.0, 0.2);
    Normalize(b, 0.85);
    return b;
}

Buf MapUnlock() {
    Buf b = Make(2.2);
    Rng rng(22);
    const int scale[] = {0, 2, 4, 7, 9};
    for (int i = 0; i < 12; ++i) {
        // Whole-number division moves up an octave after every five notes: i = 7 gives 60 + 12 + 4
        // = 76, and the last, i = 11, gives 86.
        double midi = 60 + 12 * (i / 5) + scale[i % 5];
        Pluck(b, 0.05 * i, MidiToHz(midi), 0.28, 1.4, rng, false, 0.7);
    }
    for (double n : {72.0, 76.0, 79.0, 83.0}) {
        double hz = MidiToHz(n);
        Add(b, 0.6, 1.6, [=](double t, long) {
            // The slow sine shifts the phase, which is heard as vibrato. The shift grows with hz,
            // so each chord note wavers by the same musical interval rather than by the same
            // number of hertz.
            return 0.07 * Sine(hz * t + 0.002 * Sine(4.0 * t) * hz / 4) * AR(t, 0.2, 0.8, 0.6);
        });
    }
    for (int k = 0; k < 18; ++k) {
        double at = 0.5 + 1.2 * rng.Unit();
        double hz = rng.Range(3000, 8000);
        Add(b, at, 0.25, [=](double t, long) { return 0.05 * Sine(hz * t) * Decay(t, 0.03); });
    }
    Reverb(b, 0.35, 1.8, false);
    FadeEdges(b, 0.0, 0.2);
    Normalize(b, 0.8);
    return b;
}

void Hammer(Buf& b, double at, Rng& rng) {
    // Three layers start together: the blow, a sharp click, and a narrow band that rings on. Each
    // hit draws fresh noise from rng, so repeated blows are not identical.
    Thump(b, at, 190, 95, 0.05, 0.9);
    NoiseBand(b, at, 0.03, 3500, 1.5, 0.7, rng, [](double t) { return Decay(t, 0.003); });
    NoiseBand(b, at, 0.5, 900, 6, 0.8, rng, [](double t) { return Decay(t, 0.06); }); // the plank rings
}

Buf HammeringAndSawing() {
    Buf b = Make(3.4);
    Rng rng(23);
    for (double at : {0.0, 0.42, 0.84}) Hammer(b, at, rng);
    // Four saw strokes: push and pull, teeth as a fast buzz on the noise.
    for (int s = 0; s < 4; ++s) {
        // Strokes start every 0.4 s from 1.2 s and last 0.38 s. The last ends at 2.78 s, before
        // the hammer returns at 2.95 s.
        double at = 1.2 + 0.4 * s;
        Biquad bp;
        // Even strokes are brighter and have faster teeth, 3100 Hz with 110 per second against
        // 2600 with 95, so the two directions can be told apart.
        bp.Set(Biquad::Kind::BandPass, s % 2 ? 2600 : 3100, 1.2);
        Add(b, at, 0.38, [&](double t, long) {
            double stroke = std::sin(kPi * t / 0.38);
            double teeth = 0.6 + 0.4 * Sine((s % 2 ? 95 : 110) * t);
            return 0.5 * bp.Process(rng.Signed()) * stroke * teeth;
        });
    }
    // The last blow lands 0.2 s before the end while its ring is asked to last 0.5 s, hence the
    // closing fade.
    for (double at : {2.95, 3.2}) Hammer(b, at, rng);
    FadeEdges(b, 0.0, 0.05);
    Normalize(b, 0.8);
    return b;
}

Buf UpgradeComplete() {
    Buf b = Make(2.2);
    Rng rng(24);
    const double up[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) Pluck(b, 0.07 * i, MidiToHz(up[i]), 0.35, 0.8, rng, false, 0.7);
    // Five notes together, so each is kept at 0.14, about half of what a single brass note gets in
    // Win. They land at 0.22 s, one step after the plucked run.
    for (double n : {60.0, 64.0, 67.0, 72.0, 76.0}) Brass(b, 0.22, 1.2, n, 0.14);
    Bell(b, 0.22, MidiToHz(96), 0.25, 0.8);
    Reverb(b, 0.3, 1.5, false);
    FadeEdges(b, 0.0, 0.2);
    Normalize(b, 0.85);
    return b;
}

Buf Upgrade() {
    Buf b = Make(1.0);
    Rng rng(25);
    Phase p;
    Add(b, 0.0, 0.75, [&](double t, long) {
        // The pitch climbs two octaves by equal ratios: 300 Hz at the start, 600 Hz halfway and
        // 1200 Hz at 0.75 s, with a 3% wobble on top.
        double hz = 300 * std::pow(4.0, t / 0.75) * (1 + 0.03 * Sine(14 * t));
        double v = Square(p.Step(hz), hz) * 0.5 + Sine(p.p) * 0.5;
        return 0.3 * v * AR(t, 0.02, 0.65, 0.1) * (0.8 + 0.2 * Sine(20 * t));
    });
    // The bell rings just before the climb ends, so there is no gap between them.
    Bell(b, 0.7, MidiToHz(91), 0.3, 0.3);
    FadeEdges(b, 0.0, 0.06);
    Normalize(b, 0.7);
    return b;
}

Buf CrateReward() {
    Buf b = Make(1.6);
    Rng rng(26);
    // The lid creaks open: an uneven low rasp.
    Phase p;
    Biquad bp;
    bp.Set(Biquad::Kind::BandPass, 700, 2);
    Add(b, 0.0, 0.35, [&](double t, long) {
        // The slow sine and the random part keep the pitch between 50 and 190 Hz. A new random
        // value each sample roughens the saw into a rasp.
        double hz = 120 + 50 * Sine(3.0 * t) + 20 * rng.Signed();
        return 0.5 * bp.Process(Saw(p.Step(hz), hz)) * std::sin(kPi * t / 0.35);
    });
    // The lid stops at 0.35 s, exactly where the creak has faded to zero; the reward bells wait
    // until 0.45 s.
    Thump(b, 0.35, 120, 70, 0.05, 0.8);
    NoiseBand(b, 0.35, 0.33, 600, 3, 0.5, rng, [](double t) { return Decay(t, 0.04); });
    const double notes[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i) Bell(b, 0.45 + 0.06 * i, MidiToHz(notes[i]), 0.25, 0.5);
    Reverb(b, 0.2, 1.0, false);
    FadeEdges(b, 0.0, 0.15);
    Normalize(b, 0.8);
    return b;
}

Buf SpinTuk() {
    Buf b = Make(0.06);
    Rng rng(27);
    // Noise and tone both die within a few milliseconds, which makes one tick in a 60 ms buffer.
    NoiseBand(b, 0.0, 0.02, 2600, 2, 0.8, rng, [](double t) { return Decay(t, 0.0025); });
    Add(b, 0.0, 0.05, [](double t, long) { return 0.4 * Sine(1800 * t) * Decay(t, 0.007); });
    FadeEdges(b, 0.0, 0.01);
    Normalize(b, 0.6);
    return b;
}

Buf SpinWin() {
    Buf b = Make(1.8);
    Rng rng(28);
    const double notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) Pluck(b, 0.08 * i, MidiToHz(notes[i]), 0.35, 0.7, rng, false, 0.8);
    // Both bells strike at 0.34 s, after the plucked run's last note at 0.24 s, and the sparkles
    // below cover their ringing.
    Bell(b, 0.34, MidiToHz(96), 0.35, 0.9);
    Bell(b, 0.34, MidiToHz(91), 0.2, 0.9);
    for (int k = 0; k < 14; ++k) {
        double at = 0.3 + 0.9 * rng.Unit();
        double hz = rng.Range(4000, 9000);
        Add(b, at, 0.2, [=](double t, long) { return 0.04 * Sine(hz * t) * Decay(t, 0.025); });
    }
    Reverb(b, 0.3, 1.2, false);
    FadeEdges(b, 0.0, 0.15);
    Normalize(b, 0.8);
    return b;
}

Buf Whistle() {
    Buf b = Make(0.9);
    Rng rng(29);
    Phase p;
    Biquad bp;
    bp.Set(Biquad::Kind::BandPass, 2750, 6);
    Add(b, 0.0, 0.85, [&](double t, long) {
        // The pea rattles the pitch.
        double hz = 2750 + 160 * Sine(32 * t) * Smooth(t / 0.1);
        // The release is over at 0.83 s, inside the 0.85 s note, so this recipe needs no closing
        // fade.
        double env = AR(t, 0.025, 0.75, 0.08);
        // The breath noise is filtered around the whistle's own 2750 Hz, so it blends with the
        // tone instead of hissing above it.
        return env * (0.5 * Sine(p.Step(hz)) + 0.35 * bp.Process(rng.Signed()));
    });
    Normalize(b, 0.6);
    return b;
}

Buf CashboxPickup() {
    Buf b = Make(1.1);
    Rng rng(30);
    NoiseBand(b, 0.0, 0.05, 2800, 2, 0.7, rng, [](double t) { return Decay(t, 0.006); });
    NoiseBand(b, 0.06, 0.05, 2200, 2, 0.6, rng, [](double t) { return Decay(t, 0.006); });
    // The half sine ends at 0.18 s but the noise lasts 0.2 s. Capping the argument at 1 holds it
    // at zero; uncapped, it would turn negative and the noise would come back.
    NoiseBand(b, 0.08, 0.2, 300, 1.5, 0.5, rng, [](double t) { return std::sin(kPi * std::min(1.0, t / 0.18)); });
    Bell(b, 0.2, 2200, 0.45, 0.7);
    // A factor of 1.26 is a major third up, about 2772 Hz, and makes the two bells a chord.
    Bell(b, 0.2, 2200 * 1.26, 0.25, 0.6);
    FadeEdges(b, 0.0, 0.1);
    Normalize(b, 0.8);
    return b;
}

Buf Aircraft() {
    Buf b = Make(3.6);
    Rng rng(31);
    Phase prop, blade;
    OnePoleLowPass lp;
    const double pass = 1.7; // closest point
    Add(b, 0.0, 3.6, [&](double t, long) {
        // Time from the closest point in units of 0.9 s: about -1.9 at the start, 0 at 1.7 s and
        // 2.1 at the end. Pitch, level and brightness all follow it, so moving pass moves the
        // whole fly-by.
        double x = (t - pass) / 0.9;
        double doppler = 1.0 - 0.13 * std::tanh(x); // higher coming, lower going
        // The level is 1 at the closest point but still about 0.2 at both ends, so the long fades
        // below are needed to bring the plane in and out.
        double near = 1.0 / (1.0 + x * x);
        double hz = 92 * doppler;
        double p = prop.Step(hz);
        double buzz = Saw(p, hz) * (0.7 + 0.3 * Sine(blade.Step(hz * 3)));
        // The noise opens from near 600 Hz to 3600 Hz as the plane passes, since distance dulls
        // high sounds.
        double jet = lp.Process(rng.Signed(), 600 + 3000 * near);
        return (0.35 * buzz + 0.6 * jet) * near;
    });
    FadeEdges(b, 0.3, 0.3);
    Normalize(b, 0.8);
    return b;
}

// ---- word game ----

Buf LetterSelected() {
    Buf b = Make(0.2);
    // A rise from 880 to 1047 Hz, which reads as a yes. The blip outlasts the 0.2 s buffer, so the
    // fade ends it.
    Blip(b, 0.0, 880, 1047, 0.015, 0.05, 0.6);
    FadeEdges(b, 0.0, 0.03);
    Normalize(b, 0.55);
    return b;
}

Buf Wrong() {
    Buf b = Make(0.6);
    for (int i = 0; i < 2; ++i) {
        // The second note is lower, and a falling pair reads as a no.
        double hz = i == 0 ? 330 : 247;
        Phase a, c;
        Add(b, 0.2 * i, 0.22, [&](double t, long) {
            // The second square is 1% sharp, so the pair beats about 3 times a second at 330 Hz
            // and sounds sour.
            double v = Square(a.Step(hz), hz) + Square(c.Step(hz * 1.01), hz);
            return 0.2 * v * AR(t, 0.005, 0.18, 0.03);
        });
    }
    OnePoleLowPass lp;
    // Filtering the finished mix softens both notes with one filter. It must run before Normalize,
    // as it lowers the peaks.
    Filter(b, [&](double x, size_t) { return lp.Process(x, 2500); });
    FadeEdges(b, 0.0, 0.05);
    Normalize(b, 0.6);
    return b;
}

Buf WordFinished() {
    Buf b = Make(1.2);
    Rng rng(32);
    const double notes[] = {79, 83, 86, 91}; // G5 B5 D6 G6
    // The run ends at 0.18 s, and the bell repeats its top note one step later.
    for (int i = 0; i < 4; ++i) Pluck(b, 0.06 * i, MidiToHz(notes[i]), 0.35, 0.8, rng, false, 0.7);
    Bell(b, 0.24, MidiToHz(91), 0.3, 0.6);
    Reverb(b, 0.25, 1.0, false);
    FadeEdges(b, 0.0, 0.12);
    Normalize(b, 0.8);
    return b;
}

Buf Streak() {
    Buf b = Make(1.3);
    Rng rng(33);
    const int scale[] = {0, 2, 4, 7, 9};
    for (int i = 0; i < 8; ++i) {
        // Same octave step as in MapUnlock: the eighth note, i = 7, is 72 + 12 + 4 = 88.
        double midi = 72 + 12 * (i / 5) + scale[i % 5];
        Pluck(b, 0.04 * i, MidiToHz(midi), 0.3, 0.5, rng, false, 0.8);
    }
    Bell(b, 0.34, MidiToHz(96), 0.35, 0.5);
    for (int k = 0; k < 12; ++k) {
        double at = 0.2 + 0.7 * rng.Unit();
        double hz = rng.Range(5000, 9500);
        Add(b, at, 0.17, [=](double t, long) { return 0.05 * Sine(hz * t) * Decay(t, 0.02); });
    }
    Reverb(b, 0.25, 1.0, false);
    FadeEdges(b, 0.0, 0.12);
    Normalize(b, 0.8);
    return b;
}

// ---- battle ----
// A gunshot: a bright crack, a body thump and a short noise tail; `boom`
// lowers and lengthens it for heavier guns.
Buf Shot(uint32_t seed, double crackHz, double boom, double tail) {
    // The noise tail takes tail * 2 and about a quarter second is left for the reverb: a tail of
    // 0.12 gives 0.49 s, one of 0.6 gives 1.45 s.
    Buf b = Make(0.25 + tail * 2.0);
    Rng rng(seed);
    NoiseBand(b, 0.0, 0.04, crackHz, 1.2, 0.9, rng, [](double t) { return Decay(t, 0.008); });
    // boom divides the pitch and multiplies the length, so it must be above zero. At 1 the thump
    // falls from 180 to 45 Hz; at 3 it falls from 60 to 15 Hz and lasts three times as long.
    Thump(b, 0.0, 180 / boom, 45 / boom, 0.03 * boom, 0.8);
    OnePoleLowPass lp;
    Add(b, 0.005, tail * 2.0, [&](double t, long) {
        // A larger boom also darkens the tail, with a cutoff of 2800 Hz at 1 and about 1133 Hz at
        // 3.
        return 0.45 * lp.Process(rng.Signed(), 2500 / boom + 300) * Decay(t, tail * 0.5) * Attack(t, 0.002);
    });
    Reverb(b, 0.2, 0.6, false);
    FadeEdges(b, 0.0, 0.03);
    Normalize(b, 0.8);
    return b;
}

// The guns differ in crack pitch, weight and tail length, and each has its own seed so that their
// noise is not the same.
Buf RifleShot() { return Shot(40, 4200, 1.0, 0.12); }
Buf SniperShot() { return Shot(41, 5200, 1.3, 0.35); }
Buf BunkerGun() { return Shot(42, 3000, 1.6, 0.2); }
Buf TankCannon() { return Shot(43, 1500, 3.0, 0.6); }
Buf Bazooka() {
    // The rocket's rush is laid over a finished shot. That shot is already at full level, so the
    // sum has to be normalized again.
    Buf b = Shot(44, 2200, 2.2, 0.4);
    Rng rng(45);
    NoiseBand(b, 0.0, 0.25, 900, 0.8, 0.5, rng, [](double t) { return Attack(t, 0.02) * Decay(t, 0.08); });
    Normalize(b, 0.8);
    return b;
}
Buf MortarFire() {
    Buf b = Shot(46, 1800, 2.5, 0.3);
    // A deeper and longer thump than the one inside Shot, for the hollow sound of the tube.
    Thump(b, 0.0, 90, 40, 0.12, 0.9);
    Normalize(b, 0.8);
    return b;
}

// Rapid fire: `shots` cracks `gap` seconds apart.
Buf Burst(uint32_t seed, int shots, double gap, double crackHz) {
    // Six shots 0.07 s apart need 0.42 s, and the extra 0.25 s lets the last one and its reverb
    // die away.
    Buf b = Make(shots * gap + 0.25);
    Rng rng(seed);
    for (int i = 0; i < shots; ++i) {
        // Up to 3 ms of jitter keeps the fire from sounding like a machine tone. The first shot
        // can come out before zero, so both calls below clamp it.
        const double at = i * gap + 0.003 * rng.Signed();
        NoiseBand(b, std::max(0.0, at), 0.03, crackHz, 1.4, 0.8, rng, [](double t) { return Decay(t, 0.006); });
        Thump(b, std::max(0.0, at), 160, 60, 0.02, 0.6);
    }
    Reverb(b, 0.15, 0.5, false);
    FadeEdges(b, 0.0, 0.05);
    Normalize(b, 0.75);
    return b;
}
Buf MachineGun() { return Burst(47, 6, 0.07, 3600); }
Buf JetGuns() { return Burst(48, 10, 0.045, 4200); }

Buf Flame() {
    Buf b = Make(0.8);
    Rng rng(49);
    OnePoleLowPass lp;
    Add(b, 0.0, 0.8, [&](double t, long) {
        // The cutoff swings between 400 and 1400 Hz seven times a second, which makes the flame
        // flutter.
        return 0.8 * lp.Process(rng.Signed(), 900 + 500 * Sine(7 * t)) * AR(t, 0.05, 0.8, 0.25);
    });
    // The envelope holds for the whole 0.8 s, so the closing fade is what ends the flame.
    FadeEdges(b, 0.01, 0.1);
    Normalize(b, 0.7);
    return b;
}

Buf GrenadeThrow() {
    Buf b = Make(0.35);
    Rng rng(50);
    // The slow 0.08 s attack makes the noise swell like a swing of the arm instead of a hit.
    NoiseBand(b, 0.0, 0.3, 1400, 1.5, 0.5, rng, [](double t) { return Attack(t, 0.08) * Decay(t, 0.1); });
    Thump(b, 0.0, 260, 180, 0.02, 0.3);
    FadeEdges(b, 0.0, 0.05);
    Normalize(b, 0.6);
    return b;
}

// A falling shell: a whistle gliding down, ending in a thud.
Buf FallWhistle(uint32_t seed, double fromHz, double toHz, double seconds) {
    Buf b = Make(seconds + 0.3);
    Rng rng(seed);
    Phase p;
    Add(b, 0.0, seconds, [&](double t, long) {
        // The pitch falls in a straight line: from 1900 to 900 Hz over 0.9 s it is at 1400 Hz
        // halfway. seconds is a divisor and must be above zero.
        const double hz = fromHz + (toHz - fromHz) * (t / seconds);
        return 0.5 * Sine(p.Step(hz)) * AR(t, 0.1, seconds, 0.05);
    });
    // The thud starts exactly where the whistle stops. It would ring longer than the 0.3 s kept
    // for it, so the fade closes it.
    Thump(b, seconds, 120, 40, 0.08, 0.9);
    FadeEdges(b, 0.0, 0.05);
    Normalize(b, 0.7);
    return b;
}
Buf BombWhistle() { return FallWhistle(51, 1900, 900, 0.9); }
Buf ShellWhistle() { return FallWhistle(52, 2400, 1400, 0.6); }
Buf MortarWhistle() { return FallWhistle(53, 1600, 1000, 0.7); }

Buf TimeBomb() {
    Buf b = Make(0.8);
    Rng rng(54);
    // Three ticks at 0, 0.08 and 0.16 s. They use the same bell as other recipes, but the tiny
    // last argument leaves just a click.
    for (int i = 0; i < 3; ++i) Bell(b, 0.08 * i, 2200, 0.25, 0.03);
    Thump(b, 0.3, 150, 35, 0.2, 1.0);
    OnePoleLowPass lp;
    // Blast noise and thump start together at 0.3 s; the noise stops at 0.75 s, inside the 0.8 s
    // buffer.
    Add(b, 0.3, 0.45, [&](double t, long) { return 0.6 * lp.Process(rng.Signed(), 1200) * Decay(t, 0.15); });
    FadeEdges(b, 0.0, 0.05);
    Normalize(b, 0.8);
    return b;
}

Buf DropUnit() {
    Buf b = Make(0.4);
    Rng rng(55);
    // Boots landing and kit rattling.
    Thump(b, 0.0, 140, 80, 0.04, 0.8);
    // The rattle comes 30 ms after the landing, so the thump is heard first.
    NoiseBand(b, 0.03, 0.2, 2600, 2.0, 0.3, rng, [](double t) { return Decay(t, 0.05); });
    FadeEdges(b, 0.0, 0.05);
    Normalize(b, 0.6);
    return b;
}

Buf UnitDead() {
    Buf b = Make(0.6);
    Rng rng(56);
    Thump(b, 0.1, 110, 50, 0.08, 0.9);
    Phase p;
    // The voice slides from 260 to 210 Hz, and the body's thump falls in its middle, at 0.1 s.
    Add(b, 0.0, 0.25, [&](double t, long) { return 0.25 * Saw(p.Step(260 - 200 * t), 260) * AR(t, 0.01, 0.25, 0.1); });
    FadeEdges(b, 0.0, 0.08);
    Normalize(b, 0.6);
    return b;
}

} // namespace

// Each recipe seeds its own generator, so a sound comes out the same whether the whole table is
// rendered or just a few names, and entries can be added or moved freely. The last value is true
// for sounds made to repeat without a gap.
std::vector<Recipe> Effects() {
    return {
        {"engine_sound", EngineSound, true},
        {"start_engine", StartEngine, false},
        {"car_crash", CarCrash, false},
        {"vehicle_alarm", VehicleAlarm, false},
        {"reach_destination", ReachDestination, false},
        {"brake_puff", BrakePuff, false},
        {"gear_change", GearChange, false},
        {"reverse", Reverse, true},
        {"lift", Lift, false},
        {"open", Open, false},
        {"close", Close, false},
        {"button_tap", ButtonTap, false},
        {"coin", Coin, false},
        {"coin_collection_2", CoinCollection2, false},
        {"win", Win, false},
        {"map_unlock", MapUnlock, false},
        {"hammering_and_sawing", HammeringAndSawing, false},
        {"upgrade_complete", UpgradeComplete, false},
        {"upgrade", Upgrade, false},
        {"crate_reward", CrateReward, false},
        {"spin_tuk", SpinTuk, false},
        {"spin_win", SpinWin, false},
        {"whistle", Whistle, false},
        {"cashbox_pickup", CashboxPickup, false},
        {"aircraft", Aircraft, false},
        {"rifle_shot", RifleShot, false},
        {"sniper_shot", SniperShot, false},
        {"machine_gun", MachineGun, false},
        {"jet_guns", JetGuns, false},
        {"bunker_gun", BunkerGun, false},
        {"tank_cannon", TankCannon, false},
        {"bazooka", Bazooka, false},
        {"mortar_fire", MortarFire, false},
        {"flame", Flame, false},
        {"grenade_throw", GrenadeThrow, false},
        {"bomb_whistle", BombWhistle, false},
        {"shell_whistle", ShellWhistle, false},
        {"mortar_whistle", MortarWhistle, false},
        {"time_bomb", TimeBomb, false},
        {"drop_unit", DropUnit, false},
        {"unit_dead", UnitDead, false},
        {"letter_selected", LetterSelected, false},
        {"wrong", Wrong, false},
        {"word_finished", WordFinished, false},
        {"streak", Streak, false},
    };
}

} // namespace synth
