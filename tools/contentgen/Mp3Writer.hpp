#pragma once

#include "SoundBuffer.hpp"

#include <string>

namespace contentgen {

// Encodes sounds to MP3 files with LAME: 44.1 kHz VBR with a LAME/Xing header, whose encoder
// delay and padding let a gapless decoder return exactly the samples that went in.
class Mp3Writer {
public:
    // How a sound is encoded.
    struct Options {
        // LAME's VBR quality, 0 (largest) to 9 (smallest); 4 averages about 128 kbit/s.
        int vbrQuality = 4;
        // LAME's algorithm quality, 0 (slowest) to 9 (fastest).
        int quality = 5;
        // For a loop: the encoder is primed with the loop's own end and followed by its start,
        // so the codec sees the signal run on over the seam instead of silence; the header's
        // delay and padding are widened to cover the extra samples, which a gapless decoder
        // then drops.
        bool loop = false;
    };

    // Writes `left` (and `right`, when not null and of the same length: a stereo file) to
    // `path`. Returns false and sets `error` when encoding or writing fails; nothing is
    // written then, or a partial file is removed.
    static bool write(const std::string& path, const SoundBuffer& left, const SoundBuffer* right,
                      const Options& options, std::string& error);
};

} // namespace contentgen
