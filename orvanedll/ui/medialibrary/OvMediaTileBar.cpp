#include "ui/medialibrary/OvMediaTileBar.h"

#include "shell/OvShellHelpers.h"

#include "widgets/OvButtonStyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <initializer_list>

namespace {

// The bar's frame line and the side margins of its column and rows.
constexpr int frameLine = 1;
constexpr int columnMargin = 9;
constexpr int playRowGap = 10;
constexpr int playRowLeft = 9, playRowTop = 1, playRowRight = 9;
constexpr int infoRowLeft = 8, infoRowRight = 9;
constexpr int durationWidth = 60;
const QColor barBackground(0x1d, 0x1d, 0x1d);
// The name line scrolls with its tail this far from the edges and its
// copies following.
constexpr int tailMargin = 5;
constexpr int firstCopyGap = 25;
constexpr int copyGap = 20;

struct Fixed
{
    OvMediaTileBar::Part part;
    int width, height;
};

// The lower row's parts right of the name, in their order, with their sizes.
constexpr Fixed rightOfName[] = {
    {OvMediaTileBar::Favourite, 13, 12}, {OvMediaTileBar::Edit, 12, 12}, {OvMediaTileBar::ProgPush, 12, 12},
    {OvMediaTileBar::LoadingState, 18, 18}, {OvMediaTileBar::ProgPushLabel, 13, 12},
    {OvMediaTileBar::Insert, 16, 16}, {OvMediaTileBar::Delete, 18, 18}, {OvMediaTileBar::Kv, 22, 18},
};
constexpr Fixed playRow[] = {{OvMediaTileBar::Play, 12, 14}, {OvMediaTileBar::Stop, 14, 14},
                             {OvMediaTileBar::Progress, 0, 15}, {OvMediaTileBar::Volume, 14, 13}};

// A part of that height centred in a row, or at its top when taller.
QRect centred(int x, const QRect &row, int width, int height)
{
    return QRect(x, row.y() + std::max(0, (row.height() - height) / 2), width, height);
}

// A picture at the left of its part, centred in height and cut to the
// part, as a label shows it.
void drawPicture(QPainter &painter, const QRect &rect, const QPixmap &picture)
{
    if (picture.isNull())
        return;
    const QSize size = picture.size() / picture.devicePixelRatio();
    const int y = rect.y() + (rect.height() - size.height()) / 2;
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawPixmap(rect.x(), y, picture);
    painter.restore();
}

} // namespace

OvMediaTileBar::OvMediaTileBar()
{
    m_parts[Name].text = QApplication::translate("OvMediaPlayerWidget", "正在加载...");
    m_parts[Duration].text = QStringLiteral("00:00:00");
}

const char *OvMediaTileBar::objectName(Part part)
{
    static const char *const names[PartCount] = {
        "btnPlay", "btnStop", "progressbar", "btnVolume", "label_type", "label_filename_2", "label_duration",
        "btnFavourite", "btnEdit", "btnProgPush", "label_loadingState", "label", "btnInsert", "btnDelete",
        "label_KV", "btnPrevPage", "btnNextPage", "btnPreplanPlay"};
    return names[part];
}

OvMediaTileBar::Part OvMediaTileBar::partNamed(const QString &name)
{
    for (int part = 0; part < PartCount; ++part)
        if (name == QLatin1String(objectName(Part(part))))
            return Part(part);
    return PartCount;
}

bool OvMediaTileBar::isButton(Part part)
{
    switch (part) {
    case Play: case Stop: case Volume: case Favourite: case Edit: case ProgPush: case Insert: case Delete:
    case PrevPage: case NextPage: case PrePlanPlay:
        return true;
    default:
        return false;
    }
}

