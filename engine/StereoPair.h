#pragma once

#include <atomic>

// Two doubles, left then right. Operations act on each channel separately.
struct StereoPair
{
    double left = 0.0;
    double right = 0.0;
};

inline StereoPair operator+ (StereoPair a, StereoPair b) noexcept { return { a.left + b.left, a.right + b.right }; }
inline StereoPair operator- (StereoPair a, StereoPair b) noexcept { return { a.left - b.left, a.right - b.right }; }
inline StereoPair operator* (StereoPair a, StereoPair b) noexcept { return { a.left * b.left, a.right * b.right }; }
inline StereoPair operator+ (StereoPair a, double b) noexcept { return { a.left + b, a.right + b }; }
inline StereoPair operator* (StereoPair a, double b) noexcept { return { a.left * b, a.right * b }; }
inline StereoPair operator* (double a, StereoPair b) noexcept { return { a * b.left, a * b.right }; }

// A stereo pair written by one thread and read by another. Each element is its own relaxed atomic, so a reader may
// see a pair half written, but never a torn double.
struct AtomicStereoPair
{
    AtomicStereoPair() = default;
    explicit AtomicStereoPair (StereoPair initial) noexcept : left (initial.left), right (initial.right) {}

    StereoPair load() const noexcept
    {
        return { left.load (std::memory_order_relaxed), right.load (std::memory_order_relaxed) };
    }

    void store (StereoPair value) noexcept
    {
        left.store (value.left, std::memory_order_relaxed);
        right.store (value.right, std::memory_order_relaxed);
    }

    void storeBoth (double value) noexcept { store ({ value, value }); }

    std::atomic<double> left { 0.0 };
    std::atomic<double> right { 0.0 };
};
