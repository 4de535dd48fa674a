// Feeds arbitrary bytes to the particle list reader, checks that every value it keeps is in its
// range, and runs a system made from it for a few frames: no value of a list may make a system
// hang, crash or give particles of another colour range.
#include "FuzzCheck.hpp"

#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/ContentReader.hpp"
#include "engine/base/Log.hpp"
#include "engine/particles/ParticleConfig.hpp"
#include "engine/particles/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

void checkColor(const eng::ParticleConfig::Color& color)
{
    for (float channel : {color.r, color.g, color.b, color.a}) {
        fuzzCheck(channel >= 0 && channel <= 1, "colour channels are 0..1");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    eng::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::ContentReader reader("fuzz.plist", eng::ContentReader::Echo::KEEP);
    eng::ParticleConfig config;
    std::string error;
    if (!config.parse(text, reader, error)) return 0;
    fuzzCheck(config.life > 0 && std::isfinite(config.life), "particles live a positive time");
    fuzzCheck(config.maxParticles >= 0 && config.maxParticles <= eng::ParticleConfig::kMaxParticles,
              "the maximum is in its range");
    for (float value : {config.emissionRate, config.duration, config.lifeVariance, config.speed, config.speedVariance,
                        config.angle, config.angleVariance, config.gravityX, config.gravityY,
                        config.sourcePositionVarianceX, config.sourcePositionVarianceY, config.startSize,
                        config.startSizeVariance, config.endSize, config.endSizeVariance, config.startSpin,
                        config.startSpinVariance, config.endSpin, config.endSpinVariance}) {
        fuzzCheck(std::isfinite(value), "values are finite");
    }
    fuzzCheck(config.emissionRate >= 0, "the emission rate is not negative");
    for (const auto* color : {&config.startColor, &config.startColorVariance, &config.endColor, &config.endColorVariance}) {
        checkColor(*color);
    }
    // A few frames of the system, without its picture (no disk) and with fewer particles at
    // most than a list may ask for, so that each input stays quick.
    config.textureFileName.clear();
    config.maxParticles = std::min(config.maxParticles, 500);
    if (eng::ParticleSystem* system = eng::ParticleSystem::createWithConfig(config)) {
        for (int frame = 0; frame < 5; ++frame) system->update(1.0f / 60.0f);
        fuzzCheck(system->getParticleCount() <= static_cast<std::size_t>(config.maxParticles), "within the maximum");
    }
    eng::AutoreleasePool::getInstance().drain();
    return 0;
}
