#pragma once
// What a media tile draws of itself instead of holding child widgets: the
// bar below the preview (the preview controls in its upper row; the type
// icon or pre-plan number badge, name, duration, buttons and marks in its
// lower row) and the three buttons over the preview (previous and next
// page, pre-plan play). The bar keeps each part's state (shown, enabled,
// text, colour, picture, tool tip), places the parts as the tile's rows
// would for a tile size, paints them with their hover and press looks and
// answers which part lies under a point. Each part keeps the object name
// the tile's parts have always had ("btnDelete", "label_filename_2", ...),
// by which code and tests name them.
//
// Plain data of its tile; main thread only.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;
class QPalette;
class QStyle;

class OvMediaTileBar
{
public:
    enum Part {
        Play, Stop, Progress, Volume, Type, Name, Duration, Favourite, Edit, ProgPush, LoadingState, ProgPushLabel,
        Insert, Delete, Kv, PrevPage, NextPage, PrePlanPlay, PartCount
    };
    struct PartState
    {
        bool visible = false;
        bool enabled = true;
        QString text;
        QString toolTip;
        // The text's colour; an invalid colour takes the palette's.
        QColor colour;
        // Four-frame strip of a button (disabled, normal, hovered, pressed).
        QImage strip;
        QPixmap picture;
        // Where a badge's picture comes from.
        QString pictureSource;
        int minimumWidth = 0;
        QRect rect;
    };
    static constexpr int sliderRange = 10000;
    static constexpr int barHeight = 41;
    static constexpr int compactBarHeight = 30;

    OvMediaTileBar();

    static const char *objectName(Part part);
    // The part with that object name, or PartCount.
    static Part partNamed(const QString &name);
    static bool isButton(Part part);

    PartState &operator[](Part part) { return m_parts[part]; }
    const PartState &operator[](Part part) const { return m_parts[part]; }

    // The badge look of a pre-plan's type part (no left margin in its row).
    void setBadge(bool badge) { m_badge = badge; }
    bool isBadge() const { return m_badge; }

    // Places every shown part for a tile of that size.
    void place(const QSize &tile, bool compact);
    QRect previewRect() const { return m_preview; }
    QRect barRect() const { return m_bar; }
    int rowSpacing() const { return rowGap; }
    int infoRowWidth() const { return m_infoRow.width(); }

    // The shown, enabled button or progress bar under the point, else
    // PartCount; overlays first.
    Part clickableAt(const QPoint &point) const;
    // The shown part under the point that has a tool tip, else PartCount.
    Part toolTipAt(const QPoint &point) const;
    bool isClickable(Part part) const;

    // The progress bar's state: the duration and position in ms.
    qint64 duration = 0;
    qint64 position = 0;
    // Slider value of a point of the progress bar, 0..sliderRange.
    int sliderValueAt(int x) const;
    int sliderValue() const;

    // The name line: leading characters cut off while it scrolls.
    bool scrolling = false;
    int scrollOffset = 0;
    // The name editor stands in the name's place.
    bool nameEditing = false;

    // The bar and the overlays, with the hover and press looks of the parts
    // named.
    void paint(QPainter &painter, const QFont &font, const QPalette &palette, Part hovered, Part pressed) const;
    // Only the overlays, for a preview widget that covers the tile's place.
    void paintOverlays(QPainter &painter, Part hovered, Part pressed) const;

private:
    static constexpr int rowGap = 6;
    void placePlayRow(const QRect &row);
    void placeInfoRow(const QRect &row);
    void placeOverlays();
    void paintButton(QPainter &painter, Part part, Part hovered, Part pressed) const;
    void paintProgress(QPainter &painter, const QPalette &palette) const;
    void drawStyleSlider(QPainter &painter, QStyle *style, const QRect &rect, const QPalette &palette,
                         bool enabled) const;
    void paintName(QPainter &painter, const QFont &font, const QPalette &palette) const;
    void paintBadge(QPainter &painter, const QFont &font) const;

    PartState m_parts[PartCount];
    // The name as last fitted to its width: eliding shapes the text, which
    // is too dear for every paint.
    mutable QString m_fittedFrom, m_fitted;
    mutable int m_fittedWidth = -1;
    mutable QFont m_fittedFont;
    bool m_badge = false;
    QRect m_preview;
    QRect m_bar;
    QRect m_infoRow;
};
