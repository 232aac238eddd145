#pragma once
// The installed font file that fontconfig chooses for the text drawers of
// both renderers: for a family and weight, or, for a character the text's
// font lacks, a sans-serif face of that weight that has the character.
// Fontconfig is not thread-safe: callers hold their own lock around it, and
// link it.
#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <string>

struct OvFontMatch {
    std::string file;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
};

// With a codepoint other than 0 the face must have that character, and the
// family only breaks ties. False when no installed face fits.
inline bool OvMatchFont(const std::string& family, bool bold, uint32_t codepoint, OvFontMatch* match)
{
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = nullptr;
    if (codepoint != 0) {
        wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, FcChar32(codepoint));
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    }
    const std::string name = family.empty() ? std::string("sans-serif") : family;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    bool ok = false;
    if (found) {
        FcCharSet* has = nullptr;
        FcChar8* path = nullptr;
        const bool covers = codepoint == 0
                            || (FcPatternGetCharSet(found, FC_CHARSET, 0, &has) == FcResultMatch
                                && FcCharSetHasChar(has, FcChar32(codepoint)));
        if (covers && FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch && path) {
            match->file = reinterpret_cast<const char*>(path);
            match->index = 0;
            FcPatternGetInteger(found, FC_INDEX, 0, &match->index);
            match->weight = FC_WEIGHT_REGULAR;
            FcPatternGetInteger(found, FC_WEIGHT, 0, &match->weight);
            ok = true;
        }
        FcPatternDestroy(found);
    }
    if (wanted)
        FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return ok;
}
