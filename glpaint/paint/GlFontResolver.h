#pragma once
// Finds the font file for a family name among the fonts installed on the
// system (through fontconfig), never in the working folder, and keeps each
// file loaded once for the whole process.
#include "paint/GlFontFile.h"

#include <memory>
#include <string>

class GlFontResolver {
public:
    // The installed font that best matches the family and weight; null when
    // the system has no usable font at all. boldFace tells whether the file
    // found is a bold cut itself.
    static std::shared_ptr<GlFontFile> resolve(const std::string& family, bool bold, bool* boldFace = nullptr);
    // The file fontconfig names for the family and weight.
    static bool match(const std::string& family, bool bold, std::string* path, int* index, bool* boldFace);
    // An installed font that has the character (for characters the font of
    // a text lacks); null when none has it.
    static std::shared_ptr<GlFontFile> resolveFor(uint32_t codepoint, bool bold);
};
