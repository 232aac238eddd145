#include "features/creation/OvCapatureColor.h"

#include "features/creation/OvPicColorDlg.h"
#include "features/creation/OvScreenRepaint.h"

#include "screen/OvScreenPixel.h"

#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

OvCapatureColor::OvCapatureColor(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowOpacity(0.006);
    setMouseTracking(true);
}

void OvCapatureColor::startCapture(const QRect &area, QScreen *screen)
{
    m_screen = screen;
    setCursor(Qt::CrossCursor);
    setGeometry(area);
    setFocus();
    show();
    activateWindow();
    if (QWindow *native = windowHandle())
        native->requestActivate();
}

void OvCapatureColor::mousePressEvent(QMouseEvent *event)
{
    const QPoint tip = samplePoint(event->globalPos(), geometry());
    hide();
    waitForScreenRepaint();
    const QColor colour = pickScreenPixel(tip);
    if (colour.isValid())
        emit curPointColor(colour.name());
    setCursor(Qt::ArrowCursor);
    deleteLater();
}

QPoint OvCapatureColor::samplePoint(const QPoint &press, const QRect &area)
{
    const QPoint tip = press + OvPicColorDlg::tipOffset();
    if (area.isEmpty())
        return tip;
    return QPoint(qBound(area.left(), tip.x(), area.right()), qBound(area.top(), tip.y(), area.bottom()));
}

void OvCapatureColor::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(OvPicColorDlg::pipetteCursor());
    QDialog::mouseMoveEvent(event);
}

void OvCapatureColor::reject()
{
    QDialog::reject();
    deleteLater();
}