void OvMediaTileBar::place(const QSize &tile, bool compact)
{
    const int height = compact ? compactBarHeight : barHeight;
    m_bar = QRect(2, tile.height() - 2 - height, tile.width() - 4, height);
    m_preview = QRect(2, 2, tile.width() - 4, tile.height() - 4 - height);
    const QRect inner = m_bar.adjusted(frameLine, frameLine, -frameLine, -frameLine);
    const QRect column = inner.adjusted(columnMargin, 0, -columnMargin, 0);
    int playContent = 0;
    for (const Fixed &fixed : playRow)
        if (m_parts[fixed.part].visible)
            playContent = std::max(playContent, fixed.height);
    const int playHeight = 2 * frameLine + playRowTop + playContent;
    placePlayRow(QRect(column.x(), column.y(), column.width(), playHeight)
                     .adjusted(frameLine + playRowLeft, frameLine + playRowTop, -frameLine - playRowRight, -frameLine));
    const QRect info(column.x(), column.y() + playHeight, column.width(), column.height() - playHeight);
    m_infoRow = info;
    placeInfoRow(info.adjusted(frameLine + (m_badge ? 0 : infoRowLeft), frameLine, -frameLine - infoRowRight,
                               -frameLine));
    placeOverlays();
}

void OvMediaTileBar::placePlayRow(const QRect &row)
{
    int fixedWidth = 0, shown = 0;
    for (const Fixed &fixed : playRow)
        if (m_parts[fixed.part].visible) {
            fixedWidth += fixed.width;
            ++shown;
        }
    const int stretch = std::max(0, row.width() - fixedWidth - std::max(0, shown - 1) * playRowGap);
    int x = row.x();
    for (const Fixed &fixed : playRow) {
        PartState &state = m_parts[fixed.part];
        if (!state.visible)
            continue;
        const int width = fixed.part == Progress ? stretch : fixed.width;
        state.rect = centred(x, row, width, fixed.height);
        x += width + playRowGap;
    }
}

void OvMediaTileBar::placeInfoRow(const QRect &row)
{
    // Left of the name: the type icon (20 x 20) or the pre-plan badge over
    // the row's height; right of it the duration and the fixed parts.
    PartState &type = m_parts[Type];
    const int typeWidth = m_badge ? std::max(type.minimumWidth, type.picture.width()) : 20;
    int used = 0, shown = 0;
    if (type.visible) {
        used += typeWidth;
        ++shown;
    }
    if (m_parts[Duration].visible) {
        used += durationWidth;
        ++shown;
    }
    for (const Fixed &fixed : rightOfName)
        if (m_parts[fixed.part].visible) {
            used += fixed.width;
            ++shown;
        }
    const bool name = m_parts[Name].visible;
    const int nameWidth = std::max(0, row.width() - used - (shown + (name ? 1 : 0) - 1) * rowGap);
    int x = row.x();
    if (type.visible) {
        type.rect = m_badge ? QRect(x, row.y(), typeWidth, row.height()) : centred(x, row, 20, 20);
        x += typeWidth + rowGap;
    }
    if (name) {
        m_parts[Name].rect = QRect(x, row.y(), nameWidth, row.height());
        x += nameWidth + rowGap;
    }
    if (m_parts[Duration].visible) {
        m_parts[Duration].rect = QRect(x, row.y(), durationWidth, row.height());
        x += durationWidth + rowGap;
    }
    for (const Fixed &fixed : rightOfName) {
        PartState &state = m_parts[fixed.part];
        if (!state.visible)
            continue;
        state.rect = centred(x, row, fixed.width, fixed.height);
        x += fixed.width + rowGap;
    }
}

void OvMediaTileBar::placeOverlays()
{
    const int W = m_preview.width(), H = m_preview.height();
    const int y = m_preview.y() + (H - 40) / 2;
    m_parts[PrevPage].rect = QRect(m_preview.x() + 3, y, 40, 40);
    m_parts[NextPage].rect = QRect(m_preview.x() + W - 40, y, 40, 40);
    m_parts[PrePlanPlay].rect = QRect(m_preview.x() + (W - 38) / 2, m_preview.y() + (H - 38) / 2, 38, 38);
}

bool OvMediaTileBar::isClickable(Part part) const
{
    const PartState &state = m_parts[part];
    if (!state.visible || !state.enabled)
        return false;
    return isButton(part) || (part == Progress && duration >= 1);
}

