#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/particles/ParticleConfig.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/Node.hpp"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace eng {

// A particle emitter read from a ".plist" file. Particles live in the system's own node space
// (they move with it), are emitted at its origin (widened by the source position variance) and
// drawn as quads of one texture, which the renderer batches into one draw call.
//
// Randomness comes from a generator of the system's own, seeded from a fixed value and the
// number of systems made before it: effects look the same on every run, and they never draw
// from the game's shared generator (whose draws decide the deal).
class ParticleSystem : public Node {
public:
    // A running system of the file (found along the search paths), or null when the file is
    // missing (reported as missing content) or broken (logged).
    static ParticleSystem* create(const std::string& plistFile);
    // A system of the given parameters (tests, code-made effects).
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    bool initWithConfig(const ParticleConfig& config);
    using Node::init;

    // When set, the system removes itself from its parent (with cleanup) once its emission has
    // ended and its last particle has died. An endless system never does.
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemove = autoRemove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }
    // Ends the emission now; living particles play out.
    void stopSystem() { m_active = false; }
    // Starts emitting afresh (the duration counts again).
    void resetSystem();
    // Whether it still emits.
    bool isActive() const { return m_active; }
    std::size_t getParticleCount() const { return m_particles.size(); }
    const ParticleConfig& getConfig() const { return m_config; }
    Texture2D* getTexture() const { return m_texture.get(); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

    ParticleSystem() = default;

private:
    struct Particle {
        float x, y, vx, vy;
        float r, g, b, a, dr, dg, db, da;
        float size, dsize;
        float rotation, drotation;
        float timeLeft;
    };

    void emitOne();
    float vary(float value, float variance);

    ParticleConfig m_config;
    RefPtr<Texture2D> m_texture;
    std::vector<Particle> m_particles;
    std::mt19937 m_random;
    float m_emissionRate = 0;
    float m_emitCounter = 0;
    float m_elapsed = 0;
    bool m_active = true;
    bool m_autoRemove = false;
};

} // namespace eng
