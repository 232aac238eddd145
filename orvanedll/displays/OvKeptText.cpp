#include "displays/OvKeptText.h"

#include "widgets/OvFontKey.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>

namespace {

constexpr int keptAtMost = 4096;

template <typename T>
void makeRoom(QHash<QString, T> &kept)
{
    if (kept.size() >= keptAtMost)
        kept.clear();
}

} // namespace

const OvKeptText::Laid &OvKeptText::laidOut(const QString &text, const QFont &font)
{
    static auto *const kept = new QHash<QString, Laid>;
    const QString key = OvUILIB::OvFontKey::of(font) + QLatin1Char('|') + text;
    auto found = kept->constFind(key);
    if (found != kept->constEnd())
        return *found;
    makeRoom(*kept);
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.prepare(QTransform(), font);
    return *kept->insert(key, {laid, QFontMetricsF(font).horizontalAdvance(text)});
}

const OvKeptText::Laid &OvKeptText::elided(const QString &text, const QFont &font, int width)
{
    static auto *const kept = new QHash<QString, QString>;
    const QString key = OvUILIB::OvFontKey::of(font) + QLatin1Char('|') + QString::number(width) + QLatin1Char('|') + text;
    auto found = kept->constFind(key);
    if (found == kept->constEnd()) {
        makeRoom(*kept);
        found = kept->insert(key, QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
    }
    return laidOut(*found, font);
}

QPointF OvKeptText::Laid::placedIn(const QRect &room, int align) const
{
    const QSizeF size(width, text.size().height());
    qreal x = room.x(), y = room.y();
    if (align & Qt::AlignRight)
        x += room.width() - size.width();
    else if (align & Qt::AlignHCenter)
        x += (room.width() - size.width()) / 2;
    if (align & Qt::AlignBottom)
        y += room.height() - size.height();
    else if (align & Qt::AlignVCenter)
        y += (room.height() - size.height()) / 2;
    return QPointF(x, y);
}
