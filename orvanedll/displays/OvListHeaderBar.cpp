#include "displays/OvListHeaderBar.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QSpacerItem>

namespace {

constexpr int pictureSize = 16;
constexpr int buttonSize = 14;

} // namespace

OvListHeaderBar::OvListHeaderBar(QWidget *parent, const QString &name, const QStringList &buttons)
    : OvUILIB::OvPictureButtonFrame(parent, name)
{
    setFixedHeight(barHeight);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(5);
    row->setContentsMargins(6, 0, 16, 0);
    // The picture's cell is as large as the flat button that once showed it.
    m_pictureCell = fixedPlace(QSize(22, barHeight));
    row->addItem(m_pictureCell);
    for (const QString &button : buttons)
        row->addItem(addButton(button, QSize(buttonSize, buttonSize)));
}

void OvListHeaderBar::setTitle(QLabel *title)
{
    static_cast<QHBoxLayout *>(layout())->insertWidget(1, title, 1);
}

void OvListHeaderBar::setPicture(const QPixmap &picture)
{
    // Scaled once, the way a push button's icon draws it.
    m_picture = QIcon(picture).pixmap(QSize(pictureSize, pictureSize));
    update();
}

void OvListHeaderBar::paintEvent(QPaintEvent *event)
{
    OvUILIB::OvPictureButtonFrame::paintEvent(event);
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    const QRect cell = m_pictureCell->geometry();
    const QSize size = m_picture.size() / m_picture.devicePixelRatio();
    painter.drawPixmap(QRect(QPoint(cell.x() + (cell.width() - size.width()) / 2,
                                    cell.y() + (cell.height() - size.height()) / 2),
                             size),
                       m_picture);
}
