#include "media/OvLotteryPainter.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QStaticText>

namespace {

// The width, in name-font sizes, that one winner's name takes in the grid.
constexpr double nameCellFactor = 4.5;
constexpr int resultMargin = 20;
constexpr int blockTop = 36;
constexpr int narrowWidth = 500;
constexpr int idleWidth = 960;
constexpr int idleHeight = 600;
constexpr int photoMarginWidth = 238;
constexpr int photoMarginHeight = 248;

QFont pixelFont(int size)
{
    QFont font;
    font.setPixelSize(size);
    return font;
}

// The laid-out names of this thread's pictures: a picture of many winners
// draws the same names frame after frame, and laying a text out costs more
// than drawing it. Kept per thread (the core's threads draw in turn).
QStaticText &laidOut(const QString &text, const QFont &font)
{
    constexpr int mostKept = 4096;
    thread_local QHash<QString, QStaticText> kept;
    const QString key = text + QLatin1Char('\x1f') + QString::number(font.pixelSize());
    auto found = kept.find(key);
    if (found == kept.end()) {
        if (kept.size() >= mostKept)
            kept.clear();
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.setPerformanceHint(QStaticText::AggressiveCaching);
        laid.prepare(QTransform(), font);
        found = kept.insert(key, laid);
    }
    return found.value();
}

// A name centred in its cell, its top at the cell's top.
void drawCentred(QPainter &painter, int x, int cell, const QString &name)
{
    QStaticText &laid = laidOut(name, painter.font());
    painter.drawStaticText(QPointF(x + (cell - laid.size().width()) / 2, 0), laid);
}

const QImage &idleArtwork(bool english)
{
    static const QImage zh(QStringLiteral(":/control/Resources/control/icon_img_choujiang.png"));
    static const QImage en(QStringLiteral(":/control/Resources/control/icon_img_choujiangEN.png"));
    return english ? en : zh;
}

} // namespace

int OvLotteryPainter::columns(int width)
{
    const int cols = int((width - resultMargin) / (nameFontSize * nameCellFactor));
    return cols < 1 ? 1 : cols;
}

int OvLotteryPainter::blockHeight(int winners, int pictureWidth)
{
    if (winners <= 0)
        return 0;
    const int rows = (winners - 1) / columns(pictureWidth) + 1;
    return titleFontSize + nameFontSize - 2 + rows * (2 * nameFontSize - 2);
}

int OvLotteryPainter::blocksHeight(const QVector<Block> &blocks, int pictureWidth)
{
    int height = 0;
    for (const Block &block : blocks)
        height += blockHeight(block.winners.size(), pictureWidth);
    return height;
}

int OvLotteryPainter::scrollOffset(int pictureHeight, qint64 elapsedMs, int contentHeight)
{
    const qint64 cycle = qint64(pictureHeight) + contentHeight;
    if (cycle <= 0)
        return 0;
    return int((pictureHeight + elapsedMs / 10) % cycle) - pictureHeight;
}

void OvLotteryPainter::drawResult(QImage &picture, const QVector<Block> &blocks, int offset)
{
    picture.fill(Qt::transparent);
    if (picture.width() <= resultMargin || picture.height() <= 40)
        return;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (painter.viewport().width() <= narrowWidth)
        painter.setWindow(0, 0, narrowWidth, picture.height() * narrowWidth / picture.width());
    const QRect window = painter.window();
    int a = offset;
    for (const Block &block : blocks) {
        const int height = blockHeight(block.winners.size(), picture.width());
        if (height <= 0)
            continue;
        drawBlock(painter, window.width(), window.height(), block, a);
        a -= height;
    }
}

void OvLotteryPainter::drawBlock(QPainter &painter, int width, int height, const Block &block, int offset)
{
    if (-offset >= height)
        return;
    painter.save();
    painter.translate(0, -offset + blockTop);
    if (-offset + blockTop < height) {
        if (titleFontSize - offset + blockTop >= 0) {
            painter.setFont(pixelFont(titleFontSize));
            painter.setPen(QColor(QStringLiteral("#F6D18F")));
            const QRect title = painter.boundingRect(QRect(0, 0, width, 100), Qt::AlignHCenter | Qt::AlignTop, block.prize);
            painter.drawText(title, Qt::AlignHCenter | Qt::AlignTop, block.prize);
            if (!block.winners.isEmpty()) {
                painter.setFont(pixelFont(countFontSize));
                painter.setPen(QColor(QStringLiteral("#FFFFFF")));
                const QString count = QCoreApplication::translate("OvLotteryMediaItem", "%1名").arg(block.winners.size());
                painter.drawText(QRect(title.right() + 30, 0, 200, title.height()), Qt::AlignLeft | Qt::AlignBottom, count);
            }
        }
        if (!block.winners.isEmpty()) {
            const int step = nameFontSize + titleFontSize - 2;
            painter.translate(0, step);
            const int gridTop = step - offset + blockTop;
            if (gridTop < height) {
                const int cols = qMin(columns(width), int(block.winners.size()));
                drawNames(painter, width, height, block.winners, cols, gridTop);
            }
        }
    }
    painter.restore();
}

