#pragma once
// A particle emitter: one class for UI bursts (reward windows, the word game)
// and for world effects the 2D batch draws (the battle).
//
// Simulation
//   Update() advances the emitter by the frame's game time (Time::deltaTime;
//   unscaledTime switches to Time::unscaledDeltaTime), so a pause (time scale
//   0) freezes it. Simulate(dt) is the same step, public for tools and tests.
//   A step, in order: every live particle ages by dt, dies once age >=
//   lifetime, and moves: velocity += gravity * dt, velocity *= 1 / (1 +
//   drag * dt), position += velocity * dt, rotation += angularVelocity * dt.
//   Then the step's emission (rate and bursts of the cycle, capped at
//   maxParticles) adds particles at age 0, which first move in the next
//   step. Live values (size, colour, sheet frame) follow the life fraction
//   age / lifetime.
//   Particles sit in one plain array; a dead one is replaced by the last, so
//   the order of particles() changes as they die.
//
// Emission
//   A cycle lasts `duration` seconds. `rate` particles per second come
//   evenly; each burst fires `count` particles at `time` seconds into the
//   cycle, `cycles` times, `interval` seconds apart. With `loop` the cycle
//   starts again; without, emission ends after one cycle and the emitter
//   finishes once its last particle has died (onFinished is raised once, and
//   the object is destroyed when destroyOnFinish is set).
//   Play() starts a cycle from the beginning (live particles stay), Stop()
//   ends emission (live particles live out their time), Clear() removes every
//   live particle. Emit(n) spawns n at once, playing or not.
//
// Randomness
//   Every start value is drawn from the emitter's own stream, seeded from
//   `seed` at Awake and by SetSeed; it never touches the game's eng::Random.
//   The same seed and the same steps give the same particles. seed 0 takes
//   the next value of a process-wide sequence, so siblings differ.
//
// Space and units
//   Local space: positions, velocities and gravity are in the object's own
//   frame (canvas units under a canvas), and the particles follow the
//   object. World space: particles are born at the object's world position
//   (x, y) and stay where they were born when the object moves; gravity is
//   a world vector. Sizes are full quad widths in the same units, rotations
//   in degrees (counter-clockwise), speeds in units per second.
//   Direction: `angle` degrees (0 = +x, 90 = up) with `spread` degrees of
//   full cone; a Circle shape with radialDirection emits away from its
//   centre instead.
//
// Drawing
//   Under a canvas the UI pass draws it like any Graphic: one quad per live
//   particle, coloured startColour x colour-over-life x the Graphic's color,
//   with the sprite (or sheet frame) for texture. Outside a canvas it is a
//   world renderer of the 2D batch (engine/render/batch2d.h): the same quads
//   at the particles' world positions, in the object's world z, sorted by
//   `sortingOrder`. It never catches pointer events (raycastTarget starts
//   false).
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/event.h"
#include "engine/render/batch2d.h"
#include "engine/render/color.h"
#include "engine/ui/graphic.h"

namespace eng {

class FieldTable;

enum class ParticleSpace { Local, World };
enum class ParticleShape { Point, Circle, Rectangle };

struct ParticleBurst {
    float time = 0.0f; // seconds into the cycle
    int count = 10;
    int cycles = 1;
    float interval = 0.1f; // seconds between the cycles of the burst
    static const FieldTable& Fields();
};

struct Particle {
    glm::vec2 position{0.0f}; // simulation space
    glm::vec2 velocity{0.0f};
    float age = 0.0f, lifetime = 1.0f; // seconds
    float startSize = 1.0f;
    float rotation = 0.0f;        // degrees
    float angularVelocity = 0.0f; // degrees per second
    Color startColor;
    int startFrame = 0;
    // Live values, refreshed every step.
    float size = 1.0f;
    Color color;
    int frame = 0;
};

class ParticleEmitter : public Graphic, public RenderItem {
public:
    ParticleEmitter() { raycastTarget = false; }

