#include "namecodec/OvNameEncoder.h"

#include <QTextCodec>

OvNameEncoder::OvNameEncoder(QTextCodec *codec)
    : m_encoder(codec ? std::make_unique<QTextEncoder>(codec, QTextCodec::IgnoreHeader) : nullptr)
{
}

OvNameEncoder::~OvNameEncoder() = default;

QByteArray OvNameEncoder::encode(const QString &name)
{
    return m_encoder ? m_encoder->fromUnicode(name) : name.toUtf8();
}
