/*
 * Wraps a VST2 effect made by the framework's wrapper: the constructor captures the wrapper's
 * dispatcher and processing functions, and install points the effect at static callbacks that find
 * the guard through effect.user. Each dispatcher call is screened by pointersAreUsable and
 * forwarded; block size, resume or suspend, speaker arrangement and close run inside whileHeld,
 * whose Hold raises the holds counter and waits out a Block in flight. Each process call opens a
 * Block and gives silence while a Hold is up or after a suspend. Otherwise it hands the host's
 * buffers straight on, or routes them through the guard's own channels in pieces.
 */
#include "common/vst2/EffectGuard.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

namespace velmora::vst2
{
    namespace
    {
        // The wrapper's block size until the host announces one.
        constexpr int defaultBlockSize = 1024;

        // The guard's own channels hold twice the largest block size announced, as the wrapper's
        // own replacements did, within these bounds.
        constexpr int minCapacity = 2 * defaultBlockSize;
        // Caps the samples per channel at 65536; effSetBlockSize clamps an announced size to half
        // of this, 32768, before doubling it.
        constexpr int maxCapacity = 1 << 16;

        // Far longer than any block takes.
        constexpr auto maxWaitForBlock = std::chrono::seconds (2);

        // Only suspended makes blocks give silence; the state is set from effMainsChanged and from
        // the first processed block.
        enum class Processing
        {
            notYetResumed,  // the wrapper resumes itself at the first block
            running,
            suspended       // the wrapper has released its processing channels
        };

        class Guard
        {
        public:
            // The wrapper's functions are captured here, before install overwrites them; negative
            // pin counts from the effect become 0.
            explicit Guard (AEffect& e)
                : effect (e),
                  wrapperDispatcher (e.dispatcher),
                  wrapperProcessFloat (e.processReplacing),
                  wrapperProcessDouble (e.processDoubleReplacing),
                  maxInputs (std::max (0, (int) e.numInputs)),
                  maxOutputs (std::max (0, (int) e.numOutputs))
            {
                // The pointer arrays are sized once to the most pins, so processing never resizes
                // them.
                floatChannels.resize (maxInputs, maxOutputs);
                doubleChannels.resize (maxInputs, maxOutputs);
                allocate (minCapacity);

                // Capacity is still 0 only if allocate caught bad_alloc; the throw makes
                // guardEffect close the effect instead of returning it.
                if (capacity == 0)
                    throw std::bad_alloc();

                // Goes through forward, as nothing is installed yet.
                readChannelCounts();
            }

            // Run once the guard is fully built; user is set before the callbacks that read it.
            void install()
            {
                effect.user = this;
                effect.dispatcher = dispatchCallback;
                effect.processReplacing = processCallback<float>;

                // Without a double routine from the wrapper the effect keeps its null entry.
                if (wrapperProcessDouble != nullptr)
                    effect.processDoubleReplacing = processCallback<double>;
            }

        private:
            //==============================================================================
            static Guard& of (AEffect* e) noexcept    { return *static_cast<Guard*> (e->user); }

            // Each static callback recovers the guard from effect.user and hands over to its
            // member function.
            static VstIntPtr dispatchCallback (AEffect* e, int opcode, int index, VstIntPtr value, void* ptr, float opt)
            {
                return of (e).dispatch (opcode, index, value, ptr, opt);
            }

            template <typename Sample>
            static void processCallback (AEffect* e, Sample** inputs, Sample** outputs, int numSamples)
            {
                of (e).process (inputs, outputs, numSamples);
            }

            //==============================================================================
            VstIntPtr forward (int opcode, int index, VstIntPtr value, void* ptr, float opt)
            {
                // Reaches the wrapper directly, past the pointer checks; calls made from inside a
                // Hold use it too.
                return wrapperDispatcher (&effect, opcode, index, value, ptr, opt);
            }

