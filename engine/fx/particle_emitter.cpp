/*
 * Simulates a 2D particle system on the CPU and turns its particles into textured quads. Update
 * feeds a time step to Simulate, which ages and moves the live particles first and then emits new
 * ones from bursts and rate, so a new particle starts at age 0. PopulateMesh builds the quads for
 * a UI mesh, AppendBatch those for the sprite batch. Positions are stored in the object's frame or
 * in world space, as `space` says, and the drawing code converts them. Random values come from a
 * generator per emitter, which must be seeded before the first draw.
 */
#include "engine/fx/particle_emitter.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/time.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas.h"

namespace eng {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Keys spread evenly over [0, 1], linear between.
template <class T>
T EvenKeys(const std::vector<T>& keys, float t, T fallback) {
    if (keys.empty()) return fallback;
    if (keys.size() == 1 || t <= 0.0f) return keys.front();
    if (t >= 1.0f) return keys.back();
    // With three keys and t = 0.75, x is 1.5: i = 1 and f = 0.5, halfway between the second and
    // third key. The ends returned above, so keys[i + 1] exists.
    float x = t * float(keys.size() - 1);
    size_t i = size_t(x);
    float f = x - float(i);
    if constexpr (std::is_same_v<T, Color>) return Color::Lerp(keys[i], keys[i + 1], f);
    else return keys[i] + (keys[i + 1] - keys[i]) * f;
}

std::atomic<uint32_t> gSeedSequence{0};

} // namespace

