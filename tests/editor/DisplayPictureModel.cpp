/*
 * Computes one pixel's colour of the display's picture on the processor, from the display's
 * uniform values, a display time and a texture position (s, t). One template holds all the
 * formulas, and is built at a chosen real type and with or without a fused multiply-add. pixel()
 * dispatches on the Arithmetic value to single, single fused or double arithmetic, so the same
 * picture can be computed at each precision. Inside Picture::pixel, a noise background, bursts and
 * a star field are added into a colour. That colour is then scaled by the masks that the Terms
 * flags switch on.
 */
#include "tests/editor/DisplayPictureModel.h"

#include <algorithm>
#include <cmath>

namespace DisplayPictureModel
{
namespace
{
// Every product-plus-sum goes through multiplyAdd, so with fused set each is rounded once by
// std::fma; without it, twice.
template <typename Real, bool fused>
struct Picture
{
    struct V2
    {
        Real x, y;
    };

    struct V3
    {
        Real x, y, z;
    };

    static constexpr Real speed = Real (0.01f);

    static Real multiplyAdd (Real a, Real b, Real c) { return fused ? std::fma (a, b, c) : a * b + c; }
    // The sum starts from x and adds y then z, so the rounding order is fixed for every caller.
    static Real dot (V3 a, V3 b) { return multiplyAdd (a.z, b.z, multiplyAdd (a.y, b.y, a.x * b.x)); }
    static Real length (V3 v) { return std::sqrt (dot (v, v)); }
    static Real clamp01 (Real v) { return std::min (std::max (v, Real (0)), Real (1)); }
    static Real fract (Real v) { return v - std::floor (v); }
    // Uses floor rather than std::fmod, so a negative v still lands in [0, m): modulo (-0.5, 2) is
    // -0.5 - 2 * (-1) = 1.5.
    static Real modulo (Real v, Real m) { return v - m * std::floor (v / m); }
    static Real mix (Real a, Real b, Real t) { return multiplyAdd (b - a, t, a); }

    // Also used with the first edge above the second, where it falls from 1 to 0.
    static Real smoothstep (Real e0, Real e1, Real x)
    {
        // With e0 above e1 the divisor is negative: smoothstep (0.3, 0, 0.15) gives t = 0.5 and
        // returns 0.5, while x = 0 gives 1 and x = 0.3 gives 0.
        const auto t = clamp01 ((x - e0) / (e1 - e0));
        return t * t * (Real (3) - Real (2) * t);
    }

    // Replaces (m, n) by (m cos a + n sin a, -m sin a + n cos a).
    static void turn (Real& m, Real& n, Real a)
    {
        const auto c = std::cos (a), s = std::sin (a);
        const auto newM = multiplyAdd (n, s, m * c);
        const auto newN = multiplyAdd (n, c, -m * s);
        m = newM;
        n = newN;
    }

    // A fixed function of the lattice point with a result in [0, 1), so noise() sees the same
    // value at a shared corner from both sides.
    static Real hash12 (V2 p)
    {
        const auto k = Real (0.1031f);
        V3 q { fract (p.x * k), fract (p.y * k), fract (p.x * k) };
        const auto s = dot (q, { q.y + Real (33.33f), q.z + Real (33.33f), q.x + Real (33.33f) });
        q = { q.x + s, q.y + s, q.z + s };
        return fract ((q.x + q.y) * q.z);
    }

    static Real noise (V2 x)
    {
        const V2 p { std::floor (x.x), std::floor (x.y) };
        V2 f { fract (x.x), fract (x.y) };
        // f * f * (1.5 - f) * 2 is 3f² - 2f³: 0 at f = 0 and 1 at f = 1, so neighbouring cells
        // join without a step.
        f = { f.x * f.x * (Real (1.5f) - f.x) * Real (2), f.y * f.y * (Real (1.5f) - f.y) * Real (2) };

        const auto bottom = mix (hash12 (p), hash12 ({ p.x + Real (1), p.y }), f.x);
        const auto top = mix (hash12 ({ p.x, p.y + Real (1) }), hash12 ({ p.x + Real (1), p.y + Real (1) }), f.x);
        return mix (bottom, top, f.y);
    }

