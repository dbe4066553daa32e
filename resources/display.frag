R"(
varying vec2 texST;

//uniform float clipped;
uniform float ticker;
uniform vec2 decaySpread;
uniform vec2 filters;
uniform float delay;
uniform vec2 dampingLH;

const float PI = 3.141592654;
const int iterations = 30;
const float formuparam = 0.4;
const int volsteps = 12;
const float stepsize = 0.28;
const float zoom = 0.4;
const float tile = 1.0;
const float speed = 0.01;
const float brightness = 0.0004;
const float distfading = 0.5;
const float saturation = 0.6;

// smoothstep from 1 at lo down to 0 at hi; written out because GLSL leaves reversed edges undefined.
float fall (float lo, float hi, float x)
{
    return 1.0 - smoothstep (lo, hi, x);
}

float hash12 (vec2 p)
{
    vec3 q = fract (vec3 (p.x, p.y, p.x) * 0.1031);
    q += dot (q, q.yzx + 33.33);
    return fract ((q.x + q.y) * q.z);
}

float noise (vec2 x)
{
    vec2 p = floor (x);
    vec2 f = fract (x);
    f = f * f * (1.5 - f) * 2.0;

    return mix (mix (hash12 (p), hash12 (p + vec2 (1.0, 0.0)), f.x),
                mix (hash12 (p + vec2 (0.0, 1.0)), hash12 (p + vec2 (1.0, 1.0)), f.x), f.y);
}

// Value-noise background, drifting with the display time.
float plasma (vec2 uv)
{
    vec2 u = uv;
    u.x *= 3.0;
    float a = 0.2;
    float h = 0.0;
    u.x -= ticker * speed;
    u *= 3.0;

    for (int i = 0; i < 5; i++)
    {
        h += noise (u) * a;
        a *= 0.63;
        u *= 2.3;
    }

    return h;
}

// Sixteen early-reflection bursts of falling height across the spread.
float spread (float x)
{
    float span = decaySpread.y * 0.5 + 0.01;

    if (x < span)
    {
        float xx = x / span;
        return max (sin (xx * PI * 32.0) - 0.5, 0.0) * (1.0 - xx);
    }

    return 0.0;
}

vec2 turn (vec2 v, float a)
{
    return vec2 (v.x * cos (a) + v.y * sin (a), -v.x * sin (a) + v.y * cos (a));
}

// Folded-space star field; decoration only. Depth steps beyond the given count are left out.
vec3 stars (vec2 uv, int steps)
{
    vec2 u = uv;
    u.y /= 3.0;
    vec3 dir = vec3 (zoom * u.x, zoom * u.y, 1.0);
    float time = -ticker * speed;
    float a1 = 2.61;
    float a2 = 1.09;
    dir.xz = turn (dir.xz, a1);
    dir.xy = turn (dir.xy, a2);
    vec3 from = vec3 (1.0, 0.5, 0.5) + vec3 (2.0 * time, 0.0, -2.0);
    from.xz = turn (from.xz, a1);
    from.xy = turn (from.xy, a2);

    float s = 0.1;
    float fade = 1.0;
    vec3 v = vec3 (0.0);

    for (int r = 0; r < steps; r++)
    {
        vec3 p = from + s * dir * 0.5;
        p = abs (vec3 (tile) - mod (p, vec3 (tile * 2.0)));
        float pa = 0.0;
        float acc = 0.0;

        for (int i = 0; i < iterations; i++)
        {
            p = abs (p) / dot (p, p) - formuparam;
            acc += abs (length (p) - pa);
            pa = length (p);
        }

        acc = acc * acc * acc;
        v += fade;
        v += vec3 (s * s * s, s * s * s, 1.5 * s) * acc * brightness * fade;
        fade *= distfading;
        s += stepsize;
    }

    v = mix (vec3 (length (v)), v, saturation);
    return v * 0.01;
}

void main()
{
    vec2 uv = texST - 0.5;
    float h = plasma (uv);
    uv.x -= delay;

    // The masks first: where their product is zero only the background shows, so the star field takes no depth
    // steps there; its fold steps are nearly the whole cost of a pixel.
    vec2 filt = 1.0 - pow (filters, vec2 (0.25));
    vec2 st = uv + 0.5;

    float lf = fall (0.0, 0.3, st.y - filt.x);
    float hf = fall (0.0, 0.3, filt.y - st.y);
    float ld = fall (-0.3, 0.3, 0.75 * dampingLH.x * st.x - (1.0 - st.y));
    float hd = fall (-0.3, 0.3, 0.75 * dampingLH.y * st.x - st.y);
    float de = fall (0.0, 1.5, st.x / decaySpread.x);
    float masks = hf * lf * ld * hd * de;
    float edge = smoothstep (-0.01, 0.0, st.x);

    // A bound on the loop rather than a branch around it: the software renderer runs the branch's masking at every
    // step of the pixels that show the stars.
    int steps = masks != 0.0 && edge != 0.0 ? volsteps : 0;
    float g = spread (max (uv.x + 0.5, 0.0));
    vec3 c = vec3 (g, g, g);
    c += stars (uv, steps);

    c *= masks;
    c *= edge;
    c += vec3 (0.05, 0.2 * h, h * h);

    gl_FragColor = vec4 (c, 1.0);
    gl_FragDepth = 1.0;
}
)"