// PCG32 (one multiply and a shift per draw: cheap enough for every particle).
uint32_t ParticleEmitter::NextU32() {
    uint64_t old = _rng;
    _rng = old * 6364136223846793005ULL + 1442695040888963407ULL;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    // Rotates right by the top five bits of the old state. The mask keeps the left shift below 32
    // when `rot` is 0, as a shift by the full width is undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

float ParticleEmitter::Uniform(float a, float b) {
    // Equal ends use up no random number, so giving a fixed value a range shifts every later draw
    // of a seeded emitter. The ends may also come in falling order.
    if (a == b) return a;
    float u = float(NextU32() >> 8) * (1.0f / 16777215.0f); // [0, 1] both ends
    return a + (b - a) * u;
}

void ParticleEmitter::SetSeed(uint32_t value) {
    // Starting from 0 discards the earlier state, so the same value gives the same sequence
    // whatever was drawn before.
    _rng = 0;
    NextU32();
    _rng += 0x853c49e6748fea9bULL ^ (uint64_t(value) * 0x9e3779b97f4a7c15ULL);
    NextU32();
    _seeded = true;
}

void ParticleEmitter::Awake() {
    // Keeps a seed that was set before Awake. With `seed` at 0, the shared counter gives each
    // emitter a different sequence, which depends on the order in which they wake.
    if (!_seeded) SetSeed(seed != 0 ? uint32_t(seed) : 0x5bd1e995u + ++gSeedSequence);
}

void ParticleEmitter::OnEnable() {
    // An emitter under a Canvas does not register itself for rendering; PopulateMesh supplies its
    // quads.
    if (!GetComponentInParent<Canvas>()) RegisterRender();
    if (playOnAwake) Play();
}

void ParticleEmitter::OnDisable() {
    UnregisterRender();
    Stop();
    Clear();
    // Cleared directly, so disabling an emitter does not raise onFinished.
    _playing = false;
}

void ParticleEmitter::Update() { Simulate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleEmitter::Play() {
    // Play can come before Awake, and the burst below already draws random numbers.
    if (!_seeded) Awake();
    _cycleTime = 0.0f;
    _rateCarry = 0.0f;
    _playing = _emitting = true;
    // A burst at 0 s shows on the first drawn frame, not one step late.
    EmitForStep(-1.0f, 0.0f);
}

// Live particles play on. onFinished follows from Simulate when the last one has died.
void ParticleEmitter::Stop() { _emitting = false; }

void ParticleEmitter::Clear() { _particles.clear(); }

int ParticleEmitter::FrameCount() const {
    int all = std::max(1, sheetColumns) * std::max(1, sheetRows);
    // A 4 by 4 sheet gives 16 frames when `sheetFrames` is 0, 10 when it is 10, and still 16 when
    // it is 20.
    return sheetFrames > 0 ? std::min(sheetFrames, all) : all;
}

void ParticleEmitter::Spawn() {
    // A full emitter drops the new particle before drawing any random number.
    if (int(_particles.size()) >= maxParticles) return;
    Particle p;
    glm::vec2 local{0.0f};
    switch (shape) {
    case ParticleShape::Point: break;
    case ParticleShape::Circle: {
        // sqrt keeps the density even over the disc
        float r = radius * std::sqrt(Uniform(0.0f, 1.0f));
        float a = Uniform(0.0f, 360.0f) * kDegToRad;
        local = {std::cos(a) * r, std::sin(a) * r};
        break;
    }
    case ParticleShape::Rectangle:
        local = {Uniform(-0.5f, 0.5f) * boxSize.x, Uniform(-0.5f, 0.5f) * boxSize.y};
        break;
    }
    // `spread` is the whole width of the fan: angle 90 with spread 30 gives directions from 75 to
    // 105 degrees.
    float dirDeg = angle + Uniform(-0.5f, 0.5f) * spread;
    float dir = dirDeg * kDegToRad;
    // Points away from the centre, keeping only the random part of the spread. A particle exactly
    // at the centre has no outward direction and uses `angle`.
    if (shape == ParticleShape::Circle && radialDirection && (local.x != 0.0f || local.y != 0.0f))
        dir = std::atan2(local.y, local.x) + (dirDeg - angle) * kDegToRad;
    float speed = Uniform(startSpeed.x, startSpeed.y);
    glm::vec2 vel{std::cos(dir) * speed, std::sin(dir) * speed};
    // Converted once, at birth, so the particles stay behind when the emitter moves. The position
    // has w = 1 and takes the translation; the velocity has w = 0 and takes only rotation and
    // scale.
    if (space == ParticleSpace::World && gameObject()) {
        glm::mat4 m = transform()->LocalToWorld();
        local = glm::vec2(m * glm::vec4(local, 0.0f, 1.0f));
        vel = glm::vec2(m * glm::vec4(vel, 0.0f, 0.0f));
    }
    p.position = local;
    p.velocity = vel;
    // RefreshLive divides by the lifetime, so it must stay above 0.
    p.lifetime = std::max(1e-4f, Uniform(lifetime.x, lifetime.y));
    p.startSize = Uniform(startSize.x, startSize.y);
    p.rotation = Uniform(startRotation.x, startRotation.y);
    p.angularVelocity = Uniform(angularVelocity.x, angularVelocity.y);
    p.startColor = Color::Lerp(startColor, startColorB, Uniform(0.0f, 1.0f));
    p.startFrame = randomStartFrame ? int(NextU32() % uint32_t(FrameCount())) : 0;
    // Sets the size, colour and frame now, because a particle can be drawn before its first
    // simulation step.
    RefreshLive(p);
    _particles.push_back(p);
}

void ParticleEmitter::Emit(int count) {
    if (!_seeded) Awake();
    for (int i = 0; i < count; ++i) Spawn();
}

// Bursts whose moment lies in (from, to] of the cycle, then the rate's share.
void ParticleEmitter::EmitForStep(float from, float to) {
    for (const ParticleBurst& b : bursts)
        for (int k = 0; k < std::max(1, b.cycles); ++k) {
            // A burst at 0.5 s with 3 cycles and an interval of 0.2 fires at 0.5, 0.7 and 0.9. As
            // `from` is excluded and `to` included, adjoining steps neither repeat nor miss a
            // moment; one at or past `duration` does not fire.
            float t = b.time + float(k) * b.interval;
            if (t > from && t <= to && t < duration) Emit(b.count);
        }
    if (rate > 0.0f && to > from && from >= 0.0f) {
        // Keeps the fraction between steps. At a rate of 10 and steps of 0.016 s, each adds 0.16:
        // the seventh reaches 1.12, emits one particle and leaves 0.12.
        _rateCarry += rate * (to - from);
        int n = int(_rateCarry);
        _rateCarry -= float(n);
        Emit(n);
    }
}

void ParticleEmitter::RefreshLive(Particle& p) const {
    float t = p.age / p.lifetime;
    p.size = p.startSize * EvenKeys(sizeOverLife, t, 1.0f);
    p.color = p.startColor * EvenKeys(colorOverLife, t, Color::White());
    int frames = FrameCount();
    p.frame = p.startFrame;
    // With 8 frames, 2 cycles and t = 0.75, 12 frames have passed, which wraps to frame 4 when the
    // start frame is 0.
    if (sheetCycles > 0.0f && frames > 1) p.frame = (p.startFrame + int(t * sheetCycles * float(frames))) % frames;
}

void ParticleEmitter::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    if (!_particles.empty()) {
        // Stays above 0 and at most 1 however long the step, so drag slows a particle but cannot
        // turn it round: drag 2 over 0.1 s keeps about 83% of the speed.
        float damp = drag > 0.0f ? 1.0f / (1.0f + drag * dt) : 1.0f;
        glm::vec2 dv = gravity * dt;
        for (size_t i = 0; i < _particles.size();) {
            Particle& p = _particles[i];
            p.age += dt;
            if (p.age >= p.lifetime) {
                // Fills the gap with the last particle, which avoids shifting the rest but changes
                // their order. `i` stays put so that the moved particle gets its step too.
                p = _particles.back();
                _particles.pop_back();
                continue;
            }
            p.velocity = (p.velocity + dv) * damp;
            p.position += p.velocity * dt;
            p.rotation += p.angularVelocity * dt;
            RefreshLive(p);
            ++i;
        }
    }
    if (_emitting && dt > 0.0f) {
        float from = _cycleTime, to = _cycleTime + dt;
        // One step may cross the cycle's end, even several times. With a duration of 1, a start at
        // 0.9 and a step of 0.3, it emits for (0.9, 1], then the bursts at 0 s, then (0, 0.2].
        // Each turn takes `duration` off `to`, so `duration` must be above 0.
        while (_emitting && to >= duration) {
            EmitForStep(from, duration);
            if (!loop) {
                _emitting = false;
                break;
            }
            to -= duration;
            from = -1.0f; // the next cycle's bursts at 0 s count
            EmitForStep(from, 0.0f);
            from = 0.0f;
        }
        if (_emitting) {
            EmitForStep(from, to);
            _cycleTime = to;
        } else {
            _cycleTime = duration;
        }
    }
    if (_playing && !_emitting && _particles.empty()) {
        // Cleared before the event is raised, so each Play finishes at most once and a handler can
        // start the emitter again. Particles made by Emit alone, without Play, raise nothing.
        _playing = false;
        onFinished.Raise();
        if (destroyOnFinish && gameObject()) GameObject::Destroy(gameObject());
    }
}

glm::vec2 ParticleEmitter::WorldPosition(const Particle& p) const {
    if (space == ParticleSpace::World || !gameObject()) return p.position;
    return glm::vec2(transform()->TransformPoint(glm::vec3(p.position, 0.0f)));
}

Rect ParticleEmitter::FrameUv(int frame) const {
    Rect uv = sprite ? sprite->UvRect() : Rect{0, 0, 1, 1};
    int cols = std::max(1, sheetColumns), rows = std::max(1, sheetRows);
    if (cols == 1 && rows == 1) return uv;
    int col = frame % cols, row = frame / cols; // row 0 is the top row
    float w = uv.width / float(cols), h = uv.height / float(rows);
    // V grows upward while rows count from the top, hence the subtraction. In a 4 by 2 sheet over
    // the full texture, frame 5 is column 1, row 1: x = 0.25, y = 0, width 0.25, height 0.5.
    return {uv.x + w * float(col), uv.y + uv.height - h * float(row + 1), w, h};
}

const Texture* ParticleEmitter::mainTexture() const { return sprite ? sprite->texture.get() : nullptr; }

std::string ParticleEmitter::DrawDetail() const {
    return (sprite ? sprite->name : std::string("white")) + " x" + std::to_string(_particles.size());
}

void ParticleEmitter::PopulateMesh(UIMeshBuilder& mb, const Rect&, float) {
    if (_particles.empty()) return;
    glm::mat4 toLocal(1.0f);
    bool world = space == ParticleSpace::World && gameObject();
    // The mesh is built in the object's frame, so world positions are taken back through the
    // inverse matrix.
    if (world) toLocal = glm::inverse(transform()->LocalToWorld());
    mb.vertices.reserve(mb.vertices.size() + _particles.size() * 4);
    mb.indices.reserve(mb.indices.size() + _particles.size() * 6);
    int cols = std::max(1, sheetColumns), rows = std::max(1, sheetRows);
    // Without a sheet all particles share this rectangle, which saves working it out for each one.
    Rect base = FrameUv(0);
    bool sheet = cols > 1 || rows > 1;
    for (const Particle& p : _particles) {
        glm::vec2 c = world ? glm::vec2(toLocal * glm::vec4(p.position, 0.0f, 1.0f)) : p.position;
        float h = p.size * 0.5f;
        float r = p.rotation * kDegToRad;
        // `ax` is half the quad's width turned by the rotation, and `ay` is `ax` turned a further
        // 90 degrees. For size 2 and no rotation they are (1, 0) and (0, 1), which puts the
        // corners at plus and minus 1 around the centre.
        glm::vec2 ax{std::cos(r) * h, std::sin(r) * h}, ay{-ax.y, ax.x};
        Rect uv = sheet ? FrameUv(p.frame) : base;
        Color32 col = p.color.ToColor32();
        uint32_t i0 = mb.AddVertex(c - ax - ay, {uv.x, uv.y}, col);
        uint32_t i1 = mb.AddVertex(c - ax + ay, {uv.x, uv.yMax()}, col);
        uint32_t i2 = mb.AddVertex(c + ax + ay, {uv.xMax(), uv.yMax()}, col);
        uint32_t i3 = mb.AddVertex(c + ax - ay, {uv.xMax(), uv.y}, col);
        mb.AddTriangle(i0, i1, i2);
        mb.AddTriangle(i2, i3, i0);
    }
}

bool ParticleEmitter::RenderBounds(glm::vec3& lo, glm::vec3& hi) const {
    // With no particles the limits below would keep their inverted starting values, so the caller
    // is told there are no bounds.
    if (_particles.empty()) return false;
    glm::vec2 mn(1e30f), mx(-1e30f);
    for (const Particle& p : _particles) {
        glm::vec2 c = WorldPosition(p);
        float h = p.size * 0.71f; // half the diagonal: any rotation fits
        mn = glm::min(mn, c - h);
        mx = glm::max(mx, c + h);
    }
    float z = RenderWorld()[3].z;
    lo = {mn, z};
    hi = {mx, z};
    return true;
}

void ParticleEmitter::AppendBatch(BatchBuilder& b) const {
    b.Use(sprite ? sprite->texture.get() : nullptr, ShaderKind::Sprite);
    // Particles have no depth of their own; the quads all lie at the object's z.
    const float z = RenderWorld()[3].z;
    // Local particles are sized in the object's frame: scale them with it.
    const float scale = space == ParticleSpace::World ? 1.0f : std::abs(transform()->lossyScale().x);
    int cols = std::max(1, sheetColumns), rows = std::max(1, sheetRows);
    const bool sheet = cols > 1 || rows > 1;
    const Rect base = FrameUv(0);
    for (const Particle& p : _particles) {
        glm::vec2 c = WorldPosition(p);
        float h = p.size * 0.5f * scale;
        float r = p.rotation * kDegToRad;
        glm::vec2 ax{std::cos(r) * h, std::sin(r) * h}, ay{-ax.y, ax.x};
        Color32 col = (p.color * color).ToColor32();
        b.Quad({c - ax - ay, z}, {c - ax + ay, z}, {c + ax + ay, z}, {c + ax - ay, z}, sheet ? FrameUv(p.frame) : base, col);
    }
}

const FieldTable& ParticleBurst::Fields() {
    static const FieldTable table = FieldsOf<ParticleBurst>()
                                        .Add("time", &ParticleBurst::time).Range(0, 3600)
                                        .Add("count", &ParticleBurst::count).Range(0, 10000)
                                        .Add("cycles", &ParticleBurst::cycles).Range(1, 1000)
                                        .Add("interval", &ParticleBurst::interval).Range(0, 3600);
    return table;
}

const FieldTable& ParticleEmitter::Fields() {
    // Built on the first call and shared afterwards. The lower bound given for `duration` is above
    // 0, as the cycle loop in Simulate needs.
    static const FieldTable table =
        FieldsOf<ParticleEmitter>()
            .Base<Graphic>()
            .Add("playOnAwake", &ParticleEmitter::playOnAwake)
            .Add("duration", &ParticleEmitter::duration).Range(0.001, 3600)
            .Add("loop", &ParticleEmitter::loop)
            .Add("rate", &ParticleEmitter::rate).Range(0, 100000)
            .Add("bursts", &ParticleEmitter::bursts)
            .Add("maxParticles", &ParticleEmitter::maxParticles).Range(0, 100000)
            .Add("unscaledTime", &ParticleEmitter::unscaledTime)
            .Add("destroyOnFinish", &ParticleEmitter::destroyOnFinish)
            .Add("seed", &ParticleEmitter::seed)
            .Add("lifetime", &ParticleEmitter::lifetime).Range(0.0001, 3600)
            .Add("startSpeed", &ParticleEmitter::startSpeed)
            .Add("startSize", &ParticleEmitter::startSize).Range(0, 100000)
            .Add("startRotation", &ParticleEmitter::startRotation)
            .Add("angularVelocity", &ParticleEmitter::angularVelocity)
            .Add("startColor", &ParticleEmitter::startColor)
            .Add("startColorB", &ParticleEmitter::startColorB)
            .Enum("shape", &ParticleEmitter::shape,
                  {{"Point", ParticleShape::Point}, {"Circle", ParticleShape::Circle}, {"Rectangle", ParticleShape::Rectangle}})
            .Add("radius", &ParticleEmitter::radius).Range(0, 100000)
            .Add("boxSize", &ParticleEmitter::boxSize).Range(0, 100000)
            .Add("angle", &ParticleEmitter::angle)
            .Add("spread", &ParticleEmitter::spread).Range(0, 360)
            .Add("radialDirection", &ParticleEmitter::radialDirection)
            .Enum("space", &ParticleEmitter::space, {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}})
            .Add("gravity", &ParticleEmitter::gravity)
            .Add("drag", &ParticleEmitter::drag).Range(0, 1000)
            .Add("sizeOverLife", &ParticleEmitter::sizeOverLife).Range(0, 1000)
            .Add("colorOverLife", &ParticleEmitter::colorOverLife)
            .Add("sprite", &ParticleEmitter::sprite)
            .Add("sheetColumns", &ParticleEmitter::sheetColumns).Range(1, 64)
            .Add("sheetRows", &ParticleEmitter::sheetRows).Range(1, 64)
            .Add("sheetFrames", &ParticleEmitter::sheetFrames).Range(0, 4096)
            .Add("randomStartFrame", &ParticleEmitter::randomStartFrame)
            .Add("sheetCycles", &ParticleEmitter::sheetCycles).Range(0, 1000)
            .Add("sortingOrder", &ParticleEmitter::sortingOrder)
            .Add("sortingLayer", &ParticleEmitter::sortingLayer);
    return table;
}

PARKHAVEN_COMPONENT(ParticleEmitter);

} // namespace eng
