#include "shell/window/OvStandbyMask.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

namespace {
const QSize pictureButton(140, 118);
// The text sits under the icon of the picture strip.
const int textTop = 70;
const int textPadding = 12;
}

OvStandbyMask::OvStandbyMask(QWidget *parent)
    : OvOverlayFrame(parent, QStringLiteral(":/dialog/Resources/dialog/icon_standbybg.png"), pictureButton,
                     QColor(0, 1, 20, 100), QColor(19, 187, 246))
{
    // The keyboard reaches the mask (the button takes no focus), so Escape
    // works as soon as it shows.
    setFocusPolicy(Qt::StrongFocus);
    actionButton->setText(tr("点击切为主端"));
    OvUILIB::OvToolButton *button = actionButton;
    auto drawText = [button](QPainter &painter, const QString &text) {
        if (!(painter.pen().color() == Qt::gray))
            painter.setPen(Qt::white);
        const QRect area = QRect(QPoint(0, 0), button->size()).adjusted(textPadding / 2, textTop, -textPadding / 2, -1);
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text);
    };
    // The picture keeps its own size in the middle of a wider button.
    auto drawPicture = [](QPainter &painter, const QRectF &target, const QImage &strip, const QRectF &source) {
        QRectF at(QPointF(0, 0), source.size());
        at.moveCenter(target.center());
        painter.drawImage(at, strip, source);
    };
    OvUILIB::setImagePainters(actionButton,
                              QImage(QStringLiteral(":/dialog/Resources/dialog/btn_standytomian_dis_nor_hot_pre.png")),
                              drawPicture, drawText);
    fitButton();
}

int OvStandbyMask::buttonWidthFor(const QString &text, const QFont &font)
{
    const int widest = pictureSize - 2 * 12;
    const int needed = QFontMetrics(font).horizontalAdvance(text) + textPadding;
    return qBound(pictureButton.width(), needed, widest);
}

void OvStandbyMask::fitButton()
{
    actionButton->setFixedSize(buttonWidthFor(actionButton->text(), actionButton->font()), pictureButton.height());
}

void OvStandbyMask::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        emit leaveRequested();
        return;
    }
    OvOverlayFrame::keyPressEvent(event);
}

void OvStandbyMask::changeEvent(QEvent *event)
{
    // Another language or font: the text is set again by the window; the
    // width follows it.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LanguageChange) {
        if (event->type() == QEvent::LanguageChange)
            actionButton->setText(tr("点击切为主端"));
        fitButton();
    }
    OvOverlayFrame::changeEvent(event);
}
