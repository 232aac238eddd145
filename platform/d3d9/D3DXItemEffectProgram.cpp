#include "d3d9/D3DXItemEffectProgram.h"

#include "d3d9/D3DXMainValues.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace D3DXColor;

int D3DXItemEffectProgram::pixelWork() const
{
    // Fixed point: a copy when nothing changes, a pass over the pixels per
    // colour step and feather; float: several.
    if (!m_fixed)
        return 8;
    return m_passesThrough[0] && m_passesThrough[1] ? 1 : 2;
}

D3DXItemEffectProgram::D3DXItemEffectProgram(std::shared_ptr<const D3DXMainValues> values, Level level)
    : m_values(std::move(values)), m_level(level)
{
    if (m_level == Level::High)
        return;
    const D3DXMainValues& m = *m_values;
    const bool alphaFromPicture = m_level == Level::Low || m.fileAlpha;
    float coefficients[4][4], offsets[4];
    m.adjustmentTransform(alphaFromPicture, coefficients, offsets);
    m_alphaOfPicture = coefficients[3][3];
    m_alphaConstant = offsets[3];
    m_fixed = D3D9ColorMatrix::fromFloat(coefficients, offsets, &m_matrix) && m.tex.isBgra32()
        && std::fabs(m_alphaOfPicture) < 15.0f && std::fabs(m_alphaConstant) < 15.0f;
    // Without a saturation change the colour channels do not mix.
    m_diagonal = true;
    for (int c = 0; c < 3; ++c) {
        m_factor[c] = coefficients[c][c];
        m_offset[c] = offsets[c];
        for (int k = 0; k < 4; ++k)
            m_diagonal = m_diagonal && (k == c || coefficients[c][k] == 0.0f);
    }
    // Most rows have no feather of their own: their transforms are made once.
    makeTransform(false, 1.0f, false, &m_plain[0]);
    makeTransform(true, 1.0f, false, &m_plain[1]);
    const bool feather = m_level == Level::Middle && m.feather > 0;
    m_passesThrough[0] = !feather && leavesColours(m_plain[0]) && leavesAlpha(m_plain[0]);
    m_passesThrough[1] = !feather && leavesColours(m_plain[1]) && alphaIsFull(m_plain[1]);
    m_staysOpaque = !feather && alphaIsFull(m_plain[1]);
    m_alphaFullOverAny = !feather && alphaIsFull(m_plain[0]);
    prepareFold();
}

void D3DXItemEffectProgram::prepareFold()
{
    // Plain draws pass the converted rows through: nothing to fold.
    if (!m_fixed || !m_diagonal || leavesColours(m_plain[1])
        || !D3D9YuvMatrix::fromScale(m_factor, m_offset, &m_fold))
        return;
    m_folds = true;
    makeTransform(true, 1.0f, true, &m_afterFold);
    const bool feather = m_level == Level::Middle && m_values->feather > 0;
    m_afterFoldKeeps = leavesColours(m_afterFold) && alphaIsFull(m_afterFold);
    m_passesAfterFold = !feather && m_afterFoldKeeps;
}

namespace {
// A factor of 1 with only the rounding half step added gives a channel back.
bool leavesChannel(const D3D9ChannelScale& c, int k)
{
    return c.scale[k] == 8192 && c.add[k] == (1 << (D3D9ChannelScale::kShift - 1)) && c.subtract[k] == 0;
}
}

bool D3DXItemEffectProgram::leavesColours(const Transform& t)
{
    return t.scalesChannels && leavesChannel(t.channels, 0) && leavesChannel(t.channels, 1)
        && leavesChannel(t.channels, 2);
}

bool D3DXItemEffectProgram::leavesAlpha(const Transform& t)
{
    return t.scalesChannels && leavesChannel(t.channels, 3);
}

bool D3DXItemEffectProgram::alphaIsFull(const Transform& t)
{
    // Alpha from the constant alone, reaching 255.
    if (t.scalesChannels) {
        const D3D9ChannelScale& c = t.channels;
        return c.scale[3] == 0 && c.subtract[3] == 0 && c.add[3] >= (255 << D3D9ChannelScale::kShift);
    }
    const D3D9ColorMatrix& m = t.matrix;
    for (int k = 0; k < 4; ++k)
        if (m.coefficient[3][k] != 0)
            return false;
    return m.offset[3] >= (255 << D3D9ColorMatrix::kShift);
}

