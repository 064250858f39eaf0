#pragma once

// zandrel's parameter IDs, each named once: the processor creates its parameters under them,
// the editor binds its controls to them, the tests look them up by them.
namespace zandrel::ID
{
    inline constexpr auto midGain   = "midgain";
    inline constexpr auto sideGain  = "sidegain";
    inline constexpr auto color     = "color";
    inline constexpr auto inGain    = "ingain";
    inline constexpr auto outGain   = "outgain";
    inline constexpr auto direction = "direction";
}