            VstIntPtr dispatch (int opcode, int index, VstIntPtr value, void* ptr, float opt)
            {
                // A refused request answers 0 and never reaches the wrapper.
                if (! pointersAreUsable (opcode, value, ptr))
                    return 0;

                switch (opcode)
                {
                    case effSetBlockSize:
                        return whileHeld ([&]
                        {
                            // Allocation comes before the wrapper hears the size, while blocks are
                            // held off. For example 4096 gives 8192 samples per channel, 100000 is
                            // clamped to 32768 and gives 65536, and a negative value gives 0,
                            // which allocate ignores.
                            allocate ((int) std::clamp<VstIntPtr> (value, 0, maxCapacity / 2) * 2);
                            return forward (opcode, index, value, ptr, opt);
                        });

                    case effMainsChanged:
                        return whileHeld ([&]
                        {
                            // Nonzero value resumes. A suspend only moves running to suspended, so
                            // one that comes before the first resume or block leaves
                            // notYetResumed, and blocks keep processing.
                            const auto result = forward (opcode, index, value, ptr, opt);

                            if (value != 0)
                                processing = Processing::running;
                            else if (processing == Processing::running)
                                processing = Processing::suspended;

                            return result;
                        });

                    case effSetSpeakerArrangement:
                        return whileHeld ([&]
                        {
                            const auto result = forward (opcode, index, value, ptr, opt);
                            // Re-read after the wrapper has taken the new layout, still inside the
                            // hold, so no block sees counts that are only partly updated.
                            readChannelCounts();
                            return result;
                        });

                    case effClose:
                    {
                        bool closed = false;
                        // closed is set only if the hold was taken. A close refused from inside a
                        // block returns 0 and leaves guard and effect in place. The Hold is
                        // destroyed when whileHeld returns, so it has released holds before the
                        // guard is deleted.
                        const auto result = whileHeld ([&]
                        {
                            closed = true;
                            return forward (opcode, index, value, ptr, opt);
                        });

                        // The effect is gone with the wrapper.
                        if (closed)
                            delete this;

                        return result;
                    }

                    default:
                        // Every other opcode is forwarded without holding blocks off.
                        return forward (opcode, index, value, ptr, opt);
                }
            }

            // Changes what the wrapper processes with while blocks are held off; refused (0) from
            // inside a block on this very thread, which could not end first.
            template <typename Change>
            VstIntPtr whileHeld (Change&& change)
            {
                // The Hold's constructor does the waiting; its destructor lowers holds once change
                // has returned.
                const Hold hold (*this);
                return hold.isHeld() ? change() : 0;
            }

            // The wrapper writes through these pointers without looking, and an editor needs a
            // window to live in.
            static bool pointersAreUsable (int opcode, VstIntPtr value, void* ptr) noexcept
            {
                switch (opcode)
                {
                    case effEditGetRect:
                    case effEditOpen:
                    case effGetChunk:
                    case effGetInputProperties:
                    case effGetOutputProperties:
                    case effCanDo:
                        return ptr != nullptr;

                    case effGetSpeakerArrangement:
                        // For this opcode value carries a pointer as well, so both must be
                        // non-null.
                        return ptr != nullptr && value != 0;

                    default:
                        return true;
                }
            }

            // The channels the wrapper processes now, as it answers for its pins.
            void readChannelCounts()
            {
                // One record serves every query; only whether the wrapper answers nonzero is used,
                // and its contents are ignored.
                VstPinProperties pin {};
                int ins = 0, outs = 0;

                // Counting stops at the first pin the wrapper declines, or at the maximum from
                // construction, whichever comes first.
                while (ins < maxInputs && forward (effGetInputProperties, ins, 0, &pin, 0.0f) != 0)
                    ++ins;

                while (outs < maxOutputs && forward (effGetOutputProperties, outs, 0, &pin, 0.0f) != 0)
                    ++outs;

                numInputs = ins;
                numOutputs = outs;
            }

            //==============================================================================
            // Keeps blocks out while the wrapper changes what it processes with: a block that has
            // begun ends first, and blocks that begin meanwhile give silence.
            class Hold
            {
            public:
                // A Hold that refuses (held false) still counts in holds until its destructor
                // runs.
                explicit Hold (Guard& g) : guard (g)
                {
                    // Raised before activeBlocks is read, while Block raises activeBlocks before
                    // reading holds. With sequentially consistent atomics, a block and a change
                    // that start together cannot both miss the other: the block gives silence, or
                    // the change waits for it.
                    guard.holds.fetch_add (1);

                    // From inside a block on this thread (a callback made while processing) the
                    // block cannot end first.
                    if (guard.activeBlocks.load() > 0 && guard.processingThread.load() == std::this_thread::get_id())
                    {
                        // Compares with the last thread that began a block.
                        held = false;
                        return;
                    }

                    // A block that does not end (its host callback waits for this thread, say) is
                    // not waited for forever: the change then goes ahead, as without the guard.
                    const auto deadline = std::chrono::steady_clock::now() + maxWaitForBlock;

                    // Busy-waits with yield; blocks that begin meanwhile see holds raised and give
                    // silence, so they never enter the wrapper.
                    while (guard.activeBlocks.load() > 0 && std::chrono::steady_clock::now() < deadline)
                        std::this_thread::yield();
                }

