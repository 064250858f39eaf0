/*
 * Extends the shared ProcessorBase access with references into the processor's PhaserEngine
 * member. Tests and benchmarks can then read and set the engine's smoothing, gains, peaks, lfo and
 * all-pass state directly. Every reference points into one processor, which must outlive this
 * struct.
 */
#pragma once

// The private state of one quorvex processor and its audio path, under their own names, for
// tests and benchmarks.

#include "tests/support/ProcessorBaseTestAccess.h"
#include "quorvex/QuorvexEditor.h"
#include "quorvex/QuorvexProcessor.h"

struct QuorvexTestAccess : ProcessorBaseTestAccess
{
    using Q = QuorvexAudioProcessor;
    using Section = PhaserEngine::AllpassSection;

    explicit QuorvexTestAccess (Q& p)
        : ProcessorBaseTestAccess (p),
          smoothedValues (p.engine.smoothedValues), smoothingSteps (p.engine.smoothingSteps),
          inputGain (p.engine.inputGain), outputGain (p.engine.outputGain), peaks (p.engine.peaks),
          twoPi (OscillatorTables::get().twoPi), pi (p.engine.pi),
          lfoPhaseIncrement (p.engine.lfoPhaseIncrement), lfoPhase (p.engine.lfoPhase),
          lfoTableSize (PhaserEngine::lfoTableSize), lfoValueL (p.engine.lfoValueL), lfoTable (p.engine.lfoTable),
          sineTable (p.engine.sineTable), triangleTable (p.engine.triangleTable),
          lastOutL (p.engine.lastOutL), lastOutR (p.engine.lastOutR),
          allpassL (p.engine.allpassL), allpassR (p.engine.allpassR)
    {}

    float (&smoothedValues)[Q::numParameters];
    float (&smoothingSteps)[Q::numParameters];
    velmora::CachedGain& inputGain;
    velmora::CachedGain& outputGain;
    velmora::PeakLevels& peaks;
    const float& twoPi;
    const float& pi;
    float& lfoPhaseIncrement;
    float& lfoPhase;
    // This holds a copy of PhaserEngine's static table size, not a reference.
    const int lfoTableSize;
    float& lfoValueL;
    // This is a reference to the engine's pointer, so it tracks a table switch. sineTable and
    // triangleTable below are copied once, at construction.
    const float*& lfoTable;
    const float* const sineTable;
    const float* const triangleTable;
    float& lastOutL;
    float& lastOutR;
    Section (&allpassL)[8];
    Section (&allpassR)[8];
};

// The one piece of the editor's own state that tests look at.
struct QuorvexEditorTestAccess
{
    // Reads the private field through the editor's friend declaration and leaves the editor
    // unchanged.
    static float lastColorValue (const QuorvexAudioProcessorEditor& editor)   { return editor.lastColorValue; }
};
