#include "namecodec/OvNameCodec.h"

#include <QTextCodec>

QTextCodec *OvNameCodec::codec(const QString &codecName)
{
    QTextCodec *chosen = codecName.isEmpty() ? nullptr : QTextCodec::codecForName(codecName.toLatin1());
    return chosen ? chosen : QTextCodec::codecForName(defaultCodecName().toLatin1());
}

QByteArray OvNameCodec::encode(const QString &name, const QString &codecName)
{
    return encode(name, codec(codecName));
}

QByteArray OvNameCodec::encode(const QString &name, QTextCodec *chosen)
{
    return chosen ? chosen->fromUnicode(name) : name.toUtf8();
}

QString OvNameCodec::decode(const QByteArray &bytes, const QString &codecName)
{
    QTextCodec *chosen = codec(codecName);
    return chosen ? chosen->toUnicode(bytes) : QString::fromUtf8(bytes);
}
