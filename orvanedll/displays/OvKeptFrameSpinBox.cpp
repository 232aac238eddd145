#include "displays/OvKeptFrameSpinBox.h"

#include <QApplication>
#include <QByteArray>
#include <QDataStream>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionSpinBox>
#include <QStylePainter>

namespace {

// Main thread only, as painting is; emptied at once beyond this many looks.
constexpr int kMaxLooks = 512;

QHash<QByteArray, QPixmap> &looks()
{
    static QHash<QByteArray, QPixmap> store;
    return store;
}

// Everything the style is given to draw the box by. A style sheet gives
// each form a style object of its own, so the styles are told apart by
// their kinds, the application's style beneath and the sheets on the way
// up, which with the box's name say the rules that reach it.
QByteArray lookKey(const QWidget *box, const QStyleOptionSpinBox &option, qreal ratio)
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << QByteArray(box->style()->metaObject()->className()) << quintptr(QApplication::style())
        << qHash(qApp->styleSheet());
    for (const QWidget *up = box; up; up = up->parentWidget())
        out << qHash(up->styleSheet());
    out << box->objectName() << option.rect << ratio << quint32(option.state)
        << quint32(option.subControls) << quint32(option.activeSubControls) << quint32(option.stepEnabled)
        << qint32(option.buttonSymbols) << option.frame << qint32(option.direction)
        << qint32(option.palette.currentColorGroup()) << box->font().key();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const QBrush &brush = option.palette.brush(QPalette::ColorRole(role));
        out << brush.color().rgba() << qint32(brush.style());
    }
    return key;
}

} // namespace

void OvKeptFrameSpinBox::paintEvent(QPaintEvent *)
{
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const qreal ratio = devicePixelRatioF();
    const QByteArray key = lookKey(this, option, ratio);
    QHash<QByteArray, QPixmap> &store = looks();
    auto kept = store.constFind(key);
    if (kept == store.constEnd()) {
        QPixmap picture(option.rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        // As a painter begun on the box starts.
        painter.setPen(QPen(palette().brush(foregroundRole()), 1));
        painter.setFont(font());
        painter.translate(-option.rect.topLeft());
        style()->drawComplexControl(QStyle::CC_SpinBox, &option, &painter, this);
        painter.end();
        if (store.size() >= kMaxLooks)
            store.clear();
        kept = store.insert(key, picture);
    }
    QPainter painter(this);
    painter.drawPixmap(option.rect.topLeft(), *kept);
}
