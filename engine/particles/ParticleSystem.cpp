/*
 * Emits, moves and draws the particles of one node from a ParticleConfig. Setup derives the
 * emission rate, seeds the random generator and starts the emission; entering the scene schedules
 * the update. An update first adds the particles that are due, then ages and moves the live ones,
 * and drawing reads the result. The random draws come in a fixed sequence per system, so
 * reordering the calls to vary changes how an effect looks.
 */
#include "engine/particles/ParticleSystem.hpp"

#include "engine/base/Log.hpp"
#include "engine/base/MissingContent.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Director.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
constexpr std::uint32_t kSeedBase = 0x5eed1e55u;

// The first system gets kSeedBase and each later one a different seed, in the same sequence on
// every run; the unsigned arithmetic wraps around.
std::uint32_t nextSeed()
{
    static std::uint32_t systems = 0;
    return kSeedBase + 0x9e3779b9u * systems++;
}

// Variance can push a channel outside 0..1, so it is clamped before scaling: 1.3 gives 255, and
// 0.5 gives 127.5, rounded to 128.
std::uint8_t toByte(float unit) { return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f)); }

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    ParticleConfig config;
    std::string error;
    if (!config.loadFromFile(plistFile, error)) {
        if (error == "missing") {
            reportMissingContent(plistFile, "ParticleSystem::create");
        } else {
            Log::write("particle file \"%s\" is broken: %s", plistFile.c_str(), error.c_str());
        }
        return nullptr;
    }
    return createWithConfig(config);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config)
{
    return createAutoreleasedBy<ParticleSystem>([&](ParticleSystem& system) { return system.initWithConfig(config); });
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config)
{
    if (!Node::init()) return false;
    m_config = config;
    // A config built in code may not have passed through parse, and a negative count would become
    // huge when cast to size_t below.
    m_config.maxParticles = std::max(0, m_config.maxParticles);
    // With no rate given, the count is spread over one lifetime: 100 particles living 2 seconds
    // give 50 a second.
    m_emissionRate = m_config.emissionRate > 0 ? m_config.emissionRate
                                               : static_cast<float>(m_config.maxParticles) / std::max(m_config.life, 1e-3f);
    m_particles.reserve(static_cast<std::size_t>(m_config.maxParticles));
    m_random.seed(nextSeed());
    if (!m_config.textureFileName.empty()) {
        // A missing picture is reported by the texture cache.
        m_texture.reset(Director::getInstance().getTextureCache().addImage(m_config.textureFileName));
    }
    resetSystem();
    return true;
}

void ParticleSystem::resetSystem()
{
    // Only the emission starts over; particles already alive are kept.
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

float ParticleSystem::vary(float value, float variance)
{
    // No random number is drawn for a zero variance. Otherwise 10 with variance 2 gives a value
    // from 8 to 12.
    if (variance == 0) return value;
    std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
    return value + variance * spread(m_random);
}

void ParticleSystem::emitOne()
{
    const ParticleConfig& c = m_config;
    Particle p{};
    p.x = vary(0, c.sourcePositionVarianceX);
    p.y = vary(0, c.sourcePositionVarianceY);
    // Kept above zero because the rates below divide by it.
    float life = std::max(vary(c.life, c.lifeVariance), 1e-3f);
    p.timeLeft = life;
    float angle = vary(c.angle, c.angleVariance) * kDegreesToRadians;
    float speed = vary(c.speed, c.speedVariance);
    p.vx = std::cos(angle) * speed;
    p.vy = std::sin(angle) * speed;

    float sr = vary(c.startColor.r, c.startColorVariance.r), sg = vary(c.startColor.g, c.startColorVariance.g);
    float sb = vary(c.startColor.b, c.startColorVariance.b), sa = vary(c.startColor.a, c.startColorVariance.a);
    float er = vary(c.endColor.r, c.endColorVariance.r), eg = vary(c.endColor.g, c.endColorVariance.g);
    float eb = vary(c.endColor.b, c.endColorVariance.b), ea = vary(c.endColor.a, c.endColorVariance.a);
    p.r = sr;
    p.g = sg;
    p.b = sb;
    p.a = sa;
    p.dr = (er - sr) / life;
    p.dg = (eg - sg) / life;
    p.db = (eb - sb) / life;
    p.da = (ea - sa) / life;

    float startSize = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
    // A negative end size means no change, so dsize becomes 0 for whatever start size was drawn.
    float endSize = c.endSize < 0 ? startSize : std::max(0.0f, vary(c.endSize, c.endSizeVariance));
    p.size = startSize;
    p.dsize = (endSize - startSize) / life;
    float startSpin = vary(c.startSpin, c.startSpinVariance);
    float endSpin = vary(c.endSpin, c.endSpinVariance);
    p.rotation = startSpin;
    p.drotation = (endSpin - startSpin) / life;
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt)
{
    if (m_active) {
        // Emission stops exactly at the duration: only the part of the step before it emits.
        // (Frame steps summed in float fall a hair short of round durations.)
        float emitting = dt;
        // With a duration of 1, 0.95 elapsed and a step of 0.1, only 0.05 seconds emit. A negative
        // duration never ends here.
        if (m_config.duration >= 0 && m_elapsed + dt >= m_config.duration - 1e-4f) {
            emitting = std::max(0.0f, m_config.duration - m_elapsed);
            m_active = false;
        }
        m_elapsed += dt;
        m_emitCounter += emitting * m_emissionRate;
        // The counter keeps the fraction for later steps: 30 a second at steps of 1/60 adds 0.5, a
        // particle every other step. At the limit a due particle is dropped, not saved up.
        while (m_emitCounter >= 1.0f) {
            m_emitCounter -= 1.0f;
            if (m_particles.size() < static_cast<std::size_t>(m_config.maxParticles)) emitOne();
        }
    }

    const float gx = m_config.gravityX * dt, gy = m_config.gravityY * dt;
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeLeft -= dt;
        if (p.timeLeft <= 0) {
            // The last particle fills the gap and `i` stays, so it gets its own step next; the
            // list therefore keeps no order.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        p.vx += gx;
        p.vy += gy;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.r += p.dr * dt;
        p.g += p.dg * dt;
        p.b += p.db * dt;
        p.a += p.da * dt;
        p.size = std::max(0.0f, p.size + p.dsize * dt);
        p.rotation += p.drotation * dt;
        ++i;
    }

    if (m_autoRemove && !m_active && m_particles.empty() && getParent()) {
        // The scheduler holds this node while its update runs, so removal here is safe.
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld)
{
    if (!m_texture || m_particles.empty()) return;
    const float nodeOpacity = static_cast<float>(getOpacity()) / 255.0f;
    for (const Particle& p : m_particles) {
        if (p.size <= 0 || p.a <= 0) continue;
        float radians = -p.rotation * kDegreesToRadians;
        float cosR = std::cos(radians), sinR = std::sin(radians);
        AffineTransform t;
        t.a = cosR;
        t.b = sinR;
        t.c = -sinR;
        t.d = cosR;
        t.tx = p.x;
        t.ty = p.y;
        // The quad is centred on the particle, so it turns and scales about its own middle.
        float half = p.size / 2;
        renderer.drawTexturedQuad(m_texture.get(), toWorld.concat(t), Rect(-half, -half, p.size, p.size),
                                  Rect(0, 0, 1, 1), Color4B(toByte(p.r), toByte(p.g), toByte(p.b), toByte(p.a * nodeOpacity)));
    }
}

} // namespace eng
