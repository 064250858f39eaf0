#pragma once

// Minimal RIFF/WAVE reading (32-bit float and 16-bit PCM) and writing (32-bit float).

#include <string>
#include <vector>

namespace vsthost
{

struct Audio
{
    int sampleRate = 44100;
    std::vector<std::vector<float>> channels;   // one vector per channel, equal lengths

    size_t numSamples() const  { return channels.empty() ? 0 : channels.front().size(); }
};

// Returns false and fills `error` when the file cannot be read or is in another format.
bool readWav (const std::string& path, Audio& audio, std::string& error);

bool writeWav (const std::string& path, const Audio& audio, std::string& error);

} // namespace vsthost