                // Undoes the increment whether or not the hold was taken.
                ~Hold()                         { guard.holds.fetch_sub (1); }
                bool isHeld() const noexcept    { return held; }

            private:
                Guard& guard;
                bool held = true;
            };

            // Counts blocks in flight for Hold to wait on, and records the processing thread that
            // Hold checks against.
            class Block
            {
            public:
                explicit Block (Guard& g) : guard (g)
                {
                    // Raised before mayProcess reads holds; this is the other half of the order
                    // kept in Hold.
                    guard.activeBlocks.fetch_add (1);
                    guard.processingThread.store (std::this_thread::get_id());
                }

                // Lowered only after the wrapper has returned, since the Block outlives the whole
                // of process.
                ~Block()    { guard.activeBlocks.fetch_sub (1); }

                bool mayProcess() const noexcept
                {
                    // Silence while any change is held or pending, and after a suspend until the
                    // next resume.
                    return guard.holds.load() == 0 && guard.processing.load() != Processing::suspended;
                }

            private:
                Guard& guard;
            };

            //==============================================================================
            template <typename Sample>
            using WrapperProcess = void (*) (AEffect*, Sample**, Sample**, int);

            // Storage holds maxOutputs output channels of capacity samples each, then one silent
            // input. With 2 outputs and capacity 2048, the outputs start at 0 and 2048, the
            // silence at 4096, and the total is 6144.
            template <typename Sample>
            struct Channels
            {
                std::vector<Sample*> inputs, outputs;   // what the wrapper is handed
                std::vector<Sample> storage;            // the outputs, then one silent input

                void resize (int numInputs, int numOutputs)
                {
                    inputs.resize ((size_t) numInputs);
                    outputs.resize ((size_t) numOutputs);
                }

                // Channel index starts at index times capacity; index maxOutputs is the silence.
                Sample* channel (int index, int capacity) noexcept   { return storage.data() + (size_t) index * (size_t) capacity; }
            };

            // Overloads picked by a null pointer of the sample type, so the templates reach the
            // float or double set.
            Channels<float>& channelsFor (float*) noexcept      { return floatChannels; }
            Channels<double>& channelsFor (double*) noexcept    { return doubleChannels; }
            WrapperProcess<float> wrapperProcessFor (float*) const noexcept     { return wrapperProcessFloat; }
            WrapperProcess<double> wrapperProcessFor (double*) const noexcept   { return wrapperProcessDouble; }

            // Grows the guard's channels; only while no block is processed. Where memory runs
            // out, the channels that there are serve, in shorter pieces.
            void allocate (int newCapacity) noexcept
            {
                // Capacity only grows; an equal or smaller request keeps the present channels.
                if (newCapacity <= capacity)
                    return;

                try
                {
                    // Both vectors are built before either is swapped in, so a failure leaves the
                    // old storage and capacity as they were.
                    const auto size = (size_t) (maxOutputs + 1) * (size_t) newCapacity;
                    std::vector<float> floats (size);
                    std::vector<double> doubles (size);
                    floatChannels.storage.swap (floats);
                    doubleChannels.storage.swap (doubles);
                    capacity = newCapacity;
                }
                catch (const std::bad_alloc&) {}
            }

            template <typename Sample>
            void process (Sample** inputs, Sample** outputs, int numSamples)
            {
                // Nothing is touched and no Block is opened, so a Hold does not wait on this call.
                if (numSamples < 0 || outputs == nullptr)
                    return;

                const Block block (*this);
                // Loaded once so the whole block uses one channel layout.
                const int ins = numInputs.load(), outs = numOutputs.load();

                if (! block.mayProcess())
                {
                    // Only the current outputs are cleared, and null ones are skipped.
                    for (int i = 0; i < outs; ++i)
                        if (outputs[i] != nullptr)
                            std::fill (outputs[i], outputs[i] + numSamples, Sample());

                    return;
                }

                // A block before any resume marks the wrapper running, so a later suspend counts.
                if (processing.load() == Processing::notYetResumed)
                    processing = Processing::running;

                const auto wrapperProcess = wrapperProcessFor ((Sample*) nullptr);

                // The direct path adds no copies and no splitting into pieces.
                if (takesChannelsAsTheyAre (inputs, outputs, ins, outs))
                    wrapperProcess (&effect, inputs, outputs, numSamples);
                else
                    processThroughOwnChannels (inputs, outputs, numSamples, ins, outs, wrapperProcess);
            }

