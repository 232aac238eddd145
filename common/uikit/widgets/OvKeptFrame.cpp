#include "widgets/OvKeptFrame.h"

#include "widgets/OvKeptLook.h"
#include "widgets/OvPatternProbe.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDataStream>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QStyleOptionFrame>

namespace OvUILIB {

namespace {

constexpr int kMaxFrameLooks = 256;
// Corners of this many pixels are kept as they are; one row and one column
// between them are stretched.
constexpr int kCorner = 4;
constexpr int kSide = 2 * kCorner + 1;
// A look the stretched picture gave at this many sizes is taken to give it
// at every size: a frame being resized is not drawn twice at each new size.
constexpr int kTrustedAfter = 3;

struct Slices
{
    QImage picture;
    bool edges[4] = {};
    bool middle = false;
};

struct FrameLook
{
    // Drawn whole each time: the stretched picture was not the look.
    bool whole = false;
    Slices slices;
    // The sizes it was compared at, until it is trusted.
    QSet<quint64> sizes;
    bool trusted = false;
};

struct FrameStore
{
    QHash<QByteArray, FrameLook> looks;
    bool dropScheduled = false;
};

FrameStore &frameStore()
{
    static FrameStore kept;
    return kept;
}

void dropFrameLooks()
{
    frameStore().looks.clear();
    frameStore().dropScheduled = false;
}

QHash<QByteArray, FrameLook> &frameLooks()
{
    FrameStore &kept = frameStore();
    if (!kept.dropScheduled) {
        qAddPostRoutine(dropFrameLooks);
        kept.dropScheduled = true;
    }
    return kept.looks;
}

QByteArray frameKey(const QWidget *frame, const QStyleOptionFrame &option)
{
    QByteArray key = OvKeptLook::widgetKey(frame, option.palette);
    QDataStream out(&key, QIODevice::Append);
    out << qint32(option.frameShape) << quint32(option.state) << qint32(option.lineWidth)
        << qint32(option.midLineWidth) << quint32(option.features) << qint32(option.direction);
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

bool frameDrawsPatterns(QWidget *frame, QStyleOptionFrame option)
{
    OvPatternProbe probe(option.rect.size());
    QPainter painter(&probe);
    OvKeptLook::beginLikeWidget(painter, frame, option.rect.topLeft());
    frame->style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, frame);
    painter.end();
    return probe.sawPattern();
}

bool anyPainted(const QImage &picture, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0)
                return true;
    return false;
}

Slices cut(const QImage &picture)
{
    Slices slices;
    slices.picture = picture;
    const QRect edges[4] = {QRect(kCorner, 0, 1, kCorner), QRect(kCorner, kCorner + 1, 1, kCorner),
                            QRect(0, kCorner, kCorner, 1), QRect(kCorner + 1, kCorner, kCorner, 1)};
    for (int i = 0; i < 4; ++i)
        slices.edges[i] = anyPainted(picture, edges[i]);
    slices.middle = anyPainted(picture, QRect(kCorner, kCorner, 1, 1));
    return slices;
}

// The corners as they are, the edges and the middle stretched; slices the
// style left empty are not drawn at all.
void drawSlices(QPainter &painter, const Slices &slices, const QRect &target)
{
    const int c = kCorner;
    const int w = target.width() - 2 * c;
    const int h = target.height() - 2 * c;
    const QPoint at = target.topLeft();
    const auto put = [&](const QRect &to, const QRect &from) { painter.drawImage(to.translated(at), slices.picture, from); };
    put(QRect(0, 0, c, c), QRect(0, 0, c, c));
    put(QRect(c + w, 0, c, c), QRect(c + 1, 0, c, c));
    put(QRect(0, c + h, c, c), QRect(0, c + 1, c, c));
    put(QRect(c + w, c + h, c, c), QRect(c + 1, c + 1, c, c));
    if (slices.edges[0])
        put(QRect(c, 0, w, c), QRect(c, 0, 1, c));
    if (slices.edges[1])
        put(QRect(c, c + h, w, c), QRect(c, c + 1, 1, c));
    if (slices.edges[2])
        put(QRect(0, c, c, h), QRect(0, c, c, 1));
    if (slices.edges[3])
        put(QRect(c + w, c, c, h), QRect(c + 1, c, c, 1));
    if (slices.middle)
        put(QRect(c, c, w, h), QRect(c, c, 1, 1));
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

quint64 sizeKey(const QSize &size)
{
    return (quint64(quint32(size.width())) << 32) | quint32(size.height());
}

} // namespace

OvKeptFrame::OvKeptFrame(QWidget *parent) : QFrame(parent) {}

int OvKeptFrame::looks()
{
    return frameLooks().size();
}

int OvKeptFrame::stretchedLooks()
{
    const QHash<QByteArray, FrameLook> &known = frameLooks();
    return int(std::count_if(known.cbegin(), known.cend(), [](const FrameLook &look) { return !look.whole; }));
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
    QHash<QByteArray, FrameLook> &store = frameLooks();
    const QByteArray key = frameKey(this, option);
    auto look = store.find(key);
    if (look == store.end()) {
        if (store.size() >= kMaxFrameLooks)
            store.clear();
        look = store.insert(key, FrameLook());
        look->whole = frameDrawsPatterns(this, option);
        if (!look->whole)
            look->slices = cut(drawWhole(this, option, QSize(kSide, kSide)));
    }
    if (look->whole) {
        style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
        return;
    }
    if (!look->trusted && !look->sizes.contains(sizeKey(size))) {
        const QImage whole = drawWhole(this, option, size);
        if (!slicesGive(look->slices, whole)) {
            look->whole = true;
            painter.drawImage(option.rect.topLeft(), whole);
            return;
        }
        look->sizes.insert(sizeKey(size));
        look->trusted = look->sizes.size() >= kTrustedAfter;
    }
    drawSlices(painter, look->slices, option.rect);
}

} // namespace OvUILIB
