#pragma once

#include <memory>

// One cycle of each oscillator shape. Built once per process, on first use, and shared
// read-only by every quorvex instance: the tables never change after they are built.
class OscillatorTables
{
public:
    static constexpr int lfoTableSize = 1048576;    // entries per shape, 2 to the power 20

    // The process's tables, built by the first caller; callers on other threads meanwhile
    // wait for them. Throws std::bad_alloc when they cannot be built.
    static const OscillatorTables& get();

    const float* sine() const noexcept      { return sineTable.get(); }
    const float* triangle() const noexcept  { return triangleTable.get(); }

    // 2 pi in single precision; the sine table's angles are built from it.
    const float twoPi;

private:
    OscillatorTables();

    std::unique_ptr<float[]> sineTable, triangleTable;
};
