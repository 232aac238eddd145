#include "widgets/OvKeptLook.h"

#include "widgets/OvKeptStore.h"
#include "widgets/OvPatternProbe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDataStream>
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
    QDataStream out(&key, QIODevice::Append);
    out << qint32(control) << option.rect << ratio << quint32(option.state) << quint32(option.subControls)
        << quint32(option.activeSubControls) << qint32(option.direction) << details;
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

QByteArray OvKeptLook::widgetKey(const QWidget *widget, const QPalette &palette)
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << QByteArray(widget->style()->metaObject()->className()) << quintptr(QApplication::style())
        << qHash(qApp->styleSheet());
    for (const QWidget *up = widget; up; up = up->parentWidget())
        out << qHash(up->styleSheet());
    out << widget->objectName() << QByteArray(widget->metaObject()->className()) << qint32(palette.currentColorGroup())
        << widget->font().key();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const QBrush &brush = palette.brush(QPalette::ColorRole(role));
        out << brush.color().rgba() << qint32(brush.style());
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
