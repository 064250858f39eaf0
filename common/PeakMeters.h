#pragma once

#include <atomic>
#include <limits>

// The four peak levels of a processor (input and output, element 0 left, 1 right): raised
// on the audio thread sample by sample, decayed once per block, shown by the editor's meters.
namespace velmora
{
    /** What a peak level keeps of itself at the end of each block. */
    constexpr float peakDecay = 0.9f;

    /** The levels as the audio thread keeps them from block to block. */
    struct PeakLevels
    {
        float inputPeak[2] {};
        float outputPeak[2] {};

        /** The end-of-block decay. An infinite sample raises a level to infinity; it is held at
            the largest float first, as if the sample had been that large, so that a meter never
            takes a value that is not finite.
        */
        void decay() noexcept
        {
            for (int i = 0; i < 2; ++i)
            {
                inputPeak[i] = heldFinite (inputPeak[i]) * peakDecay;
                outputPeak[i] = heldFinite (outputPeak[i]) * peakDecay;
            }
        }

    private:
        static float heldFinite (float level) noexcept
        {
            constexpr auto largest = std::numeric_limits<float>::max();
            return level <= largest ? level : largest;
        }
    };

    /** The levels handed from the audio thread to the editor's timer. Each value passes whole;
        the four need not come from the same block, so relaxed order is enough.
    */
    class PeakMeters
    {
    public:
        PeakLevels load() const noexcept
        {
            PeakLevels levels;

            for (int i = 0; i < 2; ++i)
            {
                levels.inputPeak[i] = inputPeak[i].load (std::memory_order_relaxed);
                levels.outputPeak[i] = outputPeak[i].load (std::memory_order_relaxed);
            }

            return levels;
        }

        void store (const PeakLevels& levels) noexcept
        {
            for (int i = 0; i < 2; ++i)
            {
                inputPeak[i].store (levels.inputPeak[i], std::memory_order_relaxed);
                outputPeak[i].store (levels.outputPeak[i], std::memory_order_relaxed);
            }
        }

    private:
        static_assert (std::atomic<float>::is_always_lock_free, "the audio thread must never wait");

        std::atomic<float> inputPeak[2] { 0.0f, 0.0f };
        std::atomic<float> outputPeak[2] { 0.0f, 0.0f };
    };
}