void OvLotteryPainter::drawNames(QPainter &painter, int width, int height, const QStringList &names, int columns, int y)
{
    painter.setFont(pixelFont(nameFontSize));
    painter.setPen(QColor(QStringLiteral("#F5E9B5")));
    const int cell = (width - resultMargin) / columns;
    const int rows = (int(names.size()) - 1) / columns + 1;
    const int rowStep = 2 * nameFontSize - 2;
    for (int row = 0; row < rows; ++row) {
        if (y + nameFontSize > 0) {
            int x = 10;
            for (int col = 0; col < columns; ++col) {
                const int index = row * columns + col;
                if (index >= names.size())
                    break;
                drawCentred(painter, x, cell, st_LotterySetting::personName(names.at(index)));
                x += cell;
            }
        }
        y += rowStep;
        if (y >= height)
            break;
        painter.translate(0, rowStep);
    }
}

QRect OvLotteryPainter::winnerViewport(QSize picture, QSize photo, QRect *window)
{
    const int iw = picture.width();
    const int ih = picture.height();
    const int pw = photo.width();
    const int ph = photo.height();
    const int c = iw - photoMarginWidth;
    const int d = ih - photoMarginHeight;
    if (pw > 0 && ph > 0 && pw < c && ph < d) {
        QRect viewport;
        if (pw * d < ph * c) {
            const int w = pw * d / ph;
            viewport = QRect((c - w) / 2, 0, w + photoMarginWidth, ih);
        } else {
            const int h = ph * c / pw;
            viewport = QRect(0, (d - h) / 2, iw, h + photoMarginHeight);
        }
        *window = QRect(QPoint(0, 0), viewport.size());
        return viewport;
    }
    const int w0 = qMax(pw, 0) + photoMarginWidth;
    const int h0 = qMax(ph, 0) + photoMarginHeight;
    *window = QRect(0, 0, w0, h0);
    if (qint64(h0) * iw > qint64(w0) * ih) {
        const int w = w0 * ih / h0;
        return QRect((iw - w) / 2, 0, w, ih);
    }
    const int h = h0 * iw / w0;
    return QRect(0, (ih - h) / 2, iw, h);
}

void OvLotteryPainter::drawWinner(QImage &picture, const st_LotterySetting::Person *person, QSize photoSize)
{
    picture.fill(Qt::transparent);
    if (!person || picture.isNull())
        return;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QRect window;
    painter.setViewport(winnerViewport(picture.size(), photoSize, &window));
    painter.setWindow(window);
    const QRect r = window.adjusted(0, 0, 0, -36);
    const int w = r.width();
    const int h = r.height();
    painter.setPen(QPen(QColor(252, 234, 186), 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(0, h - 40, w / 3, h - 40);
    painter.drawLine(60, h - h / 2, 60, h);
    painter.drawLine(w - w / 3, 30, w, 30);
    painter.drawLine(w - 30, 0, w - 30, h / 2);
    painter.drawRect(r.adjusted(90, 60, -64, -78));
    const QRect area = window.adjusted(130, 100, -108, -148);
    const QImage &photo = person->photo;
    if (!photo.isNull() && area.width() > 0 && area.height() > 0) {
        QSize drawn;
        if (qint64(photo.width()) * area.height() < qint64(photo.height()) * area.width())
            drawn = QSize(photo.width() * area.height() / photo.height(), area.height());
        else
            drawn = QSize(area.width(), photo.height() * area.width() / photo.width());
        const QRect target(area.x() + (area.width() - drawn.width()) / 2, area.y() + (area.height() - drawn.height()) / 2,
                           drawn.width(), drawn.height());
        painter.drawImage(target, photo);
    }
    QFont font = painter.font();
    font.setPixelSize(winnerNameFontSize);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#FCF1C2")));
    painter.drawText(window, Qt::AlignHCenter | Qt::AlignBottom, person->name);
}

void OvLotteryPainter::drawIdle(QImage &picture, bool english)
{
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setWindow(0, 0, idleWidth, idleHeight);
    const QImage &artwork = idleArtwork(english);
    if (!artwork.isNull()) {
        painter.drawImage(QPoint(104, 0), artwork);
        return;
    }
    // Without the artwork: the draw's name on a banner in the artwork's place.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(176, 32, 36));
    painter.drawRoundedRect(QRect(104, 120, 752, 360), 40, 40);
    painter.setFont(pixelFont(120));
    painter.setPen(QColor(QStringLiteral("#F6D18F")));
    painter.drawText(QRect(104, 120, 752, 360), Qt::AlignCenter,
                     english ? QStringLiteral("Lucky Draw") : QCoreApplication::translate("OvLotteryMediaItem", "抽奖"));
}
