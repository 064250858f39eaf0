// Calls no host should make, as hosts still make them: whatever a host hands over (sizes,
// pointers, call order), the plug-in neither crashes nor writes outside a buffer, what it
// writes is finite, and ordinary audio afterwards comes out sound. Every case runs in each
// layout the plug-in accepts, with the host's floating-point traps off and on.
//
// Once a first block has brought the gliding values to their parameters, and with parameters
// that stay put, the output does not depend on how the audio is cut into blocks: a block the
// plug-in takes in pieces must come out as a reference instance gives it in one.

#include "tests/shared/PluginUnderTest.h"
#include "tests/support/FloatBits.h"
#include "tests/support/FloatingPointTraps.h"
#include "tests/support/LoadPlugin.h"
#include "tests/support/TestSignal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace
{
    using Signal = std::vector<std::vector<float>>;
    using velmora::test::FloatingPointTraps;

    const auto& plugin = pluginUnderTest::expectations;

    constexpr float sampleRate = 44100.0f;
    constexpr int hostBlockSize = 512;

    // What a block's output buffers hold before the plug-in writes, and what follows each of
    // them, which nothing may write.
    constexpr float unwritten = 7.0f;
    constexpr int canaryLength = 64;

    // How the host hands over a block's outputs.
    enum class Outputs
    {
        distinct,
        shared,     // every output the same buffer
        missing     // the last output a null pointer
    };

    const char* nameOf (Outputs o)
    {
        return o == Outputs::distinct ? "distinct outputs" : o == Outputs::shared ? "shared outputs" : "a missing output";
    }

    // How the host hands over a block's inputs.
    enum class Inputs
    {
        present,
        lastMissing,    // the last input a null pointer
        noArray         // no input array at all
    };

    Signal ordinaryAudio (int numChannels, int numSamples)
    {
        return velmora::test::testSignal (numChannels, numSamples);
    }

    //==============================================================================
    // One instance in one layout, and the buffers a host would give it.
    class Host
    {
    public:
        Host (velmora::test::Layout layout, int announcedBlockSize)
            : ins (layout.inputs), outs (layout.outputs), instance (velmora::test::loadPlugin (plugin.name))
        {
            if (instance == nullptr)
                return;

            EXPECT_TRUE (instance->setSpeakerArrangement (ins, outs));
            instance->setSampleRate (sampleRate);
            instance->setBlockSize (announcedBlockSize);
        }

        bool loaded() const noexcept        { return instance != nullptr; }
        vsthost::Plugin& effect() noexcept  { return *instance; }

        // Resumes and runs a first block, after which the gliding values hold.
        void start()
        {
            instance->resume();
            process (ordinaryAudio (ins, hostBlockSize), { hostBlockSize });
        }

        // Runs `input` through in blocks of the given lengths, the pattern repeated until the
        // input is used up and then finished (an all-zero pattern: for an empty input only).
        // Returns what the host's output channels hold afterwards, one per output (empty for a
        // missing one, a single channel for shared outputs).
        Signal process (const Signal& input, const std::vector<int>& pattern, Outputs outputs = Outputs::distinct,
                        Inputs inputs = Inputs::present)
        {
            const int total = input.empty() ? 0 : (int) input.front().size();
            Signal result ((size_t) (outputs == Outputs::shared ? 1 : outs));

            for (size_t k = 0, start = 0;; k = (k + 1) % pattern.size())
            {
                const int length = std::min (pattern[k], total - (int) start);
                processBlock (input, (int) start, length, outputs, inputs, result);
                start += (size_t) length;

                if ((int) start >= total && k + 1 == pattern.size())
                    return result;
            }
        }

        const int ins, outs;

    private:
        void processBlock (const Signal& input, int start, int length, Outputs outputs, Inputs inputs, Signal& result)
        {
            Signal blockIn ((size_t) ins);
            std::vector<float*> inPointers, outPointers;

            for (int c = 0; c < ins; ++c)
            {
                blockIn[(size_t) c].assign (input[(size_t) c].begin() + start, input[(size_t) c].begin() + start + length);
                inPointers.push_back (blockIn[(size_t) c].data());
            }

            if (inputs == Inputs::lastMissing)
                inPointers.back() = nullptr;

            Signal buffers (result.size(), std::vector<float> ((size_t) (length + canaryLength), unwritten));

            for (int c = 0; c < outs; ++c)
                outPointers.push_back (buffers[outputs == Outputs::shared ? 0 : (size_t) c].data());

            if (outputs == Outputs::missing)
                outPointers.back() = nullptr;

            instance->processReplacing (inputs == Inputs::noArray ? nullptr : inPointers.data(), outPointers.data(), length);

            for (size_t b = 0; b < buffers.size(); ++b)
            {
                if (outputs == Outputs::missing && b + 1 == buffers.size())
                    continue;

                const auto& buffer = buffers[b];
                EXPECT_TRUE (std::all_of (buffer.begin() + length, buffer.end(), [] (float s) { return s == unwritten; }))
                    << "written past the end of output " << b << " of a block of " << length;
                result[b].insert (result[b].end(), buffer.begin(), buffer.begin() + length);
            }
        }

        std::unique_ptr<vsthost::Plugin> instance;
    };

    int countNonFinite (const Signal& s)
    {
        int n = 0;
        for (const auto& c : s)
            n += (int) std::count_if (c.begin(), c.end(), [] (float x) { return ! std::isfinite (x); });
        return n;
    }

    float peakOf (const Signal& s)
    {
        float peak = 0.0f;
        for (const auto& c : s)
            for (float x : c)
                peak = std::max (peak, std::abs (x));
        return peak;
    }

    // What a host's buffers must hold, from a reference run with distinct outputs: each output
    // as it is; shared outputs hold the last channel, written last; a missing one holds nothing.
    Signal asHandedOver (const Signal& reference, Outputs outputs)
    {
        switch (outputs)
        {
            case Outputs::shared:   return { reference.back() };
            case Outputs::missing:  { auto s = reference; s.back().clear(); return s; }
            case Outputs::distinct: break;
        }

        return reference;
    }

    bool bitsEqual (const Signal& a, const Signal& b)
    {
        if (a.size() != b.size())
            return false;

        for (size_t c = 0; c < a.size(); ++c)
            if (velmora::test::bitsOf (a[c]) != velmora::test::bitsOf (b[c]))
                return false;

        return true;
    }

    // Ordinary audio in host-sized blocks comes out finite and audible.
    void expectSoundAudio (Host& host)
    {
        const auto out = host.process (ordinaryAudio (host.ins, 8 * hostBlockSize), { hostBlockSize });
        EXPECT_EQ (countNonFinite (out), 0);
        EXPECT_GT (peakOf (out), 0.01f) << "ordinary audio must come out";
    }

    //==============================================================================
    struct Case
    {
        const char* name;
        std::function<void (velmora::test::Layout, bool traps)> run;
    };

    // The reference: a fresh instance, announced blocks of 512, started, in blocks of 512.
    Signal referenceOutput (velmora::test::Layout layout, const Signal& input)
    {
        Host reference (layout, hostBlockSize);
        reference.start();
        return reference.process (input, { hostBlockSize });
    }

    Signal slice (const Signal& s, int start, int length)
    {
        Signal part;
        for (const auto& c : s)
            part.emplace_back (c.begin() + start, c.begin() + start + length);
        return part;
    }

    const Outputs allOutputKinds[] = { Outputs::distinct, Outputs::shared, Outputs::missing };

    // Runs each kind of outputs over its own third of the input, in blocks of the pattern, and
    // checks what the host's buffers hold against the reference's output for that third.
    void expectEachKindOfOutputsAsReference (Host& host, const Signal& input, const Signal& expected,
                                             const std::vector<int>& pattern)
    {
        const int third = (int) input.front().size() / 3;

        for (int k = 0; k < 3; ++k)
        {
            const auto outputs = allOutputKinds[k];
            SCOPED_TRACE (nameOf (outputs));
            const auto out = host.process (slice (input, k * third, third), pattern, outputs);
            EXPECT_TRUE (bitsEqual (out, asHandedOver (slice (expected, k * third, third), outputs)));
        }
    }

    const Case cases[] =
    {
        { "blocks longer than announced", [] (velmora::test::Layout layout, bool traps)
          {
              const auto input = ordinaryAudio (layout.inputs, 3 * (3 * 4096 + 8));
              const auto expected = referenceOutput (layout, input);

              for (int announced : { hostBlockSize, 1, 0 })
              {
                  SCOPED_TRACE ("block size " + std::to_string (announced));
                  Host host (layout, announced);
                  ASSERT_TRUE (host.loaded());
                  const FloatingPointTraps on (traps);

                  host.start();
                  expectEachKindOfOutputsAsReference (host, input, expected, { 4096, 4096, 4096, 1, 7 });
                  expectSoundAudio (host);
              }
          } },

        { "0-sample blocks", [] (velmora::test::Layout layout, bool traps)
          {
              const auto input = ordinaryAudio (layout.inputs, 3 * 4 * hostBlockSize);
              const auto expected = referenceOutput (layout, input);

              {
                  Host host (layout, hostBlockSize);
                  ASSERT_TRUE (host.loaded());
                  const FloatingPointTraps on (traps);

                  host.start();
                  expectEachKindOfOutputsAsReference (host, input, expected, { 0, hostBlockSize, 0, 0 });
                  expectSoundAudio (host);
              }

              // The very first block, before any resume.
              Host host (layout, hostBlockSize);
              ASSERT_TRUE (host.loaded());
              const FloatingPointTraps on (traps);

              host.process (ordinaryAudio (layout.inputs, 0), { 0 });
              host.effect().resume();
              expectSoundAudio (host);
          } },

        { "processing after a suspend, never resumed", [] (velmora::test::Layout layout, bool traps)
          {
              Host host (layout, hostBlockSize);
              ASSERT_TRUE (host.loaded());
              const FloatingPointTraps on (traps);

              host.start();
              host.effect().suspend();

              // Silence until resumed.
              for (auto outputs : allOutputKinds)
              {
                  SCOPED_TRACE (nameOf (outputs));
                  EXPECT_EQ (peakOf (host.process (ordinaryAudio (layout.inputs, 4096 + 100), { 4096, 0, 100 }, outputs)), 0.0f);
              }
          } },

        { "processing after a suspend, then resumed", [] (velmora::test::Layout layout, bool traps)
          {
              const auto before = ordinaryAudio (layout.inputs, 2 * hostBlockSize);
              const auto after = ordinaryAudio (layout.inputs, 4 * hostBlockSize);

              // What a host that keeps the rules hears: no block while suspended.
              Host reference (layout, hostBlockSize);
              reference.start();
              Signal expected[3];

              for (auto& e : expected)
              {
                  reference.process (before, { hostBlockSize });
                  reference.effect().suspend();
                  reference.effect().resume();
                  e = reference.process (after, { hostBlockSize });
              }

              Host host (layout, hostBlockSize);
              ASSERT_TRUE (host.loaded());
              const FloatingPointTraps on (traps);
              host.start();

              for (int k = 0; k < 3; ++k)
              {
                  const auto outputs = allOutputKinds[k];
                  SCOPED_TRACE (nameOf (outputs));
                  host.process (before, { hostBlockSize }, outputs);
                  host.effect().suspend();
                  host.process (ordinaryAudio (layout.inputs, 4096), { 4096 }, outputs);
                  host.effect().resume();
                  EXPECT_TRUE (bitsEqual (host.process (after, { hostBlockSize }, outputs), asHandedOver (expected[k], outputs)));
              }

              expectSoundAudio (host);
          } },

        { "processing before any resume", [] (velmora::test::Layout layout, bool traps)
          {
              // The plug-in resumes itself at its first block, as it always has.
              const auto input = ordinaryAudio (layout.inputs, 4 * hostBlockSize);
              const auto expected = referenceOutput (layout, input);

              for (bool suspendedFirst : { false, true })
              {
                  SCOPED_TRACE (suspendedFirst ? "suspended first" : "straight after loading");
                  Host host (layout, hostBlockSize);
                  ASSERT_TRUE (host.loaded());
                  const FloatingPointTraps on (traps);

                  if (suspendedFirst)
                      host.effect().suspend();

                  host.process (ordinaryAudio (layout.inputs, hostBlockSize), { hostBlockSize });
                  EXPECT_TRUE (bitsEqual (host.process (input, { hostBlockSize }), expected));
              }
          } },

        { "a negative block length", [] (velmora::test::Layout layout, bool traps)
          {
              Host host (layout, hostBlockSize);
              ASSERT_TRUE (host.loaded());
              const FloatingPointTraps on (traps);
              host.effect().resume();

              std::vector<float> in ((size_t) canaryLength, 0.25f), out ((size_t) canaryLength, unwritten);
              std::vector<float*> inPointers ((size_t) layout.inputs, in.data()), outPointers ((size_t) layout.outputs, out.data());
              host.effect().processReplacing (inPointers.data(), outPointers.data(), -1);
              host.effect().processReplacing (inPointers.data(), nullptr, hostBlockSize);

              EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float s) { return s == unwritten; }));
              expectSoundAudio (host);
          } },

        { "missing inputs", [] (velmora::test::Layout layout, bool traps)
          {
              // A missing input reads as silence: first the last input missing, then the array.
              const int half = 2 * hostBlockSize;
              const auto input = ordinaryAudio (layout.inputs, 2 * half);
              auto heard = input;
              std::fill (heard.back().begin(), heard.back().begin() + half, 0.0f);
              for (auto& c : heard)
                  std::fill (c.begin() + half, c.end(), 0.0f);

              const auto expected = referenceOutput (layout, heard);

              Host host (layout, hostBlockSize);
              ASSERT_TRUE (host.loaded());
              const FloatingPointTraps on (traps);
              host.start();

              EXPECT_TRUE (bitsEqual (host.process (slice (input, 0, half), { hostBlockSize }, Outputs::distinct, Inputs::lastMissing),
                                      slice (expected, 0, half)));
              EXPECT_TRUE (bitsEqual (host.process (slice (input, half, half), { hostBlockSize }, Outputs::distinct, Inputs::noArray),
                                      slice (expected, half, half)));
              expectSoundAudio (host);
          } },

        { "requests with a null pointer", [] (velmora::test::Layout layout, bool traps)
          {
              Host host (layout, hostBlockSize);
              ASSERT_TRUE (host.loaded());
              const FloatingPointTraps on (traps);

              for (int opcode : { effEditGetRect, effEditOpen, effGetChunk, effGetInputProperties, effGetOutputProperties,
                                  effCanDo, effGetSpeakerArrangement, effGetProgramName, effGetParamName,
                                  effGetParamDisplay, effGetParamLabel, effGetEffectName, effGetVendorString,
                                  effGetProductString, effGetProgramNameIndexed, effSetChunk, effString2Parameter })
                  host.effect().dispatch (opcode, 0, 0, nullptr);

              host.effect().resume();
              expectSoundAudio (host);
          } },

        { "suspends, resumes and block sizes while another thread processes", [] (velmora::test::Layout layout, bool traps)
          {
              Host host (layout, hostBlockSize);
              ASSERT_TRUE (host.loaded());
              host.effect().resume();

              std::atomic<bool> done { false };
              int nonFinite = 0;

              std::thread audio ([&]
              {
                  const FloatingPointTraps on (traps);
                  const auto input = ordinaryAudio (layout.inputs, 4096);

                  for (int k = 0; ! done; k = (k + 1) % 3)
                      nonFinite += countNonFinite (host.process (input, { 64, 4096, 1 }, allOutputKinds[k]));
              });

              {
                  const FloatingPointTraps on (traps);

                  for (int i = 0; i < 50; ++i)
                  {
                      host.effect().suspend();
                      host.effect().setBlockSize (i % 2 == 0 ? 16 : 4096);
                      host.effect().resume();
                  }
              }

              done = true;
              audio.join();

              EXPECT_EQ (nonFinite, 0);
              expectSoundAudio (host);
          } },
    };

    //==============================================================================
    struct Param
    {
        const Case* c;
        bool traps;
    };

    class HostMisuse : public ::testing::TestWithParam<Param> {};

    std::vector<Param> allParams()
    {
        std::vector<Param> params;
        for (const auto& c : cases)
            for (bool traps : { false, true })
                params.push_back ({ &c, traps });
        return params;
    }

    std::string describe (const Param& p)
    {
        return std::string (plugin.name) + ", " + p.c->name + (p.traps ? ", traps on" : ", traps off");
    }

    void PrintTo (const Param& p, std::ostream* os)
    {
        *os << describe (p);
    }

    std::string paramName (const ::testing::TestParamInfo<Param>& info)
    {
        auto name = describe (info.param);
        std::replace_if (name.begin(), name.end(), [] (char c) { return ! std::isalnum ((unsigned char) c); }, '_');
        return name;
    }
}

TEST_P (HostMisuse, NeitherCrashesNorWritesPastABufferAndOrdinaryAudioFollows)
{
    for (const auto& layout : plugin.acceptedLayouts)
    {
        SCOPED_TRACE (std::to_string (layout.inputs) + " in, " + std::to_string (layout.outputs) + " out");
        GetParam().c->run (layout, GetParam().traps);
    }
}

INSTANTIATE_TEST_SUITE_P (Cases, HostMisuse, ::testing::ValuesIn (allParams()), paramName);
