#include "shell/window/OvOverlayFrame.h"

#include "shell/window/OvShellPictures.h"

#include "widgets/OvToolButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

OvOverlayFrame::OvOverlayFrame(QWidget *parent, const QString &picturePath, const QSize &buttonSize,
                               const QColor &dim, const QColor &bar)
    : QFrame(parent), dimColour(dim), barColour(bar)
{
    OvShellPictures::ensureLoaded();
    setAutoFillBackground(false);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    picture = new QLabel(this);
    picture->setStyleSheet(QStringLiteral(".QLabel{background:transparent;}"));
    picture->setFixedSize(pictureSize, pictureSize);
    picture->setPixmap(QPixmap(picturePath));
    actionButton = new OvUILIB::OvToolButton(this);
    actionButton->setFocusPolicy(Qt::NoFocus);
    actionButton->setFixedSize(buttonSize);
    auto *onPicture = new QHBoxLayout(picture);
    onPicture->addWidget(actionButton);
    auto *onOverlay = new QHBoxLayout(this);
    onOverlay->addWidget(picture);
}

void OvOverlayFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width(), h = height();
    painter.fillRect(rect(), dimColour);
    const QRect left(0, (h - 4) / 2, w / 2 - pictureSize / 2, 4);
    painter.fillRect(left, barColour);
    painter.fillRect(left.translated(w / 2 + pictureSize / 2, 0), barColour);
}
