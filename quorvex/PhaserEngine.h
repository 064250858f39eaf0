#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "quorvex/OscillatorTables.h"
#include "common/PeakMeters.h"
#include "common/SampleRules.h"

#include <array>

// The phase shifter's audio path: two chains of eight all-pass sections, the oscillator that
// sweeps them, the gliding parameter values, the peak levels and the per-sample loop. The
// processor hands it each block's parameter values and samples; it keeps everything that
// runs on from block to block.
class PhaserEngine
{
public:
    // The parameters' plain values, by the processor's parameter index.
    static constexpr int numParameters = 14;
    using ParameterValues = std::array<float, numParameters>;

    struct AllpassSection
    {
        float w, w1, w2, x, y;
    };

    PhaserEngine();

    // Empties the sections; the oscillator, the feedback sources, the glides and the peak
    // levels carry on.
    void clearSections() noexcept;

    // Block start: taps, glide steps, tempo speed (the play head is asked only while the
    // oscillator is locked to it), table, centre frequency and bandwidth.
    void startBlock (const ParameterValues& values, int numSamples, juce::AudioPlayHead* playHead);

    // The block's samples, in place; right is nullptr for a mono block. tempoLock is read
    // again for every sample. No sample leaves non-finite, and a block that leaves the
    // feedback state non-finite resets it.
    void process (float* left, float* right, int numSamples,
                  const juce::AudioParameterFloat& tempoLock, double sampleRate) noexcept;

    // Block end: the peak levels decay and the glides take the values as they are now.
    void endBlock (const ParameterValues& valuesNow) noexcept;

    const velmora::PeakLevels& peakLevels() const noexcept  { return peaks; }

private:
    bool feedbackIsFinite() const noexcept;
    void discardNonFinite (float* left, float* right, int numSamples) noexcept;

    // Slots of the gliding and block-held values; slots of parameters the audio path does
    // not use stay as they are.
    float smoothedValues[numParameters];
    float smoothingSteps[numParameters] {};

    // The gains of the last sample, kept with their dB values so that an unchanged gain needs
    // no power.
    velmora::CachedGain inputGain, outputGain;

    velmora::PeakLevels peaks;

    // lfoPhaseIncrement and lfoValueL are written for each block and never read back: the last
    // sample's phase step and oscillator value (it sweeps both chains), kept as the running
    // state that the tests compare with the reference model. lastOutR, the last right output,
    // feeds nothing back (the right chain's source is the same sample's left output); only the
    // block-end check for a non-finite state reads it.
    const float pi;
    float lfoPhaseIncrement = 0.0f;
    float lfoPhase = 0.0f;
    float lfoValueL = 0.0f;
    static constexpr int lfoTableSize = OscillatorTables::lfoTableSize;
    const float* const sineTable;       // the process's shared tables
    const float* const triangleTable;
    const float* lfoTable;
    float lastOutL = 0.0f;              // the left feedback source
    float lastOutR = 0.0f;
    AllpassSection allpassL[8] {};
    AllpassSection allpassR[8] {};

    // Block-held values from startBlock.
    float beatSpeed = 0.0f;
    float frequency = 0.0f;
    float bandwidth = 0.0f;

    friend struct QuorvexTestAccess;
};
