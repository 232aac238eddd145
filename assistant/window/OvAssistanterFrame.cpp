// The main window's own frame: it is frameless and translucent, its title
// zone moves it, a 3 px band along its border resizes it, the pointer's shape
// follows the zone under it (OvFrameMachine), and its body is painted from
// one nine-patch picture.
#include "window/OvAssistanter.h"

#include "window/OvAssistantStyle.h"
#include "window/OvFrameHitTest.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

namespace {

// Below this the middle parts of the nine-patch have no positive size.
constexpr int kMinimumWidth = 520;
constexpr int kMinimumHeight = 240;

} // namespace

QRect OvAssistanter::patchRectIn(int position, const QSize &size)
{
    const int w = size.width();
    const int h = size.height();
    switch (position) {
    case TopLeft: return QRect(0, 0, 250, 80);
    case Left: return QRect(0, 80, 250, h - 160);
    case BottomLeft: return QRect(0, h - 80, 250, 80);
    case Top: return QRect(250, 0, w - 500, 80);
    case Centre: return QRect(250, 80, w - 500, h - 160);
    case Bottom: return QRect(250, h - 80, w - 500, 80);
    case TopRight: return QRect(w - 250, 0, 250, 80);
    case Right: return QRect(w - 250, 80, 250, h - 160);
    case BottomRight: return QRect(w - 250, h - 80, 250, 80);
    default: return QRect();
    }
}

QRect OvAssistanter::patchRect(int position, bool inPicture) const
{
    return patchRectIn(position, inPicture ? background.size() : centralWidget->size());
}

void OvAssistanter::setupFrame()
{
    setAttribute(Qt::WA_TranslucentBackground);
    for (QWidget *watched : {centralWidget, transContents, frameControl, static_cast<QWidget *>(stackedWidget)})
        watched->installEventFilter(this);
    setMouseTracking(true);
    for (const char *name : {"centralWidget", "frame_Control", "frame_head", "stackedWidget", "pageLeft", "pageRight",
                             "scrollArea", "transContents", "frame_info"})
        if (auto *tracked = findChild<QWidget *>(QString::fromLatin1(name)))
            tracked->setMouseTracking(true);
    startFrame();
    QPushButton *maximise = button("btn_Max");
    connect(maximise, &QPushButton::toggled, this, [this](bool on) { on ? showMaximized() : showNormal(); });
    connect(button("btn_Minu"), &QPushButton::clicked, this, &QWidget::showMinimized);
    background = OvAssistantStyle::picture(QStringLiteral("home_bg.png"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
}

void OvAssistanter::frameHitTest(const QPoint &point)
{
    const OvFrameHitTest::Hit hit = OvFrameHitTest::windowZone(size(), point);
    switch (hit.zone) {
    case OvFrameHitTest::Zone::Bound: postBound(hit.flags); break;
    case OvFrameHitTest::Zone::Header: postHeader(); break;
    case OvFrameHitTest::Zone::Body: postNone(); break;
    }
}

void OvAssistanter::frameCursor(Qt::CursorShape shape)
{
    setCursor(shape);
}

void OvAssistanter::frameResize(int flags, const QPoint &global)
{
    // The edge follows the pointer at the distance it had at the press, so
    // grabbing the band a pixel or two inside the edge does not make it jump.
    QRect area = geometry();
    const QPoint at = global;
    if (flags & 1)
        area.setLeft(qMin(at.x() + pressGeometry.left() - pressGlobal.x(), area.right() + 1 - kMinimumWidth));
    if (flags & 2)
        area.setRight(qMax(at.x() + pressGeometry.right() - pressGlobal.x(), area.left() + kMinimumWidth - 1));
    if (flags & 4)
        area.setTop(qMin(at.y() + pressGeometry.top() - pressGlobal.y(), area.bottom() + 1 - kMinimumHeight));
    if (flags & 8)
        area.setBottom(qMax(at.y() + pressGeometry.bottom() - pressGlobal.y(), area.top() + kMinimumHeight - 1));
    setGeometry(area);
}

void OvAssistanter::frameMove(QPoint &pressAt, const QPoint &global)
{
    QPushButton *maximise = button("btn_Max");
    if (maximise->isChecked()) {
        // Back to the normal size; the grab point keeps its relative place
        // across, and the next drag events move the restored window.
        pressAt.setX(int(qint64(normalRect.width()) * global.x() / qMax(1, width())));
        maximise->setChecked(false);
        return;
    }
    move(global - pressAt);
}

void OvAssistanter::mousePressEvent(QMouseEvent *event)
{
    pressGlobal = event->globalPos();
    pressGeometry = geometry();
    framePressed(event->pos());
    // A left press on the body outside the rows drops the selection.
    if (event->button() == Qt::LeftButton && OvFrameHitTest::windowZone(size(), event->pos()).zone
                                                 == OvFrameHitTest::Zone::Body)
        clearSelection();
}

void OvAssistanter::mouseMoveEvent(QMouseEvent *event)
{
    framePointerMoved(event->pos(), event->globalPos(), event->buttons());
}

void OvAssistanter::mouseReleaseEvent(QMouseEvent *event)
{
    frameReleased();
    QWidget::mouseReleaseEvent(event);
}

void OvAssistanter::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (head->geometry().contains(head->parentWidget()->mapFrom(this, event->pos())))
        button("btn_Max")->toggle();
}

void OvAssistanter::leaveEvent(QEvent *)
{
    frameLeft();
}

void OvAssistanter::showEvent(QShowEvent *event)
{
    normalRect = normalGeometry();
    QWidget::showEvent(event);
}

bool OvAssistanter::frameEventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter && (watched == frameControl || watched == stackedWidget))
        postNone();
    else if (event->type() == QEvent::Paint && watched == centralWidget)
        paintCentral();
    else if (event->type() == QEvent::Paint && watched == transContents)
        paintContents();
    // The widgets then paint as usual.
    return false;
}

void OvAssistanter::paintCentral()
{
    QPainter painter(centralWidget);
    painter.save();
    for (int position = TopLeft; position <= BottomRight; ++position) {
        const QRect target = patchRect(position, false);
        if (target.width() > 0 && target.height() > 0)
            painter.drawImage(target, background, patchRect(position, true));
    }
    painter.restore();
}

void OvAssistanter::paintContents()
{
    QPainter painter(transContents);
    painter.save();
    painter.drawImage(painter.viewport(), background, patchRect(Centre, true));
    painter.restore();
}
