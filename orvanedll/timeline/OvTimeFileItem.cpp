#include "timeline/OvTimeFileItem.h"

#include "timeline/OvTimeLayerItem.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineFile.h"
#include "timeline/OvTimeLineLayer.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {
const QColor fileCellFill(QStringLiteral("#3c3d41"));
const QColor fileNameColour(QStringLiteral("#EEEEEE"));
const QColor fileSelectedOutline(QStringLiteral("#2687FE"));
const QColor fileDropOutline(QStringLiteral("#63B0FF"));
// How far past the visible area a long cell's rectangle is drawn: painting
// a 24-hour cell at full width would cost millions of pixels.
constexpr int filePaintMargin = 4;
} // namespace

OvTimeFileItem::OvTimeFileItem(OvTimeLineFile *file, OvTimeLayerItem *row, QObject *parent)
    : OvTimeCellItem(row, parent), m_file(file)
{
}

int OvTimeFileItem::startTime() const { return int(m_file->playProperty().offsettime); }

int OvTimeFileItem::duration() const { return int(std::max<int64_t>(m_file->playProperty().playtime, 0)); }

void OvTimeFileItem::trimStart(int time, bool follow)
{
    PLAY_PROPERTY property = m_file->playProperty();
    const int end = int(property.offsettime + std::max<int64_t>(property.playtime, 0));
    const int start = std::min(std::max(time, 0), end - 1);
    property.offsettime = start;
    property.playtime = end - start;
    property.inPlaylist = follow ? 1 : 0;
    m_file->setPlayProperty(property);
    m_row->refresh();
    emit offsetChanged();
}

void OvTimeFileItem::trimEnd(int time)
{
    PLAY_PROPERTY property = m_file->playProperty();
    const int start = int(property.offsettime);
    const int end = std::min(std::max(time, start + 1), latestEnd);
    property.playtime = end - start;
    property.inPlaylist = 0;
    m_file->setPlayProperty(property);
    m_row->refresh();
}

void OvTimeFileItem::setStartTime(int time, bool follow)
{
    PLAY_PROPERTY property = m_file->playProperty();
    const int length = int(std::max<int64_t>(property.playtime, 0));
    property.offsettime = std::min(std::max(time, 0), latestEnd - length);
    property.inPlaylist = follow ? 1 : 0;
    m_file->setPlayProperty(property);
    m_row->refresh();
    emit offsetChanged();
}

void OvTimeFileItem::moveToLayer(OvTimeLayerItem *row)
{
    if (row && row->layer())
        m_file->moveToLayer(row->layer());
}

void OvTimeFileItem::commitTime() { m_file->commitPlayProperty(); }

OvDataPack OvTimeFileItem::toPack() const { return m_file->bindData(); }

QImage OvTimeFileItem::labelImage(const QString &name, const QImage &thumbnail, int height, const QFont &base)
{
    const int a = thumbnail.height() > 0 ? height * thumbnail.width() / thumbnail.height() : 0;
    QFont font = base;
    font.setFamily(QCoreApplication::translate("OvTimeFileItem", "微软雅黑"));
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    QString text = name;
    int w = metrics.boundingRect(QRect(0, 0, 10000, height), Qt::AlignCenter, text).width();
    if (w > widestName) {
        w = widestName;
        text = metrics.elidedText(text, Qt::ElideRight, widestName);
    }
    QImage label(std::max(w + a + 20, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    label.fill(fileCellFill);
    QPainter painter(&label);
    if (!thumbnail.isNull())
        painter.drawImage(QRect(0, 0, a, height), thumbnail);
    painter.setFont(font);
    painter.setPen(fileNameColour);
    painter.drawText(QRect(a, 0, w + 20, height), Qt::AlignCenter, text);
    return label;
}

const QImage &OvTimeFileItem::label(int height, const QFont &base)
{
    // A label is made once per name, picture and height, not on every
    // paint: rows repaint on every pointer step while a program plays.
    const QImage picture = m_file->thumbnail();
    const QString name = m_file->name();
    if (m_label.isNull() || m_label.height() != height || m_labelName != name || m_labelPicture != picture.cacheKey()) {
        m_label = labelImage(name, picture, height, base);
        m_labelName = name;
        m_labelPicture = picture.cacheKey();
    }
    return m_label;
}

void OvTimeFileItem::paintFileLook(QPainter &painter, const OvTimeCellPaintContext &context, int x0, int x1,
                                   const QImage &label)
{
    const int h = painter.viewport().height();
    const int width = painter.viewport().width();
    painter.save();
    painter.translate(x0, context.top);
    // The visible part of the cell only; the label's brush stays anchored at
    // the cell's start, so it repeats as it would over the whole cell.
    const int left = std::max(0, -x0 - filePaintMargin);
    const int right = std::max(std::min(x1 - x0, width - x0 + filePaintMargin), left + 1);
    const QRect cell(left, 0, right - left, h - 1);
    painter.fillRect(cell, fileCellFill);
    painter.fillRect(cell, QBrush(label));
    const bool drop = context.flags & OvTimeCellPaintContext::DropTarget;
    const bool selected = context.flags & OvTimeCellPaintContext::Selected;
    if (drop || selected) {
        painter.setPen(QPen(drop ? fileDropOutline : fileSelectedOutline, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.adjusted(1, 1, -1, -1));
    }
    painter.restore();
}

void OvTimeFileItem::paint(QPainter &painter, const OvTimeCellPaintContext &context)
{
    if (!context.ruler)
        return;
    const int x0 = context.ruler->posOfTime(startTime());
    const int x1 = context.ruler->posOfTime(endTime());
    if (x1 < -filePaintMargin || x0 > painter.viewport().width() + filePaintMargin)
        return;
    paintFileLook(painter, context, x0, x1, label(painter.viewport().height(), painter.font()));
}
