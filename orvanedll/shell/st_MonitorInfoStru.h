#pragma once
// The description of one display output or logical screen, and its pack form.
//
// Reading a pack: every key that is present is read as written; a key that is
// missing reads as the value of a new record (so an old pack without "w2"
// is not a W2 output, and one without the send keys gets 1280 x 720 at 25),
// except "guid" and "virtualID", which get new GUID texts so that every
// output keeps an identity. Writing: every field of the table below is
// written, the NDI and Spout "on" flags included; the lock flag is a state
// of the editor and stays in memory.
#include "interfaces/PlayerTypes.h"
#include "datapack/OvDataPack.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

struct st_MonitorSendConfig
{
    bool on = false;
    int width = 1280;
    int height = 720;
    int fps = 25;

    bool operator==(const st_MonitorSendConfig &other) const
    {
        return on == other.on && width == other.width && height == other.height && fps == other.fps;
    }
};

struct st_MonitorInfoStru
{
    QString guid;
    QString virtualID;
    float width = 1920;
    float height = 1080;
    float angle = 0;
    bool bNameHidden = false;
    bool locked = false;
    bool bClosed = false;
    int transform = 2;
    int iBindPort = -1;
    int iW2Output = -1;          // W2 processor output index; -1: not a W2 output
    int splicing = 0;            // index into splicingTable()
    PointRect posInSrceenMangeDlg{};
    PointRect position{};
    QRect sysrect;
    QRect outputrect;
    bool bPartOutput = false;
    QString name;
    QString edid;
    QString address;
    QString userName;
    QString deformation;
    QString merge;
    QString spcialShaped;
    QString scalable;
    int darkCompensate = 0;
    st_MonitorSendConfig ndiConfig;
    st_MonitorSendConfig spoutConfig;
    QByteArray netdata;          // the owning station's node record (stored as Base64 text)

    st_MonitorInfoStru() = default;
    st_MonitorInfoStru(const st_MonitorInfoStru &) = default;
    // Moves too: the virtual destructor would otherwise make every move a copy.
    st_MonitorInfoStru(st_MonitorInfoStru &&) = default;
    st_MonitorInfoStru &operator=(const st_MonitorInfoStru &) = default;
    st_MonitorInfoStru &operator=(st_MonitorInfoStru &&) = default;
    virtual ~st_MonitorInfoStru() = default;
    virtual void toPack(OvDataPack pack) const;
    virtual void fromPack(OvDataPack pack);
    // The record as fromPack reads it back from what toPack writes, made
    // without writing and reading the texts: corners rounded as their text
    // holds them, an unknown splicing as 0, and the editor's lock off.
    virtual std::unique_ptr<st_MonitorInfoStru> packedCopy() const;
    // Asks for the storage of the record's texts ahead of a copy or an
    // assignment that will read them (see OvPrefetch): a walk over
    // thousands of records finds them cached.
    void askForTexts() const;

    bool isW2Output() const { return iW2Output >= 0; }

    // "1x1", "1x2", "1x3", "1x4", "2x1", "2x2", "3x1", "4x1".
    static const QStringList &splicingTable();
    static QString splicingText(int index);   // empty for an index outside
    static int splicingIndex(const QString &text);   // 0 for an unknown text
};

struct st_W6MonitorInfoStru : st_MonitorInfoStru
{
    int cardType = 0;
    int cardID = 0;
    int portID = 0;

    void toPack(OvDataPack pack) const override;
    void fromPack(OvDataPack pack) override;
    std::unique_ptr<st_MonitorInfoStru> packedCopy() const override;
};

// "x,y,..." of the eight corner values, each rounded (halves to even).
QString pointRectToText(const PointRect &rect);
// The same with each value printed with up to six significant digits.
QString pointRectToTextExact(const PointRect &rect);
// Eight values or more: the first eight; fewer: all 0.
PointRect pointRectFromText(const QString &text);
// "left,top,width,height".
QString rectToText(const QRect &rect);
// Four values or more: x, y, width, height; fewer, or a right or bottom edge
// outside the int range: the null rectangle.
QRect rectFromText(const QString &text);
