#pragma once
// QFont::key() for painters that key what they keep by font: a paint asks
// for the keys of the same few fonts again and again, and formatting one
// (nine numbers made text) costs more than comparing two fonts. Equal fonts
// have equal keys, so a key is made once per font while that font is among
// the last few asked. Main thread only, as painting is.
#include <QString>

class QFont;

namespace OvUILIB {

class OvFontKey
{
public:
    static QString of(const QFont &font);
};

} // namespace OvUILIB
