#pragma once

#include "engine/StereoPair.h"

#include <cmath>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
 #include <emmintrin.h>
 #define TARNWICK_HAS_SSE2 1
#else
 #define TARNWICK_HAS_SSE2 0
#endif

// A left and a right double that the engine's stereo arithmetic treats together. Every operation is the IEEE
// operation of its name on each channel, with no contraction and no reassociation, so results are those of
// StereoPair bit for bit. PackedPair is the SSE2 form where the processor has it (one instruction for both
// channels), the portable form elsewhere; the two give the same bits for every input.

// Two plain doubles.
struct PortablePackedPair
{
    double l, r;

    static PortablePackedPair of (double left, double right) noexcept { return { left, right }; }
    static PortablePackedPair both (double x) noexcept { return { x, x }; }
    double left() const noexcept { return l; }
    double right() const noexcept { return r; }

    // Two consecutive doubles, left first.
    static PortablePackedPair load (const double* frame) noexcept { return { frame[0], frame[1] }; }
    void storeTo (double* frame) const noexcept
    {
        frame[0] = l;
        frame[1] = r;
    }

    friend PortablePackedPair operator+ (PortablePackedPair a, PortablePackedPair b) noexcept { return { a.l + b.l, a.r + b.r }; }
    friend PortablePackedPair operator- (PortablePackedPair a, PortablePackedPair b) noexcept { return { a.l - b.l, a.r - b.r }; }
    friend PortablePackedPair operator* (PortablePackedPair a, PortablePackedPair b) noexcept { return { a.l * b.l, a.r * b.r }; }

    // The channels exchanged.
    PortablePackedPair swapped() const noexcept { return { r, l }; }

    // x − (x ≥ limit ? limit : 0) per channel.
    static PortablePackedPair stepBack (PortablePackedPair x, PortablePackedPair limit) noexcept
    {
        return { x.l - (x.l >= limit.l ? limit.l : 0.0), x.r - (x.r >= limit.r ? limit.r : 0.0) };
    }

    // x + (x < 0 ? limit : −0) per channel.
    static PortablePackedPair stepForward (PortablePackedPair x, PortablePackedPair limit) noexcept
    {
        return { x.l + (x.l < 0.0 ? limit.l : -0.0), x.r + (x.r < 0.0 ? limit.r : -0.0) };
    }

    // Whether both channels lie in [0, limit); a channel that is not a number does not.
    static bool bothWithin (PortablePackedPair x, PortablePackedPair limit) noexcept
    {
        return x.l >= 0.0 && x.l < limit.l && x.r >= 0.0 && x.r < limit.r;
    }

    // Both channels truncated towards zero, as static_cast<int> does, into `left` and `right`, and returned as
    // doubles; the channels must be within int's range.
    static PortablePackedPair truncate (PortablePackedPair x, int& left, int& right) noexcept
    {
        left = static_cast<int> (x.l);
        right = static_cast<int> (x.r);
        return { static_cast<double> (left), static_cast<double> (right) };
    }

    // Each channel's magnitude where it exceeds the same channel of `held`; a channel that is not a number keeps
    // `held`.
    static PortablePackedPair raiseByMagnitude (PortablePackedPair held, PortablePackedPair x) noexcept
    {
        const double left = std::abs (x.l), right = std::abs (x.r);
        return { left > held.l ? left : held.l, right > held.r ? right : held.r };
    }

    static PortablePackedPair from (StereoPair pair) noexcept { return of (pair.left, pair.right); }
    StereoPair toStereoPair() const noexcept { return { left(), right() }; }
};

#if TARNWICK_HAS_SSE2
// Both channels in one SSE2 register, left in the low half.
struct Sse2PackedPair
{
    __m128d value;

    static Sse2PackedPair of (double left, double right) noexcept { return { _mm_set_pd (right, left) }; }
    static Sse2PackedPair both (double x) noexcept { return { _mm_set1_pd (x) }; }
    double left() const noexcept { return _mm_cvtsd_f64 (value); }
    double right() const noexcept { return _mm_cvtsd_f64 (_mm_unpackhi_pd (value, value)); }

    static Sse2PackedPair load (const double* frame) noexcept { return { _mm_loadu_pd (frame) }; }
    void storeTo (double* frame) const noexcept { _mm_storeu_pd (frame, value); }

    friend Sse2PackedPair operator+ (Sse2PackedPair a, Sse2PackedPair b) noexcept { return { _mm_add_pd (a.value, b.value) }; }
    friend Sse2PackedPair operator- (Sse2PackedPair a, Sse2PackedPair b) noexcept { return { _mm_sub_pd (a.value, b.value) }; }
    friend Sse2PackedPair operator* (Sse2PackedPair a, Sse2PackedPair b) noexcept { return { _mm_mul_pd (a.value, b.value) }; }

    Sse2PackedPair swapped() const noexcept { return { _mm_shuffle_pd (value, value, 1) }; }

    // The amount is chosen by a mask: limit or +0. Subtracting +0 leaves every x as it is, signed zeros included.
    static Sse2PackedPair stepBack (Sse2PackedPair x, Sse2PackedPair limit) noexcept
    {
        return { _mm_sub_pd (x.value, _mm_and_pd (_mm_cmpge_pd (x.value, limit.value), limit.value)) };
    }

    // Computed as x − (x < 0 ? −limit : +0), which is the same number as x + (x < 0 ? limit : −0) for every x.
    static Sse2PackedPair stepForward (Sse2PackedPair x, Sse2PackedPair limit) noexcept
    {
        const __m128d negativeLimit = _mm_xor_pd (limit.value, _mm_set1_pd (-0.0));
        return { _mm_sub_pd (x.value, _mm_and_pd (_mm_cmplt_pd (x.value, _mm_setzero_pd()), negativeLimit)) };
    }

    static bool bothWithin (Sse2PackedPair x, Sse2PackedPair limit) noexcept
    {
        const __m128d within = _mm_and_pd (_mm_cmpge_pd (x.value, _mm_setzero_pd()), _mm_cmplt_pd (x.value, limit.value));
        return _mm_movemask_pd (within) == 3;
    }

    static Sse2PackedPair truncate (Sse2PackedPair x, int& left, int& right) noexcept
    {
        const __m128i whole = _mm_cvttpd_epi32 (x.value);
        left = _mm_cvtsi128_si32 (whole);
        right = _mm_cvtsi128_si32 (_mm_shuffle_epi32 (whole, 1));
        return { _mm_cvtepi32_pd (whole) };
    }

    // maxpd (a, b) is a > b ? a : b, so a magnitude that is not a number leaves `held`.
    static Sse2PackedPair raiseByMagnitude (Sse2PackedPair held, Sse2PackedPair x) noexcept
    {
        const __m128d magnitude = _mm_andnot_pd (_mm_set1_pd (-0.0), x.value);
        return { _mm_max_pd (magnitude, held.value) };
    }

    static Sse2PackedPair from (StereoPair pair) noexcept { return of (pair.left, pair.right); }
    StereoPair toStereoPair() const noexcept { return { left(), right() }; }
};

using PackedPair = Sse2PackedPair;
#else
using PackedPair = PortablePackedPair;
#endif
