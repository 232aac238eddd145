#pragma once
// The pictures of a prize draw: the winner picture (the participant's photo
// in a frame with the name below it), the idle picture, and the result
// pictures, which stack one block per prize (the prize's name, its number of
// winners and the winners' names in a grid) and may scroll through them.
#include "media/st_LotterySetting.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

class QPainter;

class OvLotteryPainter
{
public:
    static constexpr int titleFontSize = 80;
    static constexpr int countFontSize = 44;
    static constexpr int nameFontSize = 68;
    static constexpr int winnerNameFontSize = 48;

    // One prize's part of a result picture.
    struct Block
    {
        QString prize;
        QStringList winners;
    };

    // The columns of the names grid of a picture of that width.
    static int columns(int width);
    // The height of a prize's block on a picture of that width; 0 without
    // winners.
    static int blockHeight(int winners, int pictureWidth);
    static int blocksHeight(const QVector<Block> &blocks, int pictureWidth);
    // Where a scrolling picture of height `pictureHeight` is after
    // `elapsedMs`, for content `contentHeight` high: from the top, up at 100
    // pixels a second, and in again from the bottom once it has left.
    static int scrollOffset(int pictureHeight, qint64 elapsedMs, int contentHeight);

    // The result picture: the blocks stacked from `offset` on (a block lies
    // at y = -offset). Pictures too small to hold a name stay transparent.
    static void drawResult(QImage &picture, const QVector<Block> &blocks, int offset);
    // The winner picture of a participant; null shows transparent black.
    static void drawWinner(QImage &picture, const st_LotterySetting::Person *person, QSize photoSize);
    // The idle picture.
    static void drawIdle(QImage &picture, bool english);

private:
    static void drawBlock(QPainter &painter, int width, int height, const Block &block, int offset);
    static void drawNames(QPainter &painter, int width, int height, const QStringList &names, int columns, int y);
    static QRect winnerViewport(QSize picture, QSize photo, QRect *window);
};
