/*
 * Works out what share of the gap to the input each sample closes.
 */
#include "SynthOnePole.hpp"

#include "SoundBuffer.hpp"

#include <cmath>

namespace contentgen {

SynthOnePole::SynthOnePole(double hz)
    : m_coefficient(1.0 - std::exp(-2.0 * 3.14159265358979323846 * hz / SoundBuffer::kRate))
{
}

} // namespace contentgen
