#include "features/audio/OvChannelTableWidget.h"

#include "programs/OvAudioMixerManager.h"
#include "programs/OvProgramFileItem.h"

#include "safeobject/OvSafeObjectRegistry.h"

#include <QMouseEvent>
#include <QPainter>

namespace ChannelTable {

const QColor headerColour(52, 114, 192);
const QColor lineColour(238, 238, 238);

const QImage &checkMark()
{
    static const QImage mark(QStringLiteral(":/dialog/Resources/dialog/icon_yes.png"));
    return mark;
}

} // namespace ChannelTable

OvChannelTableWidget::OvChannelTableWidget(QWidget *parent) : QWidget(parent)
{
    // Kept as the product has always written it.
    setStyleSheet(QStringLiteral("borde : none;"));
    setMouseTracking(true);
    setFixedSize(cellSide, cellSide);
}

void OvChannelTableWidget::setItem(OvProgramFileItem *item)
{
    const bool alive = item && OvSafeObjectRegistry::instance()->isAlive(item);
    if (alive) {
        const int card = item->record().soundCard;
        m_columns = OvAudioMixerManager::shared()->channelCount(card);
        m_rows = item->mediaChannelCount();
        m_bits = item->record().soundChannelArray;
        // A card whose channel count changed since leaves bits of another
        // width: read them through the file's own fitting.
        if (m_bits.size() != m_rows * m_columns)
            m_bits = item->channelMaskForCard(card, false);
    }
    if (alive && m_rows > 0 && m_columns > 0) {
        m_bits.resize(m_rows * m_columns);
        setFixedSize(m_columns * cellSide + cellSide, m_rows * cellSide + cellSide);
    } else {
        m_rows = m_columns = 0;
        m_bits.clear();
        setFixedSize(cellSide, cellSide);
    }
    update();
}

void OvChannelTableWidget::mousePressEvent(QMouseEvent *event)
{
    const int column = event->x() / cellSide;
    const int row = event->y() / cellSide;
    if (column > 0 && row > 0 && column <= m_columns && row <= m_rows) {
        const int bit = (row - 1) * m_columns + column - 1;
        if (bit < m_bits.size()) {
            m_bits.toggleBit(bit);
            repaint();
        }
    }
    QWidget::mousePressEvent(event);
}

void OvChannelTableWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_rows > 0 && m_columns > 0)
        paintGrid(painter);
    if (m_rows > 0)
        paintMarks(painter);
    painter.end();
    QWidget::paintEvent(event);
}

void OvChannelTableWidget::paintGrid(QPainter &painter)
{
    painter.setPen(Qt::transparent);
    painter.setBrush(ChannelTable::headerColour);
    for (int i = 0; i <= m_columns; ++i)
        painter.drawRect(i * cellSide + 1, 1, cellSide - 1, cellSide - 1);
    for (int i = 0; i <= m_rows; ++i)
        painter.drawRect(1, i * cellSide + 1, cellSide - 1, cellSide - 1);

    const int w = width();
    const int h = height();
    painter.setPen(ChannelTable::lineColour);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(0, 0, w, 1);
    painter.drawLine(0, 0, 1, h);
    painter.drawLine(m_columns * cellSide + 39, 0, m_columns * cellSide + 39, h);
    painter.drawLine(0, m_rows * cellSide + 39, w, m_rows * cellSide + 39);
    for (int i = 1; i <= m_rows; ++i)
        painter.drawLine(0, i * cellSide, w, i * cellSide);
    for (int i = 1; i <= m_columns; ++i)
        painter.drawLine(i * cellSide, 0, i * cellSide, h);
    painter.drawLine(0, 0, cellSide, cellSide);

    for (int i = 1; i <= m_rows; ++i)
        painter.drawText(QRect(0, i * cellSide, cellSide, cellSide), Qt::AlignCenter, QString::number(i));
    for (int i = 1; i <= m_columns; ++i)
        painter.drawText(QRect(i * cellSide, 0, cellSide, cellSide), Qt::AlignCenter, QString::number(i));
}

void OvChannelTableWidget::paintMarks(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int row = 0; row < m_rows; ++row)
        for (int column = 0; column < m_columns; ++column)
            if (m_bits.testBit(column + m_columns * row))
                painter.drawImage(QRect((column + 1) * cellSide + 14, (row + 1) * cellSide + 17, 14, 10),
                                  ChannelTable::checkMark());
}
