// libFuzzer target: any bytes handed to setStateInformation, as a host could hand them.
// Built once per plug-in. Aborts when a parameter ends non-finite; the sanitisers catch the rest.

#include "tests/shared/ProcessorUnderTest.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
    juce::String textOf (const juce::MemoryBlock& chunk)
    {
        return juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, (int) chunk.getSize() - 9);
    }

    void expectFiniteParameters (ProcessorUnderTest& processor, const char* when)
    {
        for (auto* parameter : processor.getParameters())
        {
            const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            const auto plain = ranged != nullptr ? ranged->convertFrom0to1 (parameter->getValue()) : 0.0f;
            const auto raw = ranged != nullptr ? processor.parameters.getRawParameterValue (ranged->paramID)->load() : 0.0f;

            if (! std::isfinite (parameter->getValue()) || ! std::isfinite (plain) || ! std::isfinite (raw))
            {
                std::fprintf (stderr, "non-finite parameter %d (%s) %s\n", parameter->getParameterIndex(),
                              parameter->getName (100).toRawUTF8(), when);
                std::abort();
            }
        }

        for (auto* object : AccessUnderTest (processor).parameterObjects)
        {
            if (! std::isfinite (object->get()))
            {
                std::fprintf (stderr, "non-finite plain value of %s %s\n", object->getName (100).toRawUTF8(), when);
                std::abort();
            }
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // One instance for the whole run: restores land on whatever the previous input left.
    // Neither is ever deleted: JUCE's own statics are gone by the time exit handlers run.
    static auto* juceInitialiser = new juce::ScopedJuceInitialiser_GUI();   // never shut down: statics go first
    juce::ignoreUnused (juceInitialiser);
    static auto* processor = new ProcessorUnderTest();

    processor->setStateInformation (data, (int) size);
    expectFiniteParameters (*processor, "after restore");

    // What comes out must go back in unchanged.
    juce::MemoryBlock chunk;
    processor->getStateInformation (chunk);
    processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
    expectFiniteParameters (*processor, "after a round trip");

    juce::MemoryBlock again;
    processor->getStateInformation (again);

    if (again != chunk)
    {
        std::fprintf (stderr, "a written chunk did not restore to the same chunk:\n%s\n%s\n",
                      textOf (chunk).toRawUTF8(), textOf (again).toRawUTF8());
        std::abort();
    }

    return 0;
}
