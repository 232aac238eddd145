#include "smallwidgets/OvRecordMark.h"

#include "widgetart/OvWidgetArt.h"

#include <QPainter>
#include <QTimer>

namespace {
const QPixmap &liveDot()
{
    static const QPixmap dot = [] {
        OvWidgetArt::ensureLoaded();
        return QPixmap(QStringLiteral(":/control/Resources/control/icon_live.png"));
    }();
    return dot;
}
}

OvRecordMark::OvRecordMark(bool isRecording, QWidget *parent)
    : QWidget(parent), text(isRecording ? QStringLiteral("REC") : QStringLiteral("LIVE")),
      blinkTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("OvRecordMark"));
    resize(54, 22);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    connect(blinkTimer, &QTimer::timeout, this, [this] {
        blinkOn = !blinkOn;
        update();
    });
    blinkTimer->start(300);
}

void OvRecordMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(29, 29, 29));
    if (blinkOn)
        painter.drawPixmap(QRect(2, 6, 10, 10), liveDot());
    QFont font = painter.font();
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(11);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#FF444D")));
    painter.drawText(QRect(14, 0, 40, 22), Qt::AlignLeft | Qt::AlignVCenter, text);
}
