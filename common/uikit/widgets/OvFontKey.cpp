#include "widgets/OvFontKey.h"

#include <QFont>

#include <array>

namespace OvUILIB {

namespace {

struct Known
{
    QFont font;
    QString key;
};

// Fonts that compare equal ask for the same family, sizes, style and
// decorations: every field the key is made of.
bool sameKey(const QFont &a, const QFont &b)
{
    return a == b && a.pointSizeF() == b.pointSizeF() && a.styleName() == b.styleName();
}

} // namespace

QString OvFontKey::of(const QFont &font)
{
    // A label's font, a bold title's, a field's: a paint alternates a few.
    static std::array<Known, 4> known;
    static size_t next = 0;
    for (const Known &entry : known)
        if (!entry.key.isEmpty() && sameKey(entry.font, font))
            return entry.key;
    Known &entry = known[next];
    next = (next + 1) % known.size();
    entry.font = font;
    entry.key = font.key();
    return entry.key;
}

} // namespace OvUILIB
