#include "ui/mainwindow/OvSelectScreenRegion.h"

#include "features/creation/OvScreenRegionPick.h"

#include "ui/mainwindow/OvMainWindowPictures.h"

#include "msgbus/OvMsgEngine.h"
#include "screen/OvWindowUnderCursor.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <array>
#include <tuple>

namespace {

const QString selectionColour = QStringLiteral("#2881ef");

// The eight handle points in handle order.
std::array<QPoint, 8> handlePoints(const QRect &r)
{
    const QPoint tl = r.topLeft(), tr = r.topRight(), br = r.bottomRight(), bl = r.bottomLeft();
    auto mid = [](const QPoint &a, const QPoint &b) {
        return QPoint(qRound((a.x() + b.x()) / 2.0), qRound((a.y() + b.y()) / 2.0));
    };
    return {tl, mid(tl, tr), tr, mid(tr, br), br, mid(br, bl), bl, mid(bl, tl)};
}

OvUILIB::OvToolButton *barButton(QWidget *parent, const char *name, const QString &text, const QString &picture,
                                 const QColor &colour)
{
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(64, 20);
    button->setText(QStringLiteral("  ") + text);
    OvUILIB::setImagePainters(
        button, QImage(picture),
        [](QPainter &p, const QRectF &target, const QImage &image, const QRectF &source) {
            p.drawImage(target, image, source);
        },
        [colour](QPainter &p, const QString &shown) {
            p.setPen(colour);
            p.drawText(p.viewport(), Qt::AlignCenter, shown);
        });
    return button;
}

} // namespace

OvSelectScreenRegion::OvSelectScreenRegion(int tagInt, const QString &tagText, QWidget *parent)
    : QDialog(parent), tagInteger(tagInt), tagString(tagText)
{
    OvMainWindowPictures::ensureLoaded();
    setObjectName(QStringLiteral("OvSelectScreenRegion"));
    setStyleSheet(QString());
    setMouseTracking(true);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    connect(&timer, SIGNAL(timeout()), this, SLOT(findCurWnd()));
    buildButtonBar();
    infoLabel = new QLabel(this);
    infoLabel->setObjectName(QStringLiteral("infoLabel"));
    infoLabel->setFixedSize(165, 48);
    infoLabel->setStyleSheet(QStringLiteral("background:rgba(11, 11, 11, 200);color:#ffffff;border: 1px solid #cccdd1;"));
}

OvSelectScreenRegion::~OvSelectScreenRegion()
{
    timer.stop();
    if (hiddenMainWindow)
        hiddenMainWindow->show();
}

void OvSelectScreenRegion::buildButtonBar()
{
    buttonBar = new QFrame(this);
    buttonBar->setObjectName(QStringLiteral("buttonBar"));
    buttonBar->setFixedSize(130, 26);
    buttonBar->setStyleSheet(QStringLiteral("background:#ffffff;border-radius: 3px;"));
    auto *row = new QHBoxLayout(buttonBar);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(6);
    btnCancel = barButton(buttonBar, "btnCancel", tr("取消"),
                          QStringLiteral(":/monitoredit/Resources/monitoredit/btn_shotcancel_dis_nor_hot_pre.png"),
                          QColor(QStringLiteral("#ff4141")));
    btnOk = barButton(buttonBar, "btnOk", tr("确定"),
                      QStringLiteral(":/monitoredit/Resources/monitoredit/btn_shotcomplete_dis_nor_hot_pre.png"),
                      QColor(QStringLiteral("#02c8aa")));
    row->addWidget(btnCancel);
    row->addWidget(btnOk);
    connect(btnOk, &QPushButton::clicked, this, &OvSelectScreenRegion::confirmSelection);
    connect(btnCancel, &QPushButton::clicked, this, &OvSelectScreenRegion::cancelSelection);
    buttonBar->hide();
}

void OvSelectScreenRegion::setParams(int index, const QString &text, const QRect &rect, bool selected)
{
    screenIndex = index;
    secondText = text;
    selection = rect;
    initial = rect;
    startSelected = selected;
}

void OvSelectScreenRegion::start(const QRect &screenRect, QScreen *target)
{
    currentState = startSelected ? Selected : WindowPick;
    announced = false;
    screen = target;
    desktopRect = screenRect;
    bounds = QRect(QPoint(0, 0), screenRect.size());
    xOffset = screenRect.x();
    // Frozen before the picker covers it.
    grabScreen();
    setCursor(Qt::CrossCursor);
    setGeometry(screenRect);
    setFocus();
    if (QWindow *native = windowHandle())
        native->requestActivate();
    activateWindow();
    timer.start(100);
    if (screenIndex <= 0)
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow *>(top) && top->isVisible()) {
                hiddenMainWindow = top;
                top->hide();
                break;
            }
}

