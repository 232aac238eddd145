#pragma once
// Encodes names for devices that show them in one 8-bit code page. The
// codec is named (Qt's codec names: "GBK", "Big5", "Shift_JIS", "UTF-8");
// an empty or unknown name means GBK, the page Chinese consoles read.
// Linux's own local page is UTF-8, so the local page is never used.
#include <QByteArray>
#include <QString>

class QTextCodec;

class OvNameCodec
{
public:
    static QString defaultCodecName() { return QStringLiteral("GBK"); }
    static QTextCodec *codec(const QString &codecName);
    // Characters the codec cannot show become "?".
    static QByteArray encode(const QString &name, const QString &codecName);
    // With a codec looked up once, for many names.
    static QByteArray encode(const QString &name, QTextCodec *codec);
    static QString decode(const QByteArray &bytes, const QString &codecName);
};
