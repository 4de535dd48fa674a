#include "Mp3Writer.hpp"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace contentgen {

namespace {

// Samples of the loop's end fed before it and of its start fed after it: two granules cover
// the codec's window overlap and its filter bank's reach on either side of the seam.
constexpr std::size_t kLoopContext = 1152;
// The header's delay and padding fields are 12 bits wide.
constexpr int kMaxGaplessField = 4095;

struct LameCloser {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using LamePtr = std::unique_ptr<lame_global_flags, LameCloser>;

// The 16-bit CRC (polynomial 0x8005, reflected, starting at 0) that guards the LAME header.
unsigned crc16(const unsigned char* data, std::size_t size)
{
    unsigned crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1u) ? (crc >> 1) ^ 0xA001u : crc >> 1;
        }
    }
    return crc & 0xFFFFu;
}

// Adds `extraDelay` and `extraPadding` to the encoder delay and padding recorded in the LAME
// header frame and re-seals its CRC, so that decoders also drop the loop context.
bool widenGaplessFields(std::vector<unsigned char>& frame, int extraDelay, int extraPadding,
                        std::string& error)
{
    std::size_t tag = std::string::npos;
    for (std::size_t i = 4; i + 4 <= std::min<std::size_t>(frame.size(), 64); ++i) {
        if (std::memcmp(&frame[i], "Info", 4) == 0 || std::memcmp(&frame[i], "Xing", 4) == 0) {
            tag = i;
            break;
        }
    }
    // The LAME extension follows the Xing fields; it is only at a fixed place when all four
    // of them (frames, bytes, table of contents, quality) are present.
    const std::size_t lame = tag + 120;
    const std::size_t crcAt = lame + 34;
    if (tag == std::string::npos || frame.size() < crcAt + 2 || (frame[tag + 7] & 0x0F) != 0x0F ||
        std::memcmp(&frame[lame], "LAME", 4) != 0) {
        error = "the LAME header frame has an unexpected layout";
        return false;
    }
    unsigned stored = (static_cast<unsigned>(frame[crcAt]) << 8) | frame[crcAt + 1];
    if (crc16(frame.data(), crcAt) != stored) {
        error = "the LAME header's CRC does not match its contents";
        return false;
    }
    unsigned char* field = &frame[lame + 21];
    int delay = (field[0] << 4) | (field[1] >> 4);
    int padding = ((field[1] & 0x0F) << 8) | field[2];
    delay += extraDelay;
    padding += extraPadding;
    if (delay > kMaxGaplessField || padding > kMaxGaplessField) {
        error = "the loop context does not fit the LAME header's delay and padding fields";
        return false;
    }
    field[0] = static_cast<unsigned char>(delay >> 4);
    field[1] = static_cast<unsigned char>(((delay & 0x0F) << 4) | (padding >> 8));
    field[2] = static_cast<unsigned char>(padding & 0xFF);
    unsigned crc = crc16(frame.data(), crcAt);
    frame[crcAt] = static_cast<unsigned char>(crc >> 8);
    frame[crcAt + 1] = static_cast<unsigned char>(crc & 0xFF);
    return true;
}

// The samples handed to the encoder: the sound itself, or for a loop its end, itself and its
// start.
std::vector<float> encoderInput(const SoundBuffer& sound, std::size_t context)
{
    const std::size_t n = sound.size();
    std::vector<float> in;
    in.reserve(n + 2 * context);
    in.insert(in.end(), sound.data() + (n - context), sound.data() + n);
    in.insert(in.end(), sound.data(), sound.data() + n);
    in.insert(in.end(), sound.data(), sound.data() + context);
    return in;
}

} // namespace

bool Mp3Writer::write(const std::string& path, const SoundBuffer& left, const SoundBuffer* right,
                      const Options& options, std::string& error)
{
    const bool stereo = right != nullptr;
    if (left.size() == 0 || (stereo && right->size() != left.size())) {
        error = path + ": empty sound or channels of different lengths";
        return false;
    }
    LamePtr lame(lame_init());
    if (!lame) {
        error = path + ": lame_init failed";
        return false;
    }
    lame_global_flags* gf = lame.get();
    lame_set_in_samplerate(gf, SoundBuffer::kRate);
    lame_set_out_samplerate(gf, SoundBuffer::kRate);
    lame_set_num_channels(gf, stereo ? 2 : 1);
    lame_set_mode(gf, stereo ? JOINT_STEREO : MONO);
    lame_set_VBR(gf, vbr_default);
    lame_set_VBR_q(gf, options.vbrQuality);
    lame_set_quality(gf, options.quality);
    lame_set_bWriteVbrTag(gf, 1);
    lame_set_findReplayGain(gf, 0);
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) {
        error = path + ": lame_init_params failed";
        return false;
    }

    const std::size_t context = options.loop ? std::min(kLoopContext, left.size()) : 0;
    std::vector<float> inLeft = encoderInput(left, context);
    std::vector<float> inRight = stereo ? encoderInput(*right, context) : std::vector<float>();
    const int frames = static_cast<int>(inLeft.size());

    // LAME's own bound: 1.25 bytes a sample plus 7200 for the encode, 7200 more for the flush.
    std::vector<unsigned char> mp3(static_cast<std::size_t>(frames) * 5 / 4 + 2 * 7200);
    int used = lame_encode_buffer_ieee_float(gf, inLeft.data(), stereo ? inRight.data() : inLeft.data(),
                                             frames, mp3.data(), static_cast<int>(mp3.size()));
    if (used < 0) {
        error = path + ": lame_encode_buffer_ieee_float failed";
        return false;
    }
    int flushed = lame_encode_flush(gf, mp3.data() + used, static_cast<int>(mp3.size()) - used);
    if (flushed < 0) {
        error = path + ": lame_encode_flush failed";
        return false;
    }
    mp3.resize(static_cast<std::size_t>(used + flushed));

    // LAME leaves a blank first frame in the stream for the header; the final one, with the
    // frame count, byte count and gapless fields, replaces it now that the stream is known.
    std::vector<unsigned char> tag(std::size_t(2880));
    std::size_t tagSize = lame_get_lametag_frame(gf, tag.data(), tag.size());
    if (tagSize == 0 || tagSize > tag.size() || tagSize > mp3.size()) {
        error = path + ": no LAME header frame";
        return false;
    }
    tag.resize(tagSize);
    if (context > 0) {
        std::string why;
        if (!widenGaplessFields(tag, static_cast<int>(context), static_cast<int>(context), why)) {
            error = path + ": " + why;
            return false;
        }
    }
    std::copy(tag.begin(), tag.end(), mp3.begin());

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": cannot open for writing";
        return false;
    }
    bool ok = std::fwrite(mp3.data(), 1, mp3.size(), file) == mp3.size();
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) {
        std::remove(path.c_str());
        error = path + ": write failed";
        return false;
    }
    return true;
}

} // namespace contentgen
