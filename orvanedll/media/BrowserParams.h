#pragma once
// The web page item's parameters: what the web page runner renders and how
// its window stands. Exchanged with the runner on its command line (Base64
// text) and in messages (data stream), and saved in the item's pack.
#include <QMetaType>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QDataStream;

struct BrowserParams
{
    static const char *defaultAddress;
    // A record read from outside holds at most this many addresses, each no
    // longer than maxAddressLength; anything beyond makes the read fail.
    static constexpr int maxAddresses = 256;
    static constexpr int maxAddressLength = 8192;

    QSize pageSize{1920, 1080};
    QRect viewRect{0, 0, 960, 570};
    bool maximized = false;
    QStringList addresses{QString::fromLatin1(defaultAddress)};
    QString currentAddress = QString::fromLatin1(defaultAddress);
    QString memoryKey = QStringLiteral("default");
    bool hidden = true;
    bool secondEngine = false;

    // Memory key, hidden and second engine take no part.
    bool operator==(const BrowserParams &other) const;
    bool operator!=(const BrowserParams &other) const { return !(*this == other); }

    // Copies what the user sets (addresses, window, page size, engine) and
    // keeps the window hidden; the memory key stays.
    void takeSettingsFrom(const BrowserParams &other);

    QByteArray toBytes() const;
    QString toBase64Text() const;
    // A record read over an empty one (every field zero or empty); fields
    // past the end of the data stay so. False when the data is damaged or
    // too large; `params` is then left as it was.
    static bool fromBytes(const QByteArray &bytes, BrowserParams *params);
    static BrowserParams fromBase64Text(const QString &text);
    static BrowserParams empty();
};

QDataStream &operator<<(QDataStream &stream, const BrowserParams &params);
// Reads over `params`; sets the stream's status on damaged or oversized data.
QDataStream &operator>>(QDataStream &stream, BrowserParams &params);

Q_DECLARE_METATYPE(BrowserParams)
