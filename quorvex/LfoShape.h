#pragma once

// Where the lfoshape parameter (0 sine, 1 triangle, 2 "rand") splits between its shapes.
namespace quorvex::LfoShape
{
    // The audio path picks its table by these: sine below 2/3, triangle below 4/3 (each the
    // float nearest), and above that keeps the table it had.
    inline constexpr float sineBelow     = 0.6666667f;
    inline constexpr float triangleBelow = 1.3333334f;

    // The display text says "rand" above 1.33 (the float nearest, 1.33000004), not above 4/3:
    // both splits are as given for the two places. The parameter moves in steps of 1, so no
    // value it can hold lies between them, and text and sound always agree.
    inline constexpr float randTextAbove = 1.33f;
}
