/*
 * Walks a PNG's chunks from the signature to the first IDAT, taking the stored size from IHDR and
 * the trim from trIm, and seeking over other chunks. Stream owns the SDL file handle and remembers
 * a failure, so a run of reads and skips can be checked once at its end. The result is built in a
 * local header and handed over after size and trim are found to agree.
 */
#include "engine/render/PictureHeader.hpp"

#include "engine/base/FileUtils.hpp"

#include <SDL_rwops.h>

#include <cstdint>
#include <cstring>

namespace eng {

namespace {

std::uint32_t bigEndian(const unsigned char* bytes)
{
    // Each byte is widened before its shift, since 0x80 or more shifted by 24 would not fit a
    // signed int. Bytes 0, 0, 1, 44 give 300.
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | static_cast<std::uint32_t>(bytes[3]);
}

// Bounds sides and offsets alike, so the sums in the trim check stay at 65536 or less.
constexpr std::uint32_t kLargest = 1u << 15;

// The few reads the header needs, on an SDL file stream that it closes.
class Stream {
public:
    explicit Stream(SDL_RWops* rw) : m_rw(rw) {}
    ~Stream()
    {
        if (m_rw) SDL_RWclose(m_rw);
    }
    // A copy would close the same handle a second time.
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    explicit operator bool() const { return m_rw && m_ok; }
    Stream& read(char* out, std::size_t n)
    {
        // Once false, m_ok stays false and later calls leave the file alone; a short read counts
        // as a failure.
        m_ok = m_ok && m_rw && SDL_RWread(m_rw, out, 1, n) == n;
        return *this;
    }
    void skip(std::int64_t n) { m_ok = m_ok && m_rw && SDL_RWseek(m_rw, n, RW_SEEK_CUR) >= 0; }

private:
    SDL_RWops* m_rw;
    bool m_ok = true;
};

} // namespace

bool PictureHeader::read(const std::string& path, PictureHeader& header)
{
    Stream in(openContentFile(path));
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char signature[8];
    if (!in.read(reinterpret_cast<char*>(signature), 8) || std::memcmp(signature, kSignature, 8) != 0) return false;
    bool sawSize = false, sawTrim = false;
    PictureHeader h;
    // Chunks up to the first pixel data: IHDR comes first; the trim chunk before IDAT.
    for (int chunks = 0; chunks < 64; ++chunks) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), 8)) return false;
        // The length counts the data alone, not the type before it or the four checksum bytes
        // after it.
        const std::uint32_t length = bigEndian(head);
        const std::string type(reinterpret_cast<const char*>(head + 4), 4);
        if (type == "IDAT" || type == "IEND") break;
        if (length > (1u << 24)) return false;
        if ((type == "IHDR" && length >= 8) || (type == "trIm" && length == 16)) {
            unsigned char data[16];
            if (!in.read(reinterpret_cast<char*>(data), type == "IHDR" ? 8 : 16)) return false;
            if (type == "IHDR") {
                h.width = static_cast<int>(bigEndian(data));
                h.height = static_cast<int>(bigEndian(data + 4));
                // A size out of range is refused after the loop, through sawSize.
                sawSize = bigEndian(data) > 0 && bigEndian(data + 4) > 0 && bigEndian(data) <= kLargest &&
                          bigEndian(data + 4) <= kLargest;
                // For the usual 13 bytes of IHDR, 13 - 8 + 4 = 9 are left to pass, checksum
                // included.
                in.skip(static_cast<std::int64_t>(length) - 8 + 4);
            } else {
                if (bigEndian(data) > kLargest || bigEndian(data + 4) > kLargest || bigEndian(data + 8) > kLargest ||
                    bigEndian(data + 12) > kLargest) {
                    return false;
                }
                h.fullWidth = static_cast<int>(bigEndian(data));
                h.fullHeight = static_cast<int>(bigEndian(data + 4));
                h.offsetX = static_cast<int>(bigEndian(data + 8));
                h.offsetY = static_cast<int>(bigEndian(data + 12));
                sawTrim = true;
                in.skip(4);
            }
        } else {
            in.skip(static_cast<std::int64_t>(length) + 4);
        }
        if (!in) return false;
    }
    if (!sawSize) return false;
    if (!sawTrim) {
        h.fullWidth = h.width;
        h.fullHeight = h.height;
        h.offsetX = h.offsetY = 0;
    } else if (h.offsetX + h.width > h.fullWidth || h.offsetY + h.height > h.fullHeight) {
        // With a full width of 100 and an offset of 10, a stored width of 90 fits and 91 does not.
        return false;
    }
    // Assigned last, so a failed read leaves the caller's header as it was.
    header = h;
    return true;
}

} // namespace eng
