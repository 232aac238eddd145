#pragma once
// Texts laid out once per text and font and kept for the editor's painters:
// its labels and list rows show the same few words on every open and every
// repaint, and shaping a text costs more than drawing it. Main thread only;
// each store keeps at most a few thousand and drops all at once beyond.
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QStaticText>
#include <QString>

class OvKeptText
{
public:
    struct Laid
    {
        QStaticText text;
        // The advance plain drawing aligns the text by.
        qreal width;
        // Where the text's top left goes for it to stand aligned in `room`,
        // as plain drawing aligns it (`align` already made visual).
        QPointF placedIn(const QRect &room, int align) const;
    };

    // The answer lives in the store: use it before the next call, which may
    // grow or empty the store.
    static const Laid &laidOut(const QString &text, const QFont &font);
    // The text elided at its right end to `width`, laid out.
    static const Laid &elided(const QString &text, const QFont &font, int width);
};
