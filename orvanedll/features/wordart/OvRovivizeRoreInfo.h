#pragma once
// The settings of one animated word-art picture: text, font and alignment,
// glyph fill, outline and shadow, picture size and background, and how the
// picture changes (line switches with a named transition, or a ticker).
// Exchanged by value between the engine, its setter form and the media item,
// and stored as a data stream in the order the writer below keeps.
#include <QBrush>
#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QSize>
#include <QString>

namespace RovivizeRore {

struct OvRovivizeRoreInfo
{
    // Bounds a stored record must keep to be read at all.
    static constexpr int maxSide = 7680;
    static constexpr int maxTextLength = 4096;
    static constexpr int maxDurationMs = 600000;
    static constexpr int maxScroll = 8192;
    static constexpr int maxTextureSide = 4096;
    static constexpr int streamVersion = QDataStream::Qt_5_12;

    OvRovivizeRoreInfo();

    QFont font;
    bool underline = false;
    int alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    QColor backgroundColor = Qt::transparent;
    QBrush fillBrush = QBrush(Qt::white, Qt::SolidPattern);
    QImage textureImage;
    bool outlineEnabled = false;
    QPen outlinePen;
    bool shadowEnabled = false;
    double shadowOffsetX = 8.0;
    double shadowOffsetY = 8.0;
    double shadowBlur = 20.0;
    QColor shadowColor = Qt::white;
    int transitionIndex = -1;
    int transitionDuration = 2000;
    int stayDuration = 5000;
    QSize displaySize = QSize(1920, 300);
    QString text;
    bool horizontalScroll = false;
    QImage scrollStrip; // run time only: never streamed
    int scrollOffset = 0;
    int scrollSpeed = 5;
    int scrollGap = 50;

    // Every streamed field equal (the ticker strip is not compared).
    bool operator==(const OvRovivizeRoreInfo &other) const;
    bool operator!=(const OvRovivizeRoreInfo &other) const { return !(*this == other); }
    // Within the bounds the engine and the setter rely on.
    bool isSane() const;
    // The picture scaled down, its proportions kept, to at most
    // maxTextureSide a side; a smaller one as it is.
    static QImage boundedTexture(const QImage &picture);
    // The texture picture and a texture brush's picture bounded so: a
    // picture of any size enters a record, which then stores and reads back.
    void boundTextures();
};

// The stream form: no header, the brush written twice (stored settings hold
// both copies; the second is the one read), always at streamVersion.
void writeWordArtStyle(QDataStream &stream, const OvRovivizeRoreInfo &info);
// Reads into `info`. A short stream, or a record outside the bounds, sets
// the stream's status to an error, says why in `why` and leaves `info` as it
// was. Colours, pictures, brushes and pens are checked before Qt reads them.
void readWordArtStyle(QDataStream &stream, OvRovivizeRoreInfo &info, QString *why = nullptr);

QDataStream &operator<<(QDataStream &stream, const OvRovivizeRoreInfo &info);
QDataStream &operator>>(QDataStream &stream, OvRovivizeRoreInfo &info);

} // namespace RovivizeRore