void OvSelectScreenRegion::grabScreen()
{
    QScreen *source = screen ? screen.data() : QGuiApplication::primaryScreen();
    if (!source)
        return;
    const QPixmap whole = source->grabWindow(0);
    // The grab is the screen's own area on some platforms, the whole desktop
    // on others.
    const QPoint origin = whole.size() == source->geometry().size() ? source->geometry().topLeft() : QPoint(0, 0);
    screenshot = whole.copy(desktopRect.translated(-origin));
}

QRect OvSelectScreenRegion::windowSelection(const QRect &window, int index, int offset, const QRect &area)
{
    QRect r = window;
    if (index != 0) {
        r.translate(-offset, 0);
        if (r.x() < area.left() || r.width() > area.width())
            return area;
    }
    if (r.x() < 0) {
        const int right = r.x() + r.width();
        r.setX(0);
        r.setWidth(right - 8);
    }
    if (r.y() < 0) {
        const int bottom = r.y() + r.height();
        r.setY(0);
        r.setHeight(bottom - 8);
    }
    return r;
}

void OvSelectScreenRegion::findCurWnd()
{
    if (currentState != WindowPick)
        return;
    int32_t x = 0, y = 0;
    if (!OvWindowUnderCursor::cursorPosition(&x, &y))
        return;
    uint32_t found = 0;
    OvScreenRect area;
    const uint32_t own = windowHandle() ? uint32_t(windowHandle()->winId()) : 0;
    if (!OvWindowUnderCursor::topWindowAt(x, y, own, &found, &area) || found == lastWindow)
        return;
    lastWindow = found;
    selection = windowSelection(QRect(area.left, area.top, area.width(), area.height()), screenIndex, xOffset, bounds);
    update();
}

OvSelectScreenRegion::Handle OvSelectScreenRegion::handleAt(const QRect &r, const QPoint &p, Qt::CursorShape *cursor)
{
    static const Qt::CursorShape shapes[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                              Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                              Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    const auto points = handlePoints(r);
    for (int i = 0; i < 8; ++i)
        if (qAbs(p.x() - points[i].x()) < 15 && qAbs(p.y() - points[i].y()) < 15) {
            if (cursor)
                *cursor = shapes[i];
            return Handle(i + 1);
        }
    const bool inside = r.contains(p);
    if (cursor)
        *cursor = inside ? Qt::SizeAllCursor : Qt::ArrowCursor;
    return inside ? Inside : Outside;
}

int OvSelectScreenRegion::hitTest(const QPoint &point)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    const Handle handle = handleAt(selection, point, &shape);
    setCursor(shape);
    return handle;
}

QRect OvSelectScreenRegion::movedSelection(const QRect &r, const QPoint &delta, const QRect &area)
{
    QRect moved = r.translated(delta);
    if (area.contains(moved))
        return moved;
    const int halfW = moved.width() / 2, halfH = moved.height() / 2;
    const int cx = qBound(halfW, moved.x() + halfW, area.width() - halfW);
    const int cy = qBound(halfH, moved.y() + halfH, area.height() - halfH);
    moved.moveTo(cx - halfW, cy - halfH);
    return moved;
}

QRect OvSelectScreenRegion::resizedSelection(const QRect &r, int handle, const QPoint &c, const QPoint &l)
{
    QRect s = r;
    switch (handle) {
    case TopLeft: s.setTopLeft(c); break;
    case Top: s.setTop(c.y()); break;
    case TopRight: s.setTop(c.y()); s.setWidth(s.width() + c.x() - l.x()); break;
    case Right: s.setRight(c.x()); break;
    case BottomRight: s.setBottomRight(c); break;
    case Bottom: s.setBottom(c.y()); break;
    case BottomLeft: s.setLeft(c.x()); s.setHeight(s.height() + c.y() - l.y()); break;
    case Left: s.setLeft(c.x()); break;
    default: return r;
    }
    return s.width() > 7 && s.height() > 7 ? s : r;
}

QString OvSelectScreenRegion::rectCornersText(const QRect &r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.left()).arg(r.top()).arg(r.left() + r.width()).arg(r.top() + r.height());
}

void OvSelectScreenRegion::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressPos = lastPos = QPoint(qMax(0, event->pos().x()), qMax(0, event->pos().y()));
    ++pressCount;
    pressed = true;
    if (currentState != Selected)
        return;
    activeHandle = hitTest(pressPos);
    if (activeHandle == Outside)
        return;
    currentState = activeHandle == Inside ? Moving : Resizing;
}