    // ---- emission ----
    bool playOnAwake = true; // Play() on each enable
    float duration = 1.0f;   // seconds per cycle
    bool loop = false;
    float rate = 0.0f; // particles per second
    std::vector<ParticleBurst> bursts;
    int maxParticles = 500;
    bool unscaledTime = false;
    bool destroyOnFinish = false;
    int seed = 0;

    // ---- start values: uniform in [x, y] ----
    glm::vec2 lifetime{1.0f, 1.0f};   // seconds
    glm::vec2 startSpeed{100.0f, 100.0f};
    glm::vec2 startSize{20.0f, 20.0f};
    glm::vec2 startRotation{0.0f, 0.0f}; // degrees
    glm::vec2 angularVelocity{0.0f, 0.0f};
    Color startColor = Color::White();
    Color startColorB = Color::White(); // start colours blend randomly between the two

    // ---- shape and direction ----
    ParticleShape shape = ParticleShape::Point;
    float radius = 0.0f;            // Circle: spawn inside this radius
    glm::vec2 boxSize{0.0f, 0.0f};  // Rectangle: spawn inside, centred on the origin
    float angle = 90.0f;            // degrees, 0 = +x
    float spread = 0.0f;            // degrees of full cone
    bool radialDirection = false;   // Circle: away from the centre
    ParticleSpace space = ParticleSpace::Local;

    // ---- over life ----
    glm::vec2 gravity{0.0f, 0.0f}; // units per second squared
    float drag = 0.0f;             // 1/s
    // Keys spread evenly over the life (first at birth, last at death),
    // linear between; empty means 1 / white.
    std::vector<float> sizeOverLife;
    std::vector<Color> colorOverLife;

    // ---- sprite sheet ----
    std::shared_ptr<Sprite> sprite; // nullptr: plain white quads
    int sheetColumns = 1, sheetRows = 1;
    int sheetFrames = 0;        // 0: columns x rows
    bool randomStartFrame = false;
    float sheetCycles = 0.0f;   // frames run through this many times over a life
    int sortingOrder = 0;       // outside a canvas: depth ties in the 2D batch

    // ---- control ----
    void Play();
    void Stop();
    void Clear();
    void Emit(int count);
    void Simulate(float dt);
    void SetSeed(uint32_t value);

    bool isPlaying() const { return _playing; }   // emitting or waiting for its particles
    bool isEmitting() const { return _emitting; }
    bool isAlive() const { return _emitting || !_particles.empty(); }
    int particleCount() const { return int(_particles.size()); }
    std::span<const Particle> particles() const { return _particles; }
    // A particle's position in world space (x, y), whatever the space.
    glm::vec2 WorldPosition(const Particle& p) const;
    // The sprite window of a sheet frame (v up).
    Rect FrameUv(int frame) const;
    float cycleTime() const { return _cycleTime; }

    // Raised once when a non-looping emitter has finished (see top).
    Event<> onFinished;

    // ---- component and graphic ----
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    const Texture* mainTexture() const override;
    void PopulateMesh(UIMeshBuilder& mb, const Rect& rect, float pixelScale) override;
    const char* DrawKindName() const override { return "Particles"; }
    std::string DrawDetail() const override;

    // ---- world renderer (outside a canvas) ----
    Component* renderComponent() override { return this; }
    int renderSortingOrder() const override { return sortingOrder; }
    bool RenderBounds(glm::vec3& lo, glm::vec3& hi) const override;
    void AppendBatch(BatchBuilder& b) const override;
    const char* RenderKindName() const override { return "Particles"; }
    std::string RenderDetail() const override { return DrawDetail(); }
    Color RenderColor() const override { return color; }

    static const FieldTable& Fields();

private:
    uint32_t NextU32();
    float Uniform(float a, float b);
    void Spawn();
    void EmitForStep(float from, float to);
    void RefreshLive(Particle& p) const;
    int FrameCount() const;

    std::vector<Particle> _particles;
    uint64_t _rng = 0x853c49e6748fea9bULL;
    float _cycleTime = 0.0f;
    float _rateCarry = 0.0f; // fractional particles owed by the rate
    bool _playing = false, _emitting = false, _seeded = false;
};

} // namespace eng
