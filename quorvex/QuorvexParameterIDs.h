#pragma once

// quorvex's parameter IDs, each named once: the processor creates its parameters under them,
// the editor binds its controls to them, the tests look them up by them.
namespace quorvex::ID
{
    inline constexpr auto lfoSpeed  = "lfospeed";
    inline constexpr auto frequency = "frequency";
    inline constexpr auto lfoDepth  = "lfodepth";
    inline constexpr auto feedback  = "feedback";
    inline constexpr auto lfoShape  = "lfoshape";
    inline constexpr auto bandwidth = "bandwidth";
    inline constexpr auto tempoLock = "tempolock";
    inline constexpr auto out360    = "360out";
    inline constexpr auto out720    = "720out";
    inline constexpr auto out1080   = "1080out";
    inline constexpr auto out1440   = "1440out";
    inline constexpr auto color     = "color";
    inline constexpr auto inGain    = "ingain";
    inline constexpr auto outGain   = "outgain";
}