void OvSelectScreenRegion::mouseMoveEvent(QMouseEvent *event)
{
    currentPos = event->pos();
    if (currentState == WindowPick && qAbs(currentPos.x() - pressPos.x()) < 5
        && qAbs(currentPos.y() - pressPos.y()) < 5)
        return;
    if (currentState == Selected) {
        hitTest(currentPos);
    } else if (currentState == Moving) {
        selection = movedSelection(selection, currentPos - lastPos, bounds);
        update();
    } else if (currentState == Resizing) {
        selection = resizedSelection(selection, activeHandle, currentPos, lastPos);
        update();
    } else if (currentState == Drawing || (pressed && pressCount == 1)) {
        currentState = Drawing;
        selection = QRect(pressPos.x(), pressPos.y(), currentPos.x() - pressPos.x(), currentPos.y() - pressPos.y());
        update();
    }
    lastPos = currentPos;
}

void OvSelectScreenRegion::mouseReleaseEvent(QMouseEvent *)
{
    if (currentState == Drawing || pressCount == 1) {
        currentState = Selected;
        update();
    } else if (currentState == Moving || currentState == Resizing) {
        currentState = Selected;
    }
    pressed = false;
}

void OvSelectScreenRegion::mouseDoubleClickEvent(QMouseEvent *)
{
    confirmSelection();
}

void OvSelectScreenRegion::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        confirmSelection();
        return;
    case Qt::Key_Escape:
        cancelSelection();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void OvSelectScreenRegion::announce(const QRect &rect)
{
    announced = true;
    using Result = std::tuple<int, QString, int, QString, QString, int>;
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(resultMessage,
                         Result(int(startSelected), tagString, tagInteger, rectCornersText(rect), secondText, screenIndex));
}

void OvSelectScreenRegion::confirmSelection()
{
    announce(selection);
    accept();
}

void OvSelectScreenRegion::done(int result)
{
    if (!announced)
        announce(initial);
    QDialog::done(result);
}

void OvSelectScreenRegion::cancelSelection()
{
    announce(initial);
    selection = initial;
    reject();
}

QPixmap OvSelectScreenRegion::prepareBackground() const
{
    QPixmap working = screenshot.isNull() ? QPixmap(size()) : screenshot.copy();
    if (screenshot.isNull())
        working.fill(Qt::black);
    QPainter p(&working);
    p.drawPixmap(working.rect(), QPixmap(QStringLiteral(":/public/Resources/public/selectRegionBG.png")));
    const QRect clear = bounds.contains(selection.normalized()) ? selection.normalized()
                                                                : selection.normalized().adjusted(8, 8, -8, -8);
    if (!screenshot.isNull())
        p.drawPixmap(clear, screenshot, clear);
    p.drawRect(clear);
    return working;
}

void OvSelectScreenRegion::placeOverlays()
{
    const QRect s = selection.normalized();
    if (currentState <= Drawing) {
        buttonBar->hide();
    } else {
        buttonBar->move(s.left() + s.width() - 150, s.top() + s.height() + 3);
        buttonBar->show();
    }
    infoLabel->move(s.x() + 28, s.y() + 10);
    infoLabel->setText(QStringLiteral("X:%1,Y:%2 [%3X%4]\n").arg(s.x()).arg(s.y()).arg(s.width()).arg(s.height())
                       + tr("鼠标双击,确定选区!"));
}

void OvSelectScreenRegion::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(rect(), prepareBackground());
    const QRect s = selection.normalized();
    p.setPen(QPen(QColor(selectionColour), currentState == WindowPick ? 5 : 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(s);
    if (currentState >= Selected) {
        const QPixmap dot(QStringLiteral(":/monitoredit/Resources/monitoredit/icon_screenshotdoat.png"));
        for (const QPoint &point : handlePoints(s))
            p.drawPixmap(QRect(point.x() - 4, point.y() - 4, 8, 8), dot);
    }
    placeOverlays();
}

namespace SelectScreenRegionInstall {

// The screen capture's settings pick their region here.
QRect pickRegion(const OvScreenRegionRequest &request)
{
    OvSelectScreenRegion selector(request.editMode, request.editTarget);
    selector.setParams(request.screenIndex, request.name, request.region, request.fullScreen);
    selector.start(request.display, request.screen);
    selector.exec();
    return selector.selectedRect();
}

const bool installed = (OvScreenRegionPick::install(&pickRegion), true);

} // namespace SelectScreenRegionInstall
