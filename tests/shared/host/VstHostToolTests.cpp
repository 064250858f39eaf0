// The test host's own parts: its WAV files and the command-line tool.

#include "tools/vsthost/WavFile.h"

#include <gtest/gtest.h>

#include "tests/support/PluginPath.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{
    // Creates the directory through the shell on every call and returns the path inside it; the
    // files stay there after the test.
    std::string artefact (const std::string& name)
    {
        std::system (("mkdir -p '" + std::string (VELMORA_ARTEFACT_DIR) + "'").c_str());
        return std::string (VELMORA_ARTEFACT_DIR) + "/" + name;
    }

    // A 16-bit PCM file written byte by byte, independently of the writer under test.
    void writePcm16 (const std::string& path, int rate, const std::vector<std::int16_t>& interleaved, int channels)
    {
        // Writes the low bytes of v first, little-endian, as many as bytes asks for.
        auto le = [] (std::ofstream& f, std::uint32_t v, int bytes) { for (int i = 0; i < bytes; ++i) f.put ((char) ((v >> (8 * i)) & 0xff)); };
        const auto dataBytes = (std::uint32_t) (interleaved.size() * 2);

        std::ofstream f (path, std::ios::binary);
        // The RIFF size leaves out its first 8 bytes: 4 for WAVE, 12 for the junk chunk, 24 for
        // fmt and 8 for the data header, so 48 + dataBytes = 36 + 12 + dataBytes.
        f << "RIFF";  le (f, 36 + 12 + dataBytes, 4);
        f << "WAVE";
        // A junk chunk of size 4 with four zero bytes, placed before fmt so the reader has to skip
        // it to find fmt.
        f << "JUNK";  le (f, 4, 4); le (f, 0, 4);           // a chunk the reader must skip
        // Format tag 1 is integer PCM; the byte rate is rate * channels * 2 and a frame holds
        // channels * 2 bytes.
        f << "fmt ";  le (f, 16, 4); le (f, 1, 2); le (f, (std::uint32_t) channels, 2); le (f, (std::uint32_t) rate, 4);
        le (f, (std::uint32_t) (rate * channels * 2), 4); le (f, (std::uint32_t) (channels * 2), 2); le (f, 16, 2);
        f << "data";  le (f, dataBytes, 4);
        // The cast to uint16 keeps the two's complement bits, so -1 is written as 0xffff.
        for (auto s : interleaved)
            le (f, (std::uint16_t) s, 2);
    }
}

TEST (WavFile, ReadsPcm16AndSkipsUnknownChunks)
{
    const auto path = artefact ("vsthost_pcm16.wav");
    // Interleaved, the six samples give channel 0 the values 0, -32768 and -1, and channel 1 the
    // values 16384, 32767 and 1.
    writePcm16 (path, 48000, { 0, 16384, -32768, 32767, -1, 1 }, 2);

    vsthost::Audio audio;
    std::string error;
    ASSERT_TRUE (vsthost::readWav (path, audio, error)) << error;

    EXPECT_EQ (audio.sampleRate, 48000);
    ASSERT_EQ (audio.channels.size(), 2u);
    // Dividing by 32768 maps -32768 to exactly -1.0 and 16384 to 0.5, while 32767 stays short of
    // 1.0.
    EXPECT_EQ (audio.channels[0], (std::vector<float> { 0.0f, -1.0f, -1.0f / 32768.0f }));
    EXPECT_EQ (audio.channels[1], (std::vector<float> { 0.5f, 32767.0f / 32768.0f, 1.0f / 32768.0f }));
}

TEST (WavFile, FloatRoundTripIsExact)
{
    vsthost::Audio audio;
    audio.sampleRate = 44100;
    // Holds -0.0 and small values of both signs, so a round trip that loses a sign bit or rounds
    // shows up.
    audio.channels = { { 0.0f, -0.0f, 1.5f, -1.0e-30f, 0.1f }, { 3.0f, -2.0f, 1.0e-8f, 0.25f, -0.75f } };

    const auto path = artefact ("vsthost_float.wav");
    std::string error;
    ASSERT_TRUE (vsthost::writeWav (path, audio, error)) << error;

    vsthost::Audio back;
    ASSERT_TRUE (vsthost::readWav (path, back, error)) << error;
    EXPECT_EQ (back.sampleRate, 44100);
    ASSERT_EQ (back.channels.size(), 2u);

    // The sign bits are checked on their own because float equality treats -0.0 and 0.0 as equal.
    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ (std::signbit (back.channels[c][i]), std::signbit (audio.channels[c][i]));

    EXPECT_EQ (back.channels, audio.channels);
}

TEST (WavFile, RefusesWhatItCannotRead)
{
    vsthost::Audio audio;
    std::string error;

    EXPECT_FALSE (vsthost::readWav (artefact ("does_not_exist.wav"), audio, error));

    const auto notWav = artefact ("vsthost_not_a_wav.wav");
    // The temporary stream closes at the end of the statement, so the five bytes are on disk
    // before readWav opens the file.
    std::ofstream (notWav) << "hello";
    EXPECT_FALSE (vsthost::readWav (notWav, audio, error));
    EXPECT_FALSE (error.empty());
}

TEST (VstHostTool, RendersAFileThroughThePlugin)
{
    const auto in = artefact ("vsthost_render_in.wav");
    const auto out = artefact ("vsthost_render_out.wav");
    // Removing an output left from an earlier run keeps a stale file from passing the checks
    // below.
    std::remove (out.c_str());

    std::vector<std::int16_t> samples;
    // 3000 samples of a sine at amplitude 8000.
    for (int i = 0; i < 3000; ++i)
        samples.push_back ((std::int16_t) (8000.0 * std::sin (i * 0.03)));
    writePcm16 (in, 48000, samples, 1);

    // Every path is put in single quotes for the shell.
    const std::string command = std::string ("'") + VSTHOST_TOOL + "' render '" + velmora::test::pluginPath ("quorvex") + "' '"
                                + in + "' '" + out + "' --param ingain=-6 --param lfoshape=tri --block 256 --tempo 100";
    ASSERT_EQ (std::system (command.c_str()), 0) << command;

    vsthost::Audio audio;
    std::string error;
    ASSERT_TRUE (vsthost::readWav (out, audio, error)) << error;
    EXPECT_EQ (audio.sampleRate, 48000);
    EXPECT_EQ (audio.channels.size(), 1u) << "mono in, mono out";
    // The output must be exactly as long as the 3000-sample input.
    EXPECT_EQ (audio.numSamples(), 3000u);

    for (float s : audio.channels.at (0))
        ASSERT_TRUE (std::isfinite (s));
}

TEST (VstHostTool, ReportsBadInput)
{
    const std::string tool = std::string ("'") + VSTHOST_TOOL + "'";
    const std::string plugin = " '" + velmora::test::pluginPath ("quorvex") + "'";

    // Without arguments, with a missing plug-in or with a missing input the tool has to exit
    // non-zero; stderr is thrown away.
    EXPECT_NE (std::system ((tool + " 2>/dev/null").c_str()), 0);
    EXPECT_NE (std::system ((tool + " info /nonexistent.so 2>/dev/null").c_str()), 0);
    EXPECT_NE (std::system ((tool + " render" + plugin + " /nonexistent.wav /dev/null 2>/dev/null").c_str()), 0);
    // Info on the built plug-in must succeed; its report on stdout is thrown away.
    EXPECT_EQ (std::system ((tool + " info" + plugin + " >/dev/null").c_str()), 0);
}
