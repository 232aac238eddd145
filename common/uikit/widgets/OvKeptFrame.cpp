#include "widgets/OvKeptFrame.h"

#include "widgets/OvKeptLook.h"
#include "widgets/OvKeptStore.h"
#include "widgets/OvPatternProbe.h"

#include <algorithm>

#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QVector>

namespace OvUILIB {

namespace {

constexpr int kMaxFrameLooks = 256;
// Corners of this many pixels are kept as they are; one row and one column
// between them are stretched.
constexpr int kCorner = 4;
constexpr int kSide = 2 * kCorner + 1;
// Before a look is kept, its picture stretched to these sizes must be what
// the style draws at them: lines wider than the corners, rounder corners and
// shades along an edge all show there, as they would at any larger size.
const QSize kCompared[] = {QSize(kSide + 4, kSide + 2), QSize(kSide + 2, kSide + 9)};

// A one-pixel cell of the kept picture's edges or middle, stretched along
// its edge (or both ways, for the middle) as a fill of its colour.
struct Run
{
    int part;
    QPoint cell;
    QColor colour;
};

struct Slices
{
    QImage picture;
    bool corners[4] = {};
    QVector<Run> runs;
};

struct FrameLook
{
    // Drawn whole each time: the stretched picture was not the look.
    bool whole = false;
    Slices slices;
};

using FrameLooks = OvKeptStore<FrameLook, kMaxFrameLooks>;

// What of the option changes from paint to paint, after the widget's part
// of the key.
QByteArray frameKey(const QByteArray &widgetKey, const QStyleOptionFrame &option)
{
    const qint32 parts[] = {qint32(option.frameShape),   qint32(option.state),    qint32(option.lineWidth),
                            qint32(option.midLineWidth), qint32(option.features), qint32(option.direction),
                            qint32(option.palette.currentColorGroup())};
    QByteArray key = widgetKey;
    key.append(reinterpret_cast<const char *>(parts), sizeof parts);
    return key;
}

QImage drawWhole(QWidget *frame, QStyleOptionFrame option, const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    OvKeptLook::beginLikeWidget(painter, frame, QPoint());
    option.rect = QRect(QPoint(), size);
    frame->style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, frame);
    return picture;
}

bool frameDrawsPatterns(QWidget *frame, const QStyleOptionFrame &option)
{
    return OvPatternProbe::drawsPatterns(option.rect.size(), [&](QPainter &painter) {
        OvKeptLook::beginLikeWidget(painter, frame, option.rect.topLeft());
        frame->style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, frame);
    });
}

bool anyPainted(const QImage &picture, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0)
                return true;
    return false;
}

enum Part { TopEdge, BottomEdge, LeftEdge, RightEdge, Middle };

Slices cut(const QImage &picture)
{
    const int c = kCorner;
    Slices slices;
    slices.picture = picture;
    const QPoint corners[4] = {{0, 0}, {c + 1, 0}, {0, c + 1}, {c + 1, c + 1}};
    for (int i = 0; i < 4; ++i)
        slices.corners[i] = anyPainted(picture, QRect(corners[i], QSize(c, c)));
    const auto take = [&](int part, const QPoint &cell) {
        const QRgb pixel = picture.pixel(cell);
        if (qAlpha(pixel) != 0)
            slices.runs.append({part, cell, QColor::fromRgba(qUnpremultiply(pixel))});
    };
    for (int i = 0; i < c; ++i) {
        take(TopEdge, {c, i});
        take(BottomEdge, {c, c + 1 + i});
        take(LeftEdge, {i, c});
        take(RightEdge, {c + 1 + i, c});
    }
    take(Middle, {c, c});
    return slices;
}

