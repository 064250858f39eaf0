#pragma once

#include "common/vst2/pluginterfaces/vst2.x/aeffectx.h"

namespace velmora::vst2
{
    /** Stands between the host and a VST2 effect, so that what a host should not hand over
        reaches the effect only in a form it can take. For a host that keeps the rules, every
        answer and every output sample is what the effect gives without the guard.

        - Processing after a suspend gives silence until the host resumes: the effect has
          released what it processes with. Before the first resume the effect still resumes
          itself at its first block.
        - Outputs that are missing, share one buffer or are another channel's input, and
          missing inputs, are replaced by channels of the guard's own, which hold twice the
          largest block size announced; a longer block goes through them in pieces.
        - A block of negative length processes nothing, and a missing output array takes
          nothing either.
        - Resuming, suspending, a new block size or channel layout and closing wait until a
          block that is being processed on another thread has ended (two seconds at most);
          blocks that come meanwhile give silence. From inside a block they are refused.
        - Requests that would write through a null pointer, or open an editor in no window,
          are refused.

        Takes over the effect's dispatcher and processing functions and returns the effect, or
        nullptr for nullptr. The guard goes with the effect at effClose.
    */
    AEffect* guardEffect (AEffect* effect);
}
