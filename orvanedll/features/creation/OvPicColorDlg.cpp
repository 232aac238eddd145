#include "features/creation/OvPicColorDlg.h"

#include "features/creation/OvScreenRepaint.h"

#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QRect wholeDesktop()
{
    QRect desktop;
    for (QScreen *screen : QGuiApplication::screens())
        desktop |= screen->geometry();
    return desktop;
}

} // namespace

OvPicColorDlg::OvPicColorDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OvPicColorDlg"));
    setWindowTitle(QStringLiteral("OvPicColorDlg"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setStyleSheet(QStringLiteral("border:1px solid #181c25;\n"));
    layout->addWidget(m_frame);
    // Over every screen, also those left of or above the primary one.
    setGeometry(wholeDesktop());
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowOpacity(0.006);
    setMouseTracking(true);
    m_frame->setMouseTracking(true);
}

QCursor OvPicColorDlg::pipetteCursor()
{
    const QPixmap picture(QStringLiteral(":/settingPanel/Resources/settingPanel/icon_xiguan.png"));
    if (picture.isNull())
        return QCursor(Qt::CrossCursor);
    return QCursor(picture, picture.width() / 2, picture.height() / 2);
}

void OvPicColorDlg::mousePressEvent(QMouseEvent *event)
{
    close();
    waitForScreenRepaint();
    emit curPointColor(event->globalPos() + tipOffset());
    setCursor(Qt::ArrowCursor);
}

void OvPicColorDlg::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(pipetteCursor());
    QDialog::mouseMoveEvent(event);
}