void D3DXItemEffectProgram::makeTransform(bool opaqueSource, float rowFactor, bool coloursDone, Transform* t) const
{
    // Opaque pictures have no alpha to read: their alpha is the constant,
    // which comes out saturated to 0..1 whatever lies beyond.
    const float ofPicture = opaqueSource ? 0.0f : m_alphaOfPicture * rowFactor;
    float constant = (opaqueSource ? m_alphaOfPicture + m_alphaConstant : m_alphaConstant) * rowFactor;
    if (opaqueSource)
        constant = std::clamp(constant, 0.0f, 1.0f);
    const float factors[4] = {coloursDone ? 1.0f : m_factor[0], coloursDone ? 1.0f : m_factor[1],
                              coloursDone ? 1.0f : m_factor[2], ofPicture};
    const float offsets[4] = {coloursDone ? 0.0f : m_offset[0], coloursDone ? 0.0f : m_offset[1],
                              coloursDone ? 0.0f : m_offset[2], constant};
    t->scalesChannels = m_diagonal && D3D9ChannelScale::fromFloat(factors, offsets, &t->channels);
    t->setsAlphaOnly = t->scalesChannels && leavesColours(*t) && alphaIsFull(*t);
    if (t->scalesChannels)
        return;
    t->matrix = m_matrix;
    const float one = float(1 << D3D9ColorMatrix::kShift);
    t->matrix.coefficient[3][3] = int16_t(std::lround(ofPicture * one));
    t->matrix.offset[3] = int32_t(std::lround(constant * 255.0f * one)) + (1 << (D3D9ColorMatrix::kShift - 1));
}

void D3DXItemEffectProgram::applyTransform(const Transform& t, const uint32_t* src, uint32_t* out, int n)
{
    if (t.setsAlphaOnly)
        D3D9PixelKernels::active().copyOpaque(out, src, n);
    else if (t.scalesChannels)
        D3D9PixelKernels::active().scaleChannels(out, src, n, t.channels);
    else
        D3D9PixelKernels::active().colorMatrix(out, src, n, t.matrix);
}

bool D3DXItemEffectProgram::sources(std::vector<IDirect3DSurface9*>* out) const
{
    m_values->sources(out);
    return true;
}

bool D3DXItemEffectProgram::shadeBgra(const D3D9Span& s, uint32_t* out) const
{
    if (!m_fixed || !m_values->tex.sampleSpanBgra(s.u, s.v, s.count, out))
        return false;
    shadeFixed(s, out, false, false, out);
    return true;
}

D3D9LinearRun D3DXItemEffectProgram::shadeLinear(const D3D9Span& s, uint32_t* scratch) const
{
    if (!m_fixed)
        return {};
    if (const D3D9LinearRun folded = shadeHeldPicture(s, scratch); folded.pixels)
        return folded;
    D3D9Span read = s;
    read.streams = s.streams && m_passesThrough[1];  // opaque pictures (video) passed through unchanged
    const D3D9LinearRun run = m_values->tex.linearRun(read, scratch);
    if (!run.pixels)
        return {};
    // Plain draws (no adjustment, full alpha, no feather) use the picture's rows as they are.
    if (m_passesThrough[run.opaque ? 1 : 0])
        return run;
    shadeFixed(s, run.pixels, run.opaque, false, scratch);
    // Opaque pictures whose alpha the stage leaves at 255 stay opaque: what
    // they cover need not be blended. The stage wrote that alpha. So do
    // pictures with alpha drawn without it (a window's real texture): the
    // stage gave them the constant alpha of 255.
    const bool opaque = run.opaque ? m_staysOpaque : m_alphaFullOverAny;
    return {scratch, opaque, opaque};
}

bool D3DXItemEffectProgram::shadesOpaque() const
{
    // Fixed point over an opaque picture: alpha comes from the constant on
    // the opaque paths, and from the picture's 255 times a factor of at
    // least 1 on the others (a run sampled as pictures with alpha are).
    // Over any picture when its alpha is not read and the constant is full.
    if (m_fixed && m_alphaFullOverAny)
        return true;
    return m_fixed && m_staysOpaque && m_alphaOfPicture >= 1.0f && m_alphaConstant >= 0.0f
        && m_values->tex.samplesOpaque();
}

IDirect3DSurface9* D3DXItemEffectProgram::copiedSurface() const
{
    // Colours kept and alpha full (no feather): opaque pictures passed
    // through, pictures with alpha given the constant 255. Held video is
    // converted, not copied.
    const D3D9Sampler& tex = m_values->tex;
    if (!m_fixed || !tex.isBgra32() || tex.heldPicture())
        return nullptr;
    const bool copies = tex.samplesOpaque() ? m_passesThrough[1] : m_alphaFullOverAny && leavesColours(m_plain[0]);
    return copies ? tex.surface() : nullptr;
}

D3D9PassedPicture D3DXItemEffectProgram::passedPicture() const
{
    // shadeLinear's first path, when the folded conversion is all it does.
    if (!m_fixed || !m_folds || !m_passesAfterFold)
        return {};
    const D3D9Sampler& tex = m_values->tex;
    return {tex.heldPicture(), tex.filter() == D3DTEXF_LINEAR, &m_fold};
}