    static Real background (V2 uv, Real displayTime)
    {
        V2 u { uv.x * Real (3), uv.y };
        auto amplitude = Real (0.2f);
        auto h = Real (0);
        u.x = u.x - displayTime * speed;
        u = { u.x * Real (3), u.y * Real (3) };

        // Five octaves, each at 0.63 of the amplitude and 2.3 times the frequency. Since noise
        // stays below 1, h stays below about 0.2 * 2.43 ≈ 0.49.
        for (int octave = 0; octave < 5; ++octave)
        {
            h = multiplyAdd (noise (u), amplitude, h);
            amplitude = amplitude * Real (0.63f);
            u = { u.x * Real (2.3f), u.y * Real (2.3f) };
        }

        return h;
    }

    static Real burst (Real x, Real spread)
    {
        // The width grows with spread: spread 0.5 gives 0.26, and anything from there on is dark.
        const auto span = multiplyAdd (spread, Real (0.5f), Real (0.01f));

        if (x >= span)
            return Real (0);

        const auto xx = x / span;
        // Sixteen periods across the width, with only the part of each above 0.5 kept, fading
        // linearly to nothing at the far end.
        return std::max (std::sin (xx * Real (3.141592654f) * Real (32)) - Real (0.5f), Real (0)) * (Real (1) - xx);
    }

    static V3 stars (V2 uv, Real displayTime)
    {
        constexpr int iterations = 30, volsteps = 12;
        const auto formuparam = Real (0.4f), stepsize = Real (0.28f), zoom = Real (0.4f), tile = Real (1);
        const auto brightness = Real (0.0004f), distfading = Real (0.5f), saturation = Real (0.6f);
        const auto a1 = Real (2.61f), a2 = Real (1.09f);

        const V2 u { uv.x, uv.y / Real (3) };
        V3 d { zoom * u.x, zoom * u.y, Real (1) };
        // The time enters only as a shift of the origin along x, so the field drifts as the
        // display time grows.
        const auto time = -displayTime * speed;
        turn (d.x, d.z, a1);
        turn (d.x, d.y, a2);

        V3 o { Real (1) + Real (2) * time, Real (0.5f), Real (-1.5f) };
        turn (o.x, o.z, a1);
        turn (o.x, o.y, a2);

        auto s = Real (0.1f), fade = Real (1);
        V3 v { 0, 0, 0 };

        for (int step = 0; step < volsteps; ++step)
        {
            const auto half = s * Real (0.5f);
            V3 p { multiplyAdd (half, d.x, o.x), multiplyAdd (half, d.y, o.y), multiplyAdd (half, d.z, o.z) };
            // Reflects each coordinate into [0, tile]: with tile 1, p = 1.5 gives |1 - 1.5| = 0.5.
            p = { std::abs (tile - modulo (p.x, Real (2) * tile)), std::abs (tile - modulo (p.y, Real (2) * tile)),
                  std::abs (tile - modulo (p.z, Real (2) * tile)) };

            auto pa = Real (0), acc = Real (0);

            for (int i = 0; i < iterations; ++i)
            {
                const auto squared = dot (p, p);
                p = { std::abs (p.x) / squared - formuparam, std::abs (p.y) / squared - formuparam,
                      std::abs (p.z) / squared - formuparam };
                acc = acc + std::abs (length (p) - pa);
                pa = length (p);
            }

            acc = acc * acc * acc;
            v = { v.x + fade, v.y + fade, v.z + fade };
            const auto weight = acc * brightness * fade;
            const auto s3 = s * s * s;
            // Red and green grow with s³, blue with 1.5 s, so deeper steps tint differently per
            // channel.
            v = { multiplyAdd (s3, weight, v.x), multiplyAdd (s3, weight, v.y),
                  multiplyAdd (Real (1.5f) * s, weight, v.z) };
            fade = fade * distfading;
            s = s + stepsize;
        }

        const auto l = length (v);
        // mix (l, v, 0.6) keeps 60 % of each channel's distance from the length l.
        v = { mix (l, v.x, saturation), mix (l, v.y, saturation), mix (l, v.z, saturation) };
        return { v.x * Real (0.01f), v.y * Real (0.01f), v.z * Real (0.01f) };
    }

