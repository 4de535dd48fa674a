#pragma once

// Integer arithmetic on 32-bit ARGB pixels (alpha in the top byte, straight alpha), shared by
// the software rasteriser and its cache of stretched pictures.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::pixel {

// x / 255 rounded down, exact for 0 <= x <= 65534 (every product of two channels).
inline std::uint32_t div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

inline std::uint32_t alpha(std::uint32_t p) { return p >> 24; }
inline std::uint32_t red(std::uint32_t p) { return (p >> 16) & 0xff; }
inline std::uint32_t green(std::uint32_t p) { return (p >> 8) & 0xff; }
inline std::uint32_t blue(std::uint32_t p) { return p & 0xff; }

// An opaque pixel of those channels.
inline std::uint32_t opaque(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return 0xff000000u | (r << 16) | (g << 8) | b;
}

// The colour (r, g, b) at opacity a over `target`, each term rounded down by a shift: how
// untinted rectangles and solid triangles have always been blended here. 0 and 255 are exact.
inline std::uint32_t blendShifted(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a,
                                  std::uint32_t target)
{
    if (a == 255) return opaque(r, g, b);
    if (a == 0) return target;
    const std::uint32_t rest = 255 - a;
    return opaque(((r * a) >> 8) + ((red(target) * rest) >> 8), ((g * a) >> 8) + ((green(target) * rest) >> 8),
                  ((b * a) >> 8) + ((blue(target) * rest) >> 8));
}

// `source` over `target` by its own alpha, shifted as above.
inline std::uint32_t blendShifted(std::uint32_t source, std::uint32_t target)
{
    return blendShifted(red(source), green(source), blue(source), alpha(source), target);
}

// The colour (r, g, b) at opacity a over `target`, each term divided by 255 exactly.
inline std::uint32_t blendExact(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a,
                                std::uint32_t target)
{
    if (a == 255) return opaque(r, g, b);
    const std::uint32_t rest = 255 - a;
    return opaque(div255(r * a) + div255(red(target) * rest), div255(g * a) + div255(green(target) * rest),
                  div255(b * a) + div255(blue(target) * rest));
}

// A tint: each channel of the pixel multiplied by the tint's (r, g, b, a), divided by 255.
struct Tint {
    std::uint32_t r = 255, g = 255, b = 255, a = 255;
    bool isWhite() const { return (r & g & b & a) == 255; }
};

// `source` tinted, over `target` (exact divisions).
inline std::uint32_t blendTinted(std::uint32_t source, const Tint& tint, std::uint32_t target)
{
    const std::uint32_t a = div255(alpha(source) * tint.a);
    if (a == 0) return target;
    return blendExact(div255(red(source) * tint.r), div255(green(source) * tint.g), div255(blue(source) * tint.b), a,
                      target);
}

// `source` tinted and premultiplied: the colour it adds over any target, (c t / 255) a / 255
// for each channel, and the tinted alpha a = alpha t_a / 255 in the alpha byte.
inline std::uint32_t premultiplied(std::uint32_t source, const Tint& tint)
{
    const std::uint32_t a = div255(alpha(source) * tint.a);
    return a << 24 | div255(div255(red(source) * tint.r) * a) << 16 | div255(div255(green(source) * tint.g) * a) << 8 |
           div255(div255(blue(source) * tint.b) * a);
}

} // namespace eng::pixel

namespace eng::pixel {

// Two pixels at once, one 16-bit lane per channel (blue, green, red, alpha, then the second
// pixel's): the compiler maps these onto the target's vector instructions (SSE2, NEON), with
// SSE2's own instructions where they do a step in fewer. Every product of two channels fits a
// lane.
using Lanes = std::uint16_t __attribute__((vector_size(16)));

// Two pixels in the lanes, the first in the low eight bytes of `two`.
inline Lanes lanesOfTwo(std::uint64_t two)
{
    // Spelled as a byte shuffle with zeros: compilers turn it into one unpack, where a
    // conversion of eight bytes goes through memory.
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    using Words = std::uint64_t __attribute__((vector_size(16)));
    const Bytes bytes = (Bytes)Words{two, 0};
    const Bytes zero = {};
    return (Lanes)__builtin_shufflevector(bytes, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
}

inline Lanes lanesOfTwo(std::uint32_t first, std::uint32_t second)
{
    return lanesOfTwo(first | static_cast<std::uint64_t>(second) << 32);
}

inline Lanes loadTwo(const std::uint32_t* p)
{
    std::uint64_t two;
    __builtin_memcpy(&two, p, sizeof two);
    return lanesOfTwo(two);
}

// Stores two pixels whose lanes are at most 255 (every blend's are), their alpha set to 255.
inline void storeTwoOpaque(std::uint32_t* p, Lanes v)
{
#if defined(__SSE2__)
    // Packed with saturation, then the alpha bytes set: two instructions where the portable
    // form clears the lanes' high bytes first.
    const __m128i bytes = _mm_or_si128(_mm_packus_epi16((__m128i)v, (__m128i)v), _mm_set1_epi32(-0x1000000));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), bytes);
#else
    using Bytes = std::uint8_t __attribute__((vector_size(8)));
    const Lanes alphaLanes = {0, 0, 0, 255, 0, 0, 0, 255};
    const Lanes colourLanes = {255, 255, 255, 0, 255, 255, 255, 0};
    const Bytes bytes = __builtin_convertvector((v & colourLanes) | alphaLanes, Bytes);
    __builtin_memcpy(p, &bytes, sizeof bytes);
#endif
}

// Stores the first of two pixels as storeTwoOpaque would.
inline void storeFirstOpaque(std::uint32_t* p, Lanes v)
{
#if defined(__SSE2__)
    const __m128i bytes = _mm_or_si128(_mm_packus_epi16((__m128i)v, (__m128i)v), _mm_set1_epi32(-0x1000000));
    *p = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
#else
    std::uint32_t two[2];
    storeTwoOpaque(two, v);
    *p = two[0];
#endif
}

// x / 255 rounded down in each lane, for every x up to 255 * 255 (a product of two channels).
inline Lanes div255(Lanes x)
{
#if defined(__SSE2__)
    // (x * 0x8081) >> 23 is the same quotient (for every x under 2^16), in two instructions.
    return (Lanes)_mm_srli_epi16(_mm_mulhi_epu16((__m128i)x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
#else
    return (x + 1 + (x >> 8)) >> 8;
#endif
}

// Each pixel's alpha in all four of its lanes.
inline Lanes alphaOf(Lanes v) { return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7); }

// blendTinted for two pixels (no special cases needed: alpha 0 and 255 come out exact).
inline Lanes blendTinted(Lanes source, Lanes tint, Lanes target)
{
    const Lanes tinted = div255(source * tint);
    const Lanes a = alphaOf(tinted);
    return div255(tinted * a) + div255(target * (255 - a));
}

// Two premultiplied pixels over `target`: c' + target (255 - a) / 255, the same pixels as
// blendTinted of the pixels they were made of.
inline Lanes blendPremultiplied(Lanes source, Lanes target) { return source + div255(target * (255 - alphaOf(source))); }

// blendShifted for two pixels whose alpha is neither 0 nor 255.
inline Lanes blendShiftedTranslucent(Lanes source, Lanes target)
{
    const Lanes a = alphaOf(source);
    return ((source * a) >> 8) + ((target * (255 - a)) >> 8);
}

} // namespace eng::pixel
