#pragma once
// The item stages of the built-in effect "main" (techniques EffectLow,
// EffectMiddle, EffectHigh), shaded a run at a time: coordinates, one bulk
// sample of the run, then the colour steps over the run. Low and Middle run
// in 8-bit fixed point: colour adjustment, video-range expansion and alpha
// as one colour matrix, the feather as a factor per row folded into the
// matrix and one per column at the soft edges. Runs that are rows of the
// picture are read in place. Video a texture holds as planes has colour
// steps that keep the channels apart (the expansion, brightness, contrast)
// folded into its conversion, leaving alpha and the feather. High, and
// matrices too large for 16 bits, shade in float.
#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/D3D9PixelProgram.h"

#include <memory>

struct D3DXMainValues;

class D3DXItemEffectProgram : public D3D9PixelProgram {
public:
    enum class Level { Low, Middle, High };

    D3DXItemEffectProgram(std::shared_ptr<const D3DXMainValues> values, Level level);

    void shade(const D3D9Span& s, D3D9Color* out) const override;
    bool shadeBgra(const D3D9Span& s, uint32_t* out) const override;
    D3D9LinearRun shadeLinear(const D3D9Span& s, uint32_t* scratch) const override;
    D3D9PassedPicture passedPicture() const override;
    bool shadesOpaque() const override;
    IDirect3DSurface9* copiedSurface() const override;
    bool sources(std::vector<IDirect3DSurface9*>* out) const override;
    int pixelWork() const override;

private:
    // The fixed-point transform of one row: channel scales when the colour
    // channels do not mix, else the matrix.
    struct Transform {
        bool scalesChannels = false;
        // The colours kept and alpha set to 255: a copy that sets alpha.
        bool setsAlphaOnly = false;
        D3D9ChannelScale channels;
        D3D9ColorMatrix matrix;
    };
    // For pictures with alpha or opaque ones, with the row's feather factor;
    // with coloursDone, the colour channels kept (converted adjusted already).
    void makeTransform(bool opaqueSource, float rowFactor, bool coloursDone, Transform* t) const;
    static void applyTransform(const Transform& t, const uint32_t* src, uint32_t* out, int n);
    // Whether the transform gives the colour channels, or alpha, back unchanged.
    static bool leavesColours(const Transform& t);
    static bool leavesAlpha(const Transform& t);
    // Whether the transform's alpha is 255 whatever the pixel.
    static bool alphaIsFull(const Transform& t);

    // The colour transform over the pixels (alpha alone with coloursDone), then the feather.
    void shadeFixed(const D3D9Span& s, const uint32_t* src, bool opaqueSource, bool coloursDone, uint32_t* out) const;
    // The run of a held video picture converted with the colour adjustment
    // folded in, then alpha and feather; nothing when the texture holds no
    // picture or the run does not suit.
    D3D9LinearRun shadeHeldPicture(const D3D9Span& s, uint32_t* scratch) const;
    // Whether the item's colour steps fold into a video conversion: they
    // change colours, and each channel on its own.
    void prepareFold();
    // Multiplies the alpha of pixels first .. last - 1 by the feather of their coordinates.
    void featherPixels(const D3D9Span& s, uint32_t* px, int first, int last, bool withRow) const;
    // Multiplies the alpha of the pixels outside first .. last - 1 of a run
    // of constant v by their column's feather.
    void featherColumns(const D3D9Span& s, uint32_t* px, int first, int last) const;

    std::shared_ptr<const D3DXMainValues> m_values;
    Level m_level;
    bool m_fixed = false;  // Low or Middle with a matrix that fits 16 bits
    // Colour rows of the matrix, and the alpha row: alpha x picture alpha
    // (x 255 for opaque pictures) or alpha alone, before the feather.
    D3D9ColorMatrix m_matrix;
    float m_alphaOfPicture = 0, m_alphaConstant = 0;
    // The colour rows as factors and offsets when they do not mix channels.
    bool m_diagonal = false;
    float m_factor[3] = {}, m_offset[3] = {};
    Transform m_plain[2];  // rows without feather: pictures with alpha, opaque ones
    bool m_passesThrough[2] = {};  // m_plain leaves the pixels as they are, and there is no feather
    bool m_staysOpaque = false;    // opaque pictures come out with alpha 255 (no feather)
    bool m_alphaFullOverAny = false;  // pictures with alpha too: the constant alone gives 255 (no feather)
    // The colour rows as a video conversion matrix, and what is left for
    // opaque pictures after it: their alpha.
    bool m_folds = false;
    D3D9YuvMatrix m_fold;
    Transform m_afterFold;
    bool m_afterFoldKeeps = false;   // m_afterFold leaves the converted (opaque) pixels as they are
    bool m_passesAfterFold = false;  // m_afterFoldKeeps, and there is no feather
};
