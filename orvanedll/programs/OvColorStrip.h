#pragma once
// The colour strip the marquee effect samples along a rectangle's border: a
// picture 6000 x 1 in which a gradient through the colour list repeats
// every `period` pixels. The colour names are separated by ","; the first
// empty name is dropped, and an empty name (or an empty list) paints
// transparent. Each call makes a picture of its own, which its effect owns.
#include <QGradientStops>
#include <QImage>
#include <QStringList>

class OvColorStrip
{
public:
    static constexpr int width = 6000;
    static constexpr int height = 1;

    // Null for a period of 0 or less (the list is then left as it is);
    // otherwise the strip, ARGB32. The list loses its first empty name.
    static QImage buildColorStrip(int period, QStringList &colours);
    // The gradient's stops (position, colour) the strip is painted with.
    static QGradientStops gradientStops(int period, QStringList &colours);

private:
    static QColor colourOf(const QString &name);
};