// The corners as they are, each row of the edges and the middle stretched
// as a fill of its colour; what the style left empty is not drawn at all.
void drawSlices(QPainter &painter, const Slices &slices, const QRect &target)
{
    const int c = kCorner;
    const int w = target.width() - 2 * c;
    const int h = target.height() - 2 * c;
    const QPoint at = target.topLeft();
    const QPoint to[4] = {{0, 0}, {c + w, 0}, {0, c + h}, {c + w, c + h}};
    const QPoint from[4] = {{0, 0}, {c + 1, 0}, {0, c + 1}, {c + 1, c + 1}};
    for (int i = 0; i < 4; ++i)
        if (slices.corners[i])
            painter.drawImage(at + to[i], slices.picture, QRect(from[i], QSize(c, c)));
    for (const Run &run : slices.runs) {
        QRect fill;
        switch (run.part) {
        case TopEdge: fill = QRect(c, run.cell.y(), w, 1); break;
        case BottomEdge: fill = QRect(c, run.cell.y() - c - 1 + c + h, w, 1); break;
        case LeftEdge: fill = QRect(run.cell.x(), c, 1, h); break;
        case RightEdge: fill = QRect(run.cell.x() - c - 1 + c + w, c, 1, h); break;
        default: fill = QRect(c, c, w, h); break;
        }
        painter.fillRect(fill.translated(at), run.colour);
    }
}

bool slicesGive(const Slices &slices, const QImage &whole)
{
    QImage stretched(whole.size(), QImage::Format_ARGB32_Premultiplied);
    stretched.fill(Qt::transparent);
    QPainter painter(&stretched);
    drawSlices(painter, slices, stretched.rect());
    painter.end();
    return stretched == whole;
}

// Whether the style draws the look as its slices stretched, at the sizes
// compared.
bool stretches(QWidget *frame, const QStyleOptionFrame &option, const Slices &slices)
{
    return std::all_of(std::begin(kCompared), std::end(kCompared), [&](const QSize &size) {
        return slicesGive(slices, drawWhole(frame, option, size));
    });
}

} // namespace

OvKeptFrame::OvKeptFrame(QWidget *parent) : OvKeptFrame(parent, QFrame::NoFrame) {}

// Under a style sheet, each width a frame works out before it is polished
// matches the sheet's rules for it, and polishing drops them to match them
// again. Made without a parent, the frame works its style out with the
// application's style, and placed in its parent it leaves its width to the
// polish; it starts at the size a frame made in its parent has.
OvKeptFrame::OvKeptFrame(QWidget *parent, int frameStyle) : QFrame(nullptr)
{
    setFrameStyle(frameStyle);
    if (!parent)
        return;
    setParent(parent);
    resize(100, 30);
    setAttribute(Qt::WA_Resized, false);
}

// QFrame works its width out again on these; before the polish, which
// works it out anyway, that is wasted.
bool OvKeptFrame::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange && !testAttribute(Qt::WA_WState_Polished))
        return QWidget::event(event);
    return QFrame::event(event);
}

int OvKeptFrame::looks()
{
    return FrameLooks::looks().size();
}

int OvKeptFrame::stretchedLooks()
{
    const QHash<QByteArray, FrameLook> &known = FrameLooks::looks();
    return int(std::count_if(known.cbegin(), known.cend(), [](const FrameLook &look) { return !look.whole; }));
}

void OvKeptFrame::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::ParentChange:
        m_widgetKey.clear();
        break;
    default:
        break;
    }
    if (event->type() == QEvent::StyleChange && !testAttribute(Qt::WA_WState_Polished)) {
        QWidget::changeEvent(event);
        return;
    }
    QFrame::changeEvent(event);
}

void OvKeptFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawKeptFrame(painter);
}

void OvKeptFrame::drawKeptFrame(QPainter &painter)
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize size = option.rect.size();
    // Pictures are of device pixels, and small frames have no middle.
    if (devicePixelRatioF() != 1.0 || size.width() <= kSide || size.height() <= kSide) {
        style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
        return;
    }
    // The widget's part is worked out again only after a change of the
    // style, palette, font or parent, which tell it apart.
    if (m_widgetKey.isEmpty())
        m_widgetKey = OvKeptLook::widgetKey(this, palette());
    const QByteArray key = frameKey(m_widgetKey, option);
    const FrameLook &look = FrameLooks::find(key, [&] {
        FrameLook made;
        made.whole = frameDrawsPatterns(this, option);
        if (!made.whole) {
            made.slices = cut(drawWhole(this, option, QSize(kSide, kSide)));
            made.whole = !stretches(this, option, made.slices);
        }
        return made;
    });
    if (look.whole)
        style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
    else
        drawSlices(painter, look.slices, option.rect);
}

} // namespace OvUILIB