    static Rgb pixel (const DisplayUniformValues& in, Real displayTime, Real s, Real t, const Terms& terms)
    {
        V2 uv { s - Real (0.5f), t - Real (0.5f) };
        const auto h = terms.background ? background (uv, displayTime) : Real (0);
        // The delay shift comes after the background, so only the bursts, stars and masks move
        // with it.
        uv.x = uv.x - Real (in.delay);

        // The burst position is s - delay, clamped at 0, so pixels left of the delay see the
        // burst's start.
        const auto g = terms.bursts ? burst (std::max (uv.x + Real (0.5f), Real (0)), Real (in.decaySpread.y))
                                    : Real (0);
        V3 c { g, g, g };

        if (terms.stars)
        {
            const auto star = stars (uv, displayTime);
            c = { c.x + star.x, c.y + star.y, c.z + star.z };
        }

        const auto quarter = Real (0.25f);
        // filters at 0.0625 gives 1 - 0.5 = 0.5.
        const V2 filt { Real (1) - std::pow (Real (in.filters.x), quarter),
                        Real (1) - std::pow (Real (in.filters.y), quarter) };
        uv = { uv.x + Real (0.5f), uv.y + Real (0.5f) };

        auto gain = Real (1);

        if (terms.highCut)
            gain *= smoothstep (Real (0.3f), Real (0), filt.y - uv.y);

        if (terms.lowCut)
            gain *= smoothstep (Real (0.3f), Real (0), uv.y - filt.x);

        if (terms.lowDamping)
            gain *= smoothstep (Real (0.3f), Real (-0.3f),
                                Real (0.75f) * Real (in.dampingLH.x) * uv.x - (Real (1) - uv.y));

        if (terms.highDamping)
            gain *= smoothstep (Real (0.3f), Real (-0.3f), Real (0.75f) * Real (in.dampingLH.y) * uv.x - uv.y);

        // Full at uv.x = 0, falling to 0 once uv.x reaches 1.5 times decaySpread.x.
        if (terms.decayFade)
            gain *= smoothstep (Real (1.5f), Real (0), uv.x / Real (in.decaySpread.x));

        // 0 up to uv.x = -0.01 and 1 from uv.x = 0, where uv.x is now s - delay.
        if (terms.delayEdge)
            gain *= smoothstep (Real (-0.01f), Real (0), uv.x);

        // The masks scale only the stars and bursts. The constant red and the background's green
        // and blue are added unmasked.
        return { float (c.x * gain + Real (0.05f)), float (c.y * gain + Real (0.2f) * h), float (c.z * gain + h * h) };
    }
};
} // namespace

Rgb pixel (const DisplayUniformValues& inputs, float displayTime, float s, float t, const Terms& terms,
           Arithmetic arithmetic)
{
    switch (arithmetic)
    {
        case Arithmetic::singleFused:
            return Picture<float, true>::pixel (inputs, displayTime, s, t, terms);
        case Arithmetic::doublePrecision:
            return Picture<double, false>::pixel (inputs, displayTime, s, t, terms);
        // Single, and any value the switch does not name, fall through to the plain float version
        // below.
        case Arithmetic::single:
            break;
    }

    return Picture<float, false>::pixel (inputs, displayTime, s, t, terms);
}
} // namespace DisplayPictureModel
