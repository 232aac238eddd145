// Running a framed dialog: modal in its holding window with the translucent
// shadow, the pointer's frame machine that moves it by its title strip and
// resizes it by its edges, and the frame's painting.
#include "window/OvFrameDialog.h"

#include "widgets/OvToolButton.h"
#include "window/OvAssistantStyle.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpacerItem>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>

bool OvFrameDialog::shadowShown(const QWidget *owner)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform.startsWith(QLatin1String("wayland")))
        return true;
    if (platform != QLatin1String("xcb"))
        return false;
    // The X platform answers with a non-null pointer while the screen's
    // compositing-manager selection has an owner; without one the shadow
    // would be a black band.
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    return native && screen && native->nativeResourceForScreen(QByteArrayLiteral("compositingEnabled"), screen);
}

QPoint OvFrameDialog::placeOnScreen(const QPoint &wanted, const QSize &size, const QWidget *owner) const
{
    const QScreen *screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return wanted;
    // Centred over a small window near the screen's edge, a tall dialog
    // would put its title strip, the only handle that moves it, off screen.
    // Only the shadow may lie outside.
    const QRect room = screen->availableGeometry().adjusted(-shadowWidth, -shadowWidth, shadowWidth, shadowWidth);
    const int x = qMax(room.left(), qMin(wanted.x(), room.right() + 1 - size.width()));
    const int y = qMax(room.top(), qMin(wanted.y(), room.bottom() + 1 - size.height()));
    return QPoint(x, y);
}

QDialog *OvFrameDialog::holdingWindow() const
{
    return holder;
}

int OvFrameDialog::exec(QWidget *parent, bool noShadow)
{
    QWidget *owner = parent ? parent : parentWidget();
    QDialog wrapper;
    wrapper.setParent(owner, Qt::Dialog | Qt::FramelessWindowHint);
    shadowWidth = (noShadow || !shadowShown(owner)) ? 0 : kShadowWidth;
    if (shadowWidth > 0) {
        wrapper.setAttribute(Qt::WA_TranslucentBackground);
        wrapper.installEventFilter(this);
    }
    auto *layout = new QHBoxLayout(&wrapper);
    layout->setContentsMargins(shadowWidth, shadowWidth, shadowWidth, shadowWidth);
    const QSize frameSize = size();
    layout->addWidget(this);
    wrapper.resize(frameSize.width() + 2 * shadowWidth, frameSize.height() + 2 * shadowWidth);
    wrapper.setWindowTitle(windowTitle());
    if (owner)
        wrapper.move(placeOnScreen(owner->window()->geometry().center() - wrapper.rect().center(), wrapper.size(),
                                   owner->window()));
    placeButtons();
    if (auto *push = qobject_cast<QPushButton *>(defaultOne.data())) {
        // A default set before the button was inside a dialog is not known
        // to the dialog; set again, Return clicks it.
        push->setDefault(false);
        push->setDefault(true);
    }
    holder = &wrapper;
    connect(&wrapper, &QDialog::finished, this, [this, &wrapper](int code) { wrapper.setResult(resultOf(code)); });
    const int result = wrapper.exec();
    holder = nullptr;
    wrapper.removeEventFilter(this);
    layout->removeWidget(this);
    setParent(nullptr);
    return result;
}

void OvFrameDialog::paintShadow(QWidget *window)
{
    const int sw = shadowWidth;
    if (sw <= 0)
        return;
    const QString prefix =
        QApplication::activeWindow() == window ? QStringLiteral("icon_seltan") : QStringLiteral("icon_tan");
    const QImage corner = OvAssistantStyle::picture(prefix + QStringLiteral("yuanjiao.png"));
    const QImage after = OvAssistantStyle::picture(prefix + QStringLiteral("yuanjiao2.png"));
    const QImage tile = OvAssistantStyle::picture(prefix + QStringLiteral("zhi.png"));
    const QImage before = OvAssistantStyle::picture(prefix + QStringLiteral("yuanjiao3.png"));
    QPainter painter(window);
    const int w = painter.viewport().width();
    const int h = painter.viewport().height();
    const QBrush edge(tile);
    // The top side's pieces, turned a quarter for each further side.
    for (int side = 0; side < 4; ++side) {
        const int length = side % 2 == 0 ? w : h;
        painter.drawImage(QRect(0, 0, sw, sw), corner);
        painter.drawImage(QRect(sw, 0, sw, sw), after);
        painter.fillRect(QRect(2 * sw, 0, length - 4 * sw, sw), edge);
        painter.drawImage(QRect(length - 2 * sw, 0, sw, sw), before);
        painter.translate(length, 0);
        painter.rotate(90);
    }
}

void OvFrameDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool active = parentWidget() && parentWidget() == QApplication::activeWindow();
    painter.fillRect(rect(), active ? QColor("#514464") : QColor("#2d2741"));
}

QWidget *OvFrameDialog::movingWindow()
{
    return parentWidget() ? parentWidget() : this;
}