D3D9LinearRun D3DXItemEffectProgram::shadeHeldPicture(const D3D9Span& s, uint32_t* scratch) const
{
    // Converting and adjusting in one pass saves a pass over every pixel
    // drawn, and rounds once.
    if (!m_folds)
        return {};
    D3D9Span read = s;
    read.streams = s.streams && m_passesAfterFold;
    const D3D9LinearRun run = m_values->tex.heldPictureRun(read, scratch, m_fold);
    if (!run.pixels || m_passesAfterFold)
        return run;
    shadeFixed(s, run.pixels, true, true, scratch);
    return {scratch, m_staysOpaque, m_staysOpaque};
}

void D3DXItemEffectProgram::shadeFixed(const D3D9Span& s, const uint32_t* src, bool opaqueSource, bool coloursDone,
                                       uint32_t* out) const
{
    const D3DXMainValues& m = *m_values;
    const int n = s.count;
    const bool feather = m_level == Level::Middle && m.feather > 0;
    // Along a row of constant v the feather is the row's factor times the
    // column's, and the column's is 1 away from the left and right edges.
    const bool separable = feather && s.linear && s.dv == 0.0f;
    const float rowFactor = separable ? m.featherEdge(s.v0) : 1.0f;
    if (rowFactor == 1.0f) {
        // A feathered row away from the top and bottom edges keeps the
        // folded conversion's pixels but for its left and right columns.
        if (!(coloursDone && m_afterFoldKeeps && src == out))
            applyTransform(coloursDone ? m_afterFold : m_plain[opaqueSource ? 1 : 0], src, out, n);
    } else {
        Transform t;
        makeTransform(opaqueSource, rowFactor, coloursDone, &t);
        applyTransform(t, src, out, n);
    }
    if (!feather)
        return;
    if (!separable) {
        featherPixels(s, out, 0, n, true);
        return;
    }
    if (rowFactor <= 0.0f)
        return;
    // Pixels whose u lies in [h, 1 - h] keep the row factor; one more on each
    // side is left to the exact test.
    const float h = m.feather / 2;
    int first = 0, last = n;
    if (s.du != 0.0f) {
        float lo = (h - s.u0) / s.du, hi = (1 - h - s.u0) / s.du;
        if (s.du < 0)
            std::swap(lo, hi);
        if (std::isnan(lo) || std::isnan(hi))
            lo = hi = float(n);
        first = int(std::clamp(std::ceil(lo) + 1.0f, 0.0f, float(n)));
        last = int(std::clamp(std::floor(hi), float(first), float(n)));
    } else if (m.featherEdge(s.u0) < 1.0f) {
        first = last = n;
    }
    featherColumns(s, out, first, last);
}

void D3DXItemEffectProgram::featherColumns(const D3D9Span& s, uint32_t* px, int first, int last) const
{
    // Every row of an upright draw has the same column factors: a thread
    // works them out once per draw (they depend only on the run's u and
    // the feather width).
    struct Columns {
        float u0 = 0, du = 0, feather = -1;
        int count = -1;
        std::vector<uint32_t> factor;  // x 65536
    };
    thread_local Columns columns;
    const D3DXMainValues& m = *m_values;
    const int n = s.count;
    if (columns.u0 != s.u0 || columns.du != s.du || columns.feather != m.feather || columns.count != n) {
        columns = {s.u0, s.du, m.feather, n, std::vector<uint32_t>(size_t(n), 65536u)};
        for (int i = 0; i < n; ++i)
            if (i < first || i >= last)
                columns.factor[size_t(i)] = uint32_t(std::lround(m.featherEdge(s.u0 + s.du * float(i)) * 65536.0f));
    }
    auto apply = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const uint32_t a = ((px[i] >> 24) * columns.factor[size_t(i)] + 32768u) >> 16;
            px[i] = (px[i] & 0x00FFFFFFu) | a << 24;
        }
    };
    apply(0, first);
    apply(last, n);
}

void D3DXItemEffectProgram::featherPixels(const D3D9Span& s, uint32_t* px, int first, int last, bool withRow) const
{
    const D3DXMainValues& m = *m_values;
    for (int i = first; i < last; ++i) {
        const float u = s.u ? s.u[i] : s.u0 + s.du * float(i);
        float f = m.featherEdge(u);
        if (withRow)
            f *= m.featherEdge(s.v ? s.v[i] : s.v0 + s.dv * float(i));
        if (f >= 1.0f)
            continue;
        const uint32_t a = uint32_t(float(px[i] >> 24) * f + 0.5f);
        px[i] = (px[i] & 0x00FFFFFFu) | std::min(a, 255u) << 24;
    }
}

