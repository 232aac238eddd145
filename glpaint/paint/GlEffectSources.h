#pragma once
// The effect texts of the renderer: which effect names have a program (by
// the resource number the effect table gives them), and how the vertex and
// fragment texts of one technique are put together.
#include <string>

class GlEffectSources {
public:
    // The resource number of an effect name (exact letter case), 0 for a
    // name without a program ("Mirror", "rgb_to_yuv" and unknown names).
    static int resourceFor(const std::string& effect);
    // The effect's fragment text: the shared preamble and the effect's own
    // text; empty for a name without a program.
    static std::string effectText(const std::string& effect);
    // "#version 300 es \n#define effectName <technique> \n#line 1 \n"
    static std::string header(const std::string& technique);
    static std::string vertexText(const std::string& technique);
    // pictureKind > 0 builds the technique for pictures of that texture kind only.
    // defines: whole preprocessor lines put before the effect's text.
    static std::string fragmentText(const std::string& technique, const std::string& effectText, int pictureKind = 0,
                                    const std::string& defines = std::string());
};
