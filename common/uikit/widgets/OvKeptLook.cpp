#include "widgets/OvKeptLook.h"

#include "widgets/OvFontKey.h"
#include "widgets/OvKeptStore.h"
#include "widgets/OvPatternProbe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

namespace OvUILIB {

namespace {

// At most this many looks are kept.
using Looks = OvKeptStore<QPixmap, 512>;

QByteArray lookKey(const QWidget *widget, QStyle::ComplexControl control, const QStyleOptionComplex &option,
                   const QByteArray &details, qreal ratio)
{
    QByteArray key = OvKeptLook::widgetKey(widget, option.palette);
    const qint32 parts[] = {qint32(control),
                            option.rect.x(),
                            option.rect.y(),
                            option.rect.width(),
                            option.rect.height(),
                            qint32(option.state),
                            qint32(option.subControls),
                            qint32(option.activeSubControls),
                            qint32(option.direction),
                            qint32(details.size())};
    key.append(reinterpret_cast<const char *>(parts), sizeof parts);
    key.append(reinterpret_cast<const char *>(&ratio), sizeof ratio);
    key.append(details);
    return key;
}

QPixmap drawLook(QWidget *widget, QStyle::ComplexControl control, const QStyleOptionComplex &option, qreal ratio)
{
    QPixmap picture(option.rect.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    OvKeptLook::beginLikeWidget(painter, widget, option.rect.topLeft());
    widget->style()->drawComplexControl(control, &option, &painter, widget);
    return picture;
}

// Pattern and texture brushes line up with the device they fill: drawn on
// a picture, they would fall elsewhere than on the window.
bool drawsPatterns(QWidget *widget, QStyle::ComplexControl control, const QStyleOptionComplex &option)
{
    return OvPatternProbe::drawsPatterns(option.rect.size(), [&](QPainter &painter) {
        OvKeptLook::beginLikeWidget(painter, widget, option.rect.topLeft());
        widget->style()->drawComplexControl(control, &option, &painter, widget);
    });
}

} // namespace

void OvKeptLook::paint(QWidget *widget, QStyle::ComplexControl control, const QStyleOptionComplex &option,
                       const QByteArray &details)
{
    QPainter painter(widget);
    paint(painter, widget, control, option, details);
}

void OvKeptLook::paint(QPainter &painter, QWidget *widget, QStyle::ComplexControl control,
                       const QStyleOptionComplex &option, const QByteArray &details)
{
    const qreal ratio = widget->devicePixelRatioF();
    const QByteArray key = lookKey(widget, control, option, details, ratio);
    // A look drawn with pattern brushes is kept as a null picture: it is
    // drawn in place each time.
    const QPixmap &kept = Looks::find(key, [&] {
        return drawsPatterns(widget, control, option) ? QPixmap() : drawLook(widget, control, option, ratio);
    });
    if (kept.isNull())
        widget->style()->drawComplexControl(control, &option, &painter, widget);
    else
        painter.drawPixmap(option.rect.topLeft(), kept);
}

int OvKeptLook::size()
{
    return Looks::looks().size();
}

// Written as raw values, each string after its length: a data stream cost
// more than the look's own drawing for the smaller controls.
QByteArray OvKeptLook::widgetKey(const QWidget *widget, const QPalette &palette)
{
    QByteArray key;
    key.reserve(512);
    const auto put = [&key](const auto &value) { key.append(reinterpret_cast<const char *>(&value), sizeof value); };
    const auto putText = [&key, &put](const QString &text) {
        put(qint32(text.size()));
        key.append(reinterpret_cast<const char *>(text.utf16()), int(text.size() * sizeof(ushort)));
    };
    put(widget->style()->metaObject());
    put(QApplication::style());
    put(qHash(qApp->styleSheet()));
    qint32 levels = 0;
    for (const QWidget *up = widget; up; up = up->parentWidget())
        ++levels;
    put(levels);
    for (const QWidget *up = widget; up; up = up->parentWidget())
        put(qHash(up->styleSheet()));
    putText(widget->objectName());
    put(widget->metaObject());
    put(qint32(palette.currentColorGroup()));
    putText(OvFontKey::of(widget->font()));
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const QBrush &brush = palette.brush(QPalette::ColorRole(role));
        put(brush.color().rgba());
        put(qint32(brush.style()));
    }
    return key;
}

void OvKeptLook::beginLikeWidget(QPainter &painter, const QWidget *widget, const QPoint &origin)
{
    painter.setPen(QPen(widget->palette().brush(widget->foregroundRole()), 1));
    painter.setFont(widget->font());
    painter.translate(-origin);
}

} // namespace OvUILIB