void D3DXItemEffectProgram::shade(const D3D9Span& s, D3D9Color* out) const
{
    const D3DXMainValues& m = *m_values;
    const int n = s.count;
    thread_local std::vector<float> edgeU, edgeV, sampleU, sampleV;
    thread_local std::vector<D3D9Color> sampled;
    const float* eu = s.u;
    const float* ev = s.v;
    const float* su = s.u;
    const float* sv = s.v;
    if (m_level == Level::High) {
        edgeU.resize(n), edgeV.resize(n), sampleU.resize(n), sampleV.resize(n);
        for (int i = 0; i < n; ++i) {
            float u = s.u[i], v = s.v[i];
            if (m.fourSample) {
                const float row[4] = {1, s.u2[i], s.v2[i], s.u2[i] * s.v2[i]};
                float w[4];
                for (int c = 0; c < 4; ++c)
                    w[c] = row[0] * m.four.m[0][c] + row[1] * m.four.m[1][c] + row[2] * m.four.m[2][c]
                        + row[3] * m.four.m[3][c];
                u = w[0] * m.fourU.x + w[1] * m.fourU.y + w[2] * m.fourU.z + w[3] * m.fourU.w;
                v = w[0] * m.fourV.x + w[1] * m.fourV.y + w[2] * m.fourV.z + w[3] * m.fourV.w;
            }
            if (m.horMirror)
                u = 1 - u;
            if (m.verMirror)
                v = 1 - v;
            edgeU[i] = u;
            edgeV[i] = v;
            if (m.clipStretch) {
                u = m.leftClip + (1 - m.rightClip - m.leftClip) * u;
                v = m.upClip + (1 - m.downClip - m.upClip) * v;
            }
            if (m.mapEnabled) {
                const D3D9Color mapped = m.map.sample(u, v);
                u = mapped.r;
                v = mapped.g;
            }
            sampleU[i] = u;
            sampleV[i] = v;
        }
        eu = edgeU.data(), ev = edgeV.data(), su = sampleU.data(), sv = sampleV.data();
    }
    m.tex.sampleSpan(su, sv, n, out);
    const bool keepSample = m_level == Level::High && m.matte;
    if (keepSample)
        sampled.assign(out, out + n);
    const bool dark = m_level == Level::High && m.dark;
    const float b2 = 2 * m.bright, s2 = 2 * m.saturation, k2 = 2 * m.contrast;
    constexpr float kRange = D3DXMainValues::kRangeStretch, kOffset = D3DXMainValues::kRangeLift;
    for (int i = 0; i < n; ++i) {
        D3D9Color c = out[i];
        if (dark)
            c = m.darkCompensate(c);
        const float a = c.a;
        if (m.ycStretch) {
            c.r = (c.r - kOffset) * kRange;
            c.g = (c.g - kOffset) * kRange;
            c.b = (c.b - kOffset) * kRange;
        }
        const float gray = 0.2125f * c.r + 0.7154f * c.g + 0.0721f * c.b;
        float r = gray + (c.r * b2 - gray) * s2;
        float g = gray + (c.g * b2 - gray) * s2;
        float b = gray + (c.b * b2 - gray) * s2;
        r = 0.5f + (r - 0.5f) * k2;
        g = 0.5f + (g - 0.5f) * k2;
        b = 0.5f + (b - 0.5f) * k2;
        const float alpha = (m_level == Level::Low || m.fileAlpha) ? m.alpha * a : m.alpha;
        out[i] = {r, g, b, alpha};
    }
    if (m_level == Level::Low)
        return;
    if (m.feather > 0) {
        const float h = m.feather / 2;
        for (int i = 0; i < n; ++i) {
            const float dx = (0.5f - std::fabs(eu[i] - 0.5f)) / h;
            const float dy = (0.5f - std::fabs(ev[i] - 0.5f)) / h;
            if (dx < 1 || dy < 1)
                out[i].a *= std::sin(std::min(dx, 1.0f) * kPi / 2) * std::sin(std::min(dy, 1.0f) * kPi / 2);
        }
    }
    if (m_level == Level::Middle)
        return;
    for (int i = 0; i < n; ++i) {
        D3D9Color& c = out[i];
        if (m.cornerCut(eu[i], ev[i]))
            c.a = 0;
        if (!m.clipStretch
            && (eu[i] < m.leftClip || eu[i] > 1 - m.rightClip || ev[i] < m.upClip || ev[i] > 1 - m.downClip))
            c.a = 0;
        if (keepSample) {
            const D3D9Color& o = sampled[i];
            const float dr = o.r - m.matteColor.r, dg = o.g - m.matteColor.g, db = o.b - m.matteColor.b;
            const float d = std::sqrt(dr * dr + dg * dg + db * db);
            const float z = m.matteRange * 0.5f;
            c.a = d <= z ? 0.0f : c.a * std::min((d - z) / 0.5f, 1.0f);
        }
        if (m.coverEnabled)
            m.applyMask(c, s.u[i], s.v[i]);
    }
}
