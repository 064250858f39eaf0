/*
 * Reads a RIFF/WAVE file whole into memory, walks its chunks to find the format and the sample
 * data, and turns interleaved 32-bit float or 16-bit PCM frames into one float vector per channel.
 * Writing goes the other way: a 44-byte header followed by interleaved 32-bit float samples. The
 * little-endian helpers read and write integers byte by byte, so the host's byte order never
 * matters.
 */
#include "WavFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vsthost
{

namespace
{
    // The top byte is cast to uint32 before the 24-bit shift so that it cannot overflow a signed
    // int; the bytes 01 00 00 00 read as 1.
    std::uint32_t read32 (const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((std::uint32_t) p[3] << 24); }
    std::uint16_t read16 (const unsigned char* p) { return (std::uint16_t) (p[0] | (p[1] << 8)); }

    void put32 (std::string& out, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back ((char) ((v >> (8 * i)) & 0xff));
    }

    void put16 (std::string& out, std::uint16_t v)
    {
        out.push_back ((char) (v & 0xff));
        out.push_back ((char) (v >> 8));
    }

    constexpr std::uint16_t formatPcm = 1, formatFloat = 3, formatExtensible = 0xfffe;
}

bool readWav (const std::string& path, Audio& audio, std::string& error)
{
    std::ifstream file (path, std::ios::binary);
    if (! file)
    {
        error = "cannot open " + path;
        return false;
    }

    const std::vector<unsigned char> bytes ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char>());

    if (bytes.size() < 12 || std::memcmp (bytes.data(), "RIFF", 4) != 0 || std::memcmp (bytes.data() + 8, "WAVE", 4) != 0)
    {
        error = path + " is not a RIFF/WAVE file";
        return false;
    }

    std::uint16_t format = 0, numChannels = 0, bitsPerSample = 0;
    std::uint32_t sampleRate = 0;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;

    // The walk stops once fewer than 8 bytes remain for a chunk header; a later "fmt " or "data"
    // chunk overrides an earlier one.
    for (size_t pos = 12; pos + 8 <= bytes.size();)
    {
        const auto* chunk = bytes.data() + pos;
        const size_t size = read32 (chunk + 4);
        // Clamping to the bytes actually present means a truncated data chunk yields the frames
        // that exist, and reads never go past the end.
        const size_t available = std::min (size, bytes.size() - pos - 8);

        if (std::memcmp (chunk, "fmt ", 4) == 0 && available >= 16)
        {
            format = read16 (chunk + 8);
            numChannels = read16 (chunk + 10);
            sampleRate = read32 (chunk + 12);
            bitsPerSample = read16 (chunk + 22);

            // In the extensible layout the sub-format GUID begins 24 bytes into the chunk body,
            // and its first two bytes carry the real format code, so 0xfffe can become 3.
            if (format == formatExtensible && available >= 26)
                format = read16 (chunk + 8 + 24);
        }
        else if (std::memcmp (chunk, "data", 4) == 0)
        {
            data = chunk + 8;
            dataSize = available;
        }

        // An odd-sized chunk is followed by one pad byte: a size of 13 moves pos on by 8 + 13 + 1
        // = 22.
        pos += 8 + size + (size & 1);
    }

    const bool isFloat = format == formatFloat && bitsPerSample == 32;
    const bool isPcm16 = format == formatPcm && bitsPerSample == 16;

    if (! (isFloat || isPcm16) || numChannels == 0 || sampleRate == 0 || data == nullptr)
    {
        error = path + ": only 32-bit float or 16-bit PCM WAV files are read";
        return false;
    }

    const size_t frameBytes = (size_t) numChannels * (bitsPerSample / 8);
    // A partial trailing frame is dropped: with stereo 16-bit data, frameBytes is 4 and a dataSize
    // of 10 gives 2 frames.
    const size_t numFrames = dataSize / frameBytes;

    audio.sampleRate = (int) sampleRate;
    audio.channels.assign (numChannels, std::vector<float> (numFrames));

    for (size_t frame = 0; frame < numFrames; ++frame)
    {
        for (size_t c = 0; c < numChannels; ++c)
        {
            const auto* p = data + frame * frameBytes + c * (bitsPerSample / 8);

            if (isFloat)
            {
                const std::uint32_t bits = read32 (p);
                float value;
                std::memcpy (&value, &bits, sizeof (value));
                audio.channels[c][frame] = value;
            }
            else
            {
                // Dividing by 32768 maps -32768 to exactly -1.0 and 32767 to just under 1.0.
                audio.channels[c][frame] = (float) (std::int16_t) read16 (p) / 32768.0f;
            }
        }
    }

    return true;
}

bool writeWav (const std::string& path, const Audio& audio, std::string& error)
{
    const auto numChannels = (std::uint16_t) audio.channels.size();
    const auto numFrames = audio.numSamples();
    // Every channel is indexed up to the first channel's length, following Audio's equal-lengths
    // rule.
    const auto dataSize = (std::uint32_t) (numFrames * numChannels * 4);

    std::string out;
    out.reserve (44 + dataSize);
    out += "RIFF";
    // The RIFF size counts everything after its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk
    // and 8 for the data header, which makes 36 plus the data.
    put32 (out, 36 + dataSize);
    out += "WAVEfmt ";
    put32 (out, 16);
    put16 (out, formatFloat);
    put16 (out, numChannels);
    put32 (out, (std::uint32_t) audio.sampleRate);
    // The byte rate is rate × channels × 4 (44100 Hz stereo gives 352800), and the block align
    // that follows is channels × 4.
    put32 (out, (std::uint32_t) audio.sampleRate * numChannels * 4);
    put16 (out, (std::uint16_t) (numChannels * 4));
    put16 (out, 32);
    out += "data";
    put32 (out, dataSize);

    for (size_t frame = 0; frame < numFrames; ++frame)
    {
        for (const auto& channel : audio.channels)
        {
            std::uint32_t bits;
            std::memcpy (&bits, &channel[frame], sizeof (bits));
            put32 (out, bits);
        }
    }

    std::ofstream file (path, std::ios::binary);
    file.write (out.data(), (std::streamsize) out.size());

    // The file is built in memory and written in one call, so a failed open and a failed write
    // both show up here as a failed stream.
    if (! file)
    {
        error = "cannot write " + path;
        return false;
    }

    return true;
}

} // namespace vsthost