            // Every input there, and every output a buffer of its own that is no other channel's
            // input: what the wrapper takes without replacing anything.
            template <typename Sample>
            static bool takesChannelsAsTheyAre (Sample* const* inputs, Sample* const* outputs, int ins, int outs) noexcept
            {
                // A null input array is rerouted even with no inputs counted.
                if (inputs == nullptr)
                    return false;

                for (int i = 0; i < ins; ++i)
                    if (inputs[i] == nullptr)
                        return false;

                for (int i = 0; i < outs; ++i)
                {
                    if (outputs[i] == nullptr)
                        return false;

                    for (int j = 0; j < i; ++j)
                        if (outputs[j] == outputs[i])
                            return false;

                    // An output may share the buffer of the input with its own index (in place),
                    // but not another input's. outputs[0] equal to inputs[0] passes; outputs[1]
                    // equal to inputs[0] does not.
                    for (int j = 0; j < ins; ++j)
                        if (j != i && inputs[j] == outputs[i])
                            return false;
                }

                return true;
            }

            // Outputs go to the guard's channels and are copied out after each piece, in channel
            // order, as the wrapper copies its own replacements; missing inputs read silence.
            template <typename Sample>
            void processThroughOwnChannels (Sample** inputs, Sample** outputs, int numSamples, int ins, int outs,
                                            WrapperProcess<Sample> wrapperProcess)
            {
                auto& own = channelsFor ((Sample*) nullptr);
                // The silent channel follows the last output slot.
                auto* silence = own.channel (maxOutputs, capacity);

                // Output slots keep pointing at the guard's channels for the whole call.
                for (int i = 0; i < outs; ++i)
                    own.outputs[(size_t) i] = own.channel (i, capacity);

                int start = 0;

                do
                {
                    // Capacity is never 0 here because the constructor throws otherwise, so each
                    // piece advances. 5000 samples at capacity 2048 go as 2048, 2048 and 904; 0
                    // samples give one call of length 0.
                    const int length = std::min (numSamples - start, capacity);
                    // Only the length this piece reads is cleared.
                    std::fill (silence, silence + length, Sample());

                    // Each host input is offset to the piece's start; a missing one reads the
                    // silent channel.
                    for (int i = 0; i < ins; ++i)
                        own.inputs[(size_t) i] = inputs != nullptr && inputs[i] != nullptr ? inputs[i] + start : silence;

                    wrapperProcess (&effect, own.inputs.data(), own.outputs.data(), length);

                    // Copied in channel order, so where two outputs share a buffer the higher
                    // channel's samples remain.
                    for (int i = 0; i < outs; ++i)
                        if (outputs[i] != nullptr)
                            std::memcpy (outputs[i] + start, own.outputs[(size_t) i], (size_t) length * sizeof (Sample));

                    start += length;
                }
                while (start < numSamples);
            }

            //==============================================================================
            AEffect& effect;
            // Originals captured at construction; forward and process call these, never the
            // effect's entries.
            const AEffectDispatcherProc wrapperDispatcher;
            const WrapperProcess<float> wrapperProcessFloat;
            const WrapperProcess<double> wrapperProcessDouble;
            const int maxInputs, maxOutputs;

            // Written while blocks are held off, read by blocks.
            std::atomic<int> numInputs { 0 }, numOutputs { 0 };
            // Written by dispatch and by the first block, read by blocks.
            std::atomic<Processing> processing { Processing::notYetResumed };
            Channels<float> floatChannels;
            Channels<double> doubleChannels;
            // A plain int, written only by allocate.
            int capacity = 0;

            // Hold and Block coordinate through these two counters and processingThread.
            std::atomic<int> holds { 0 }, activeBlocks { 0 };
            std::atomic<std::thread::id> processingThread {};
        };
    }

    // The guard is owned through effect.user and deleted by dispatch at effClose.
    AEffect* guardEffect (AEffect* effect)
    {
        if (effect == nullptr)
            return nullptr;

        try
        {
            (new Guard (*effect))->install();
            // The same effect is returned, now answering through the guard.
            return effect;
        }
        catch (...)
        {
            // No guard, no instance.
            effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
            // Closing has gone through the wrapper's own dispatcher, as install never ran; the
            // host gets nullptr.
            return nullptr;
        }
    }
}