OvMediaTileBar::Part OvMediaTileBar::clickableAt(const QPoint &point) const
{
    for (Part part : {PrevPage, NextPage, PrePlanPlay})
        if (isClickable(part) && m_parts[part].rect.contains(point))
            return part;
    for (int part = 0; part < PrevPage; ++part)
        if (isClickable(Part(part)) && m_parts[part].rect.contains(point))
            return Part(part);
    return PartCount;
}

OvMediaTileBar::Part OvMediaTileBar::toolTipAt(const QPoint &point) const
{
    for (Part part : {PrevPage, NextPage, PrePlanPlay})
        if (m_parts[part].visible && m_parts[part].rect.contains(point) && !m_parts[part].toolTip.isEmpty())
            return part;
    for (int part = 0; part < PrevPage; ++part)
        if (m_parts[part].visible && m_parts[part].rect.contains(point) && !m_parts[part].toolTip.isEmpty())
            return Part(part);
    return PartCount;
}

int OvMediaTileBar::sliderValueAt(int x) const
{
    const QRect &bar = m_parts[Progress].rect;
    const int width = std::max(1, bar.width());
    return std::clamp(int(double(x - bar.x()) / width * sliderRange), 0, int(sliderRange));
}

int OvMediaTileBar::sliderValue() const
{
    if (duration <= 0)
        return 0;
    return int(std::clamp<qint64>(position * sliderRange / duration, 0, sliderRange));
}

void OvMediaTileBar::paint(QPainter &painter, const QFont &font, const QPalette &palette, Part hovered,
                           Part pressed) const
{
    painter.fillRect(m_bar, barBackground);
    if (m_parts[Progress].visible)
        paintProgress(painter, palette);
    if (m_parts[Type].visible) {
        if (m_badge)
            paintBadge(painter, font);
        else
            drawPicture(painter, m_parts[Type].rect, m_parts[Type].picture);
    }
    if (m_parts[Name].visible && !nameEditing)
        paintName(painter, font, palette);
    if (m_parts[Duration].visible) {
        const PartState &duration = m_parts[Duration];
        painter.setFont(font);
        painter.setPen(duration.colour.isValid() ? duration.colour : palette.color(QPalette::WindowText));
        painter.drawText(duration.rect, Qt::AlignCenter, duration.text);
    }
    for (Part part : {LoadingState, Kv})
        if (m_parts[part].visible)
            drawPicture(painter, m_parts[part].rect, m_parts[part].picture);
    for (int part = 0; part < PrevPage; ++part)
        if (isButton(Part(part)) && m_parts[part].visible)
            paintButton(painter, Part(part), hovered, pressed);
    paintOverlays(painter, hovered, pressed);
}

void OvMediaTileBar::paintOverlays(QPainter &painter, Part hovered, Part pressed) const
{
    for (Part part : {PrevPage, NextPage, PrePlanPlay})
        if (m_parts[part].visible)
            paintButton(painter, part, hovered, pressed);
}

void OvMediaTileBar::paintButton(QPainter &painter, Part part, Part hovered, Part pressed) const
{
    const PartState &state = m_parts[part];
    if (state.strip.isNull())
        return;
    int look = 0;
    if (!state.enabled)
        look |= OvUILIB::StateDisabled;
    else if (part == pressed)
        look |= OvUILIB::StatePressed;
    else if (part == hovered)
        look |= OvUILIB::StateHovered;
    OvUILIB::drawStateImage(painter, look, state.rect, state.strip, OvUILIB::ImageDrawer());
}

