#pragma once
// Encodes many names in one codec: the codec's converter stays open from
// one name to the next (opening it per name cost more than the rest of a
// name list's frame). Without the codec, names come out as UTF-8.
#include <QByteArray>
#include <QString>

#include <memory>

class QTextCodec;
class QTextEncoder;

class OvNameEncoder
{
public:
    explicit OvNameEncoder(QTextCodec *codec);
    ~OvNameEncoder();
    QByteArray encode(const QString &name);

private:
    std::unique_ptr<QTextEncoder> m_encoder;
};