void OvFrameDialog::frameHitTest(const QPoint &point)
{
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    if (inner.contains(point)) {
        // The title strip is 38 px high, 10 px more than the title bar.
        if (point.y() < inner.top() + 38)
            postHeader();
        else
            postNone();
        return;
    }
    int flags = 0;
    if (point.x() <= inner.left())
        flags |= ResizeLeft;
    if (point.x() >= inner.right())
        flags |= ResizeRight;
    if (point.y() <= inner.top())
        flags |= ResizeTop;
    if (point.y() >= inner.bottom())
        flags |= ResizeBottom;
    postBound(flags & int(resizeFlags));
}

void OvFrameDialog::frameCursor(Qt::CursorShape shape)
{
    setCursor(shape);
}

void OvFrameDialog::frameResize(int flags, const QPoint &global)
{
    QWidget *window = movingWindow();
    // The holding window's edge lies a shadow's width outside the frame's;
    // its minimum size sets no limit.
    const int s = window == this ? 0 : shadowWidth;
    QRect area = window->geometry();
    if (flags & ResizeLeft)
        area.setLeft(global.x() - s);
    if (flags & ResizeRight)
        area.setRight(global.x() + s);
    if (flags & ResizeTop)
        area.setTop(global.y() - s);
    if (flags & ResizeBottom)
        area.setBottom(global.y() + s);
    window->setGeometry(area);
}

void OvFrameDialog::frameMove(QPoint &pressAt, const QPoint &global)
{
    QWidget *window = movingWindow();
    if (maxButton->isVisible() && maxButton->isChecked()) {
        pressAt.setX(int(qint64(normalRect.width()) * global.x() / qMax(1, width())));
        maxButton->setChecked(false);
        return;
    }
    const QPoint offset = window == this ? pressAt : pressAt + QPoint(shadowWidth, shadowWidth);
    window->move(global - offset);
}

void OvFrameDialog::on_max_toggled(bool checked)
{
    if (!holder)
        return;
    maxButton->setToolTip(checked ? QCoreApplication::translate("OvAssistantDialog", "还原")
                                  : QCoreApplication::translate("OvAssistantDialog", "最大化"));
    QLayout *layout = holder->layout();
    if (checked) {
        layout->setContentsMargins(0, 0, 0, 0);
        normalRect = holder->normalGeometry();
        holder->showMaximized();
    } else {
        layout->setContentsMargins(shadowWidth, shadowWidth, shadowWidth, shadowWidth);
        holder->showNormal();
        holder->setGeometry(normalRect);
    }
}

void OvFrameDialog::mousePressEvent(QMouseEvent *event)
{
    framePressed(event->pos());
}

void OvFrameDialog::mouseReleaseEvent(QMouseEvent *)
{
    frameReleased();
}

void OvFrameDialog::mouseMoveEvent(QMouseEvent *event)
{
    framePointerMoved(event->pos(), event->globalPos(), event->buttons());
}

void OvFrameDialog::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (maxButton->isVisible() && header->geometry().contains(event->pos()))
        maxButton->toggle();
}

void OvFrameDialog::leaveEvent(QEvent *)
{
    frameLeft();
}

bool OvFrameDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter && (watched == centralFrame || watched == buttonGroup))
        postNone();
    else if (watched == holder && event->type() == QEvent::Paint)
        paintShadow(holder);
    return QWidget::eventFilter(watched, event);
}

int OvFrameDialog::getInputValue(QWidget *parent, const QString &title, const QString &label, QWidget *editor,
                                 const std::function<bool(QWidget *)> &check)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(new QSpacerItem(60, 30, QSizePolicy::Maximum, QSizePolicy::Minimum));
    layout->addWidget(new QLabel(label, row));
    layout->addWidget(editor);
    layout->addItem(new QSpacerItem(60, 30, QSizePolicy::Maximum, QSizePolicy::Minimum));
    row->resize(260, 40);
    OvFrameDialog dialog(parent);
    dialog.setStyleSheet(OvAssistantStyle::dialogStyleSheet());
    dialog.setCentralWidget(row, true);
    dialog.addButton(Ok);
    dialog.addButton(Cancel);
    dialog.setDefaultButton(Ok, true);
    dialog.setWindowTitle(title);
    dialog.setResizeFlags({});
    if (check) {
        QPointer<QWidget> watched(editor);
        dialog.setGuardian([check, watched](QAbstractButton *clicked) {
            return standardButton(clicked) == Ok && watched && check(watched);
        });
    }
    const int result = dialog.exec(nullptr, false);
    editor->setParent(nullptr); // the editor is the caller's
    return result;
}

QString OvFrameDialog::getText(QWidget *parent, const QString &title, const QString &label, const QString &text,
                               const std::function<bool(const QString &)> &check, QValidator *validator)
{
    QLineEdit edit(text);
    if (validator)
        edit.setValidator(validator);
    std::function<bool(QWidget *)> wrapped;
    if (check)
        wrapped = [check](QWidget *editor) { return check(static_cast<QLineEdit *>(editor)->text()); };
    return getInputValue(parent, title, label, &edit, wrapped) == Ok ? edit.text() : QString();
}