void OvMediaTileBar::paintProgress(QPainter &painter, const QPalette &palette) const
{
    // The style's slider costs more than the rest of a tile to draw, and a
    // page of tiles mostly shows the same one (same size, position and
    // state): it is drawn once into a shared picture and copied after that.
    const QRect &rect = m_parts[Progress].rect;
    if (rect.isEmpty())
        return;
    const bool enabled = duration > 0 && m_parts[Progress].enabled;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QStyle *style = QApplication::style();
    const QString key = QStringLiteral("OvMediaTileBar:%1x%2:%3:%4:%5:%6:%7")
                            .arg(rect.width())
                            .arg(rect.height())
                            .arg(sliderValue())
                            .arg(int(enabled))
                            .arg(ratio)
                            .arg(palette.cacheKey())
                            .arg(quintptr(style));
    QPixmap slider;
    if (!QPixmapCache::find(key, &slider)) {
        slider = QPixmap((QSizeF(rect.size()) * ratio).toSize());
        slider.setDevicePixelRatio(ratio);
        slider.fill(Qt::transparent);
        QPainter onSlider(&slider);
        drawStyleSlider(onSlider, style, QRect(QPoint(0, 0), rect.size()), palette, enabled);
        onSlider.end();
        QPixmapCache::insert(key, slider);
    }
    painter.drawPixmap(rect.topLeft(), slider);
}

void OvMediaTileBar::drawStyleSlider(QPainter &painter, QStyle *style, const QRect &rect, const QPalette &palette,
                                     bool enabled) const
{
    // The slider of the style, as a slider widget of the bar's size draws.
    QStyleOptionSlider option;
    option.rect = rect;
    // The bar's slider has a transparent background and no filled part.
    option.palette = palette;
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Highlight})
        option.palette.setBrush(role, Qt::transparent);
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = sliderRange;
    option.sliderPosition = option.sliderValue = sliderValue();
    option.singleStep = 1;
    option.pageStep = 10;
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    option.state = QStyle::State_Horizontal;
    if (enabled)
        option.state |= QStyle::State_Enabled;
    else
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    style->drawComplexControl(QStyle::CC_Slider, &option, &painter, nullptr);
}

void OvMediaTileBar::paintName(QPainter &painter, const QFont &font, const QPalette &palette) const
{
    const PartState &name = m_parts[Name];
    const QRect &rect = name.rect;
    painter.save();
    painter.setClipRect(rect);
    painter.setFont(font);
    painter.setPen(name.colour.isValid() ? name.colour : palette.color(QPalette::WindowText));
    constexpr int flags = Qt::AlignLeft | Qt::AlignVCenter;
    const QFontMetrics metrics(font);
    if (!scrolling) {
        if (m_fittedWidth != rect.width() || m_fittedFrom != name.text || m_fittedFont != font) {
            m_fittedWidth = rect.width();
            m_fittedFrom = name.text;
            m_fittedFont = font;
            m_fitted = elideText(name.text, font, rect.width());
        }
        painter.drawText(rect, flags, m_fitted);
        painter.restore();
        return;
    }
    const QString tail = name.text.mid(scrollOffset);
    painter.drawText(rect.adjusted(tailMargin, 0, -tailMargin, 0), flags, tail);
    const int advance = metrics.horizontalAdvance(name.text) + copyGap;
    for (int x = metrics.horizontalAdvance(tail) + firstCopyGap; x < rect.width(); x += advance)
        painter.drawText(QRect(rect.x() + x, rect.y(), rect.width() - x - tailMargin, rect.height()), flags, name.text);
    painter.restore();
}

void OvMediaTileBar::paintBadge(QPainter &painter, const QFont &font) const
{
    // The badge's picture is centred and shrinks to its place, never grows.
    const PartState &badge = m_parts[Type];
    const QRect &rect = badge.rect;
    if (!badge.picture.isNull()) {
        QSize size = badge.picture.size();
        if (size.width() > rect.width() || size.height() > rect.height())
            size.scale(rect.size(), Qt::KeepAspectRatio);
        const QRect target(rect.x() + (rect.width() - size.width()) / 2, rect.y() + (rect.height() - size.height()) / 2,
                           size.width(), size.height());
        painter.drawPixmap(target, badge.picture);
    }
    if (badge.text.isEmpty())
        return;
    painter.setFont(font);
    painter.setPen(badge.colour);
    painter.drawText(rect, Qt::AlignCenter, badge.text);
}
