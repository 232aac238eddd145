#include "programs/OvColorStrip.h"

#include <QLinearGradient>
#include <QPainter>

QColor OvColorStrip::colourOf(const QString &name)
{
    const QColor colour(name.trimmed());
    return name.trimmed().isEmpty() || !colour.isValid() ? QColor(Qt::transparent) : colour;
}

QGradientStops OvColorStrip::gradientStops(int period, QStringList &colours)
{
    QGradientStops stops;
    if (period <= 0)
        return stops;
    const int firstEmpty = colours.indexOf(QString());
    if (firstEmpty >= 0)
        colours.removeAt(firstEmpty);
    if (colours.isEmpty())
        colours.append(QString());
    const int count = colours.size();
    const int step = period / count;
    const int repeats = width / period;
    const auto put = [&stops](int position, const QColor &colour) {
        // A stop beyond the strip's end is not painted.
        if (position <= width)
            stops.append({double(position) / width, colour});
    };
    for (int r = 0; r < repeats; ++r) {
        put(r * period, colourOf(colours.last()));
        for (const QString &name : qAsConst(colours))
            put((colours.indexOf(name) + 1) * step + r * period, colourOf(name));
    }
    return stops;
}

QImage OvColorStrip::buildColorStrip(int period, QStringList &colours)
{
    if (period <= 0)
        return QImage();
    QImage strip(width, height, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    const QGradientStops stops = gradientStops(period, colours);
    // Without stops nothing is painted (a gradient would fall back to black
    // and white).
    if (stops.isEmpty())
        return strip;
    QLinearGradient gradient(0, 0, width, height);
    for (const QGradientStop &stop : stops)
        gradient.setColorAt(stop.first, stop.second);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(strip.rect(), gradient);
    return strip;
}
