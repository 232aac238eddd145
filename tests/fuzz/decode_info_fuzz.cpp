// Fuzz target: a station's answer to the adapter request as the display
// settings page of another station reads it: a stream variant holding the
// adapter facts, with another value after it as in a reply pack. A read
// names adapters only within its count; written again before another value,
// it reads back the same and the value after it is still whole.
#include "OvFuzzQt.h"

#include "datapack/OvVariantStreamReader.h"
#include "stage/DecodeInfo.h"

#include <QCoreApplication>
#include <QDataStream>

#include <cstddef>
#include <cstdint>

namespace {

const QString trailer = QStringLiteral("after the adapters");

bool readReply(const QByteArray &bytes, DecodeInfo &info, QVariant *next = nullptr)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    OvVariantStreamReader reader(in);
    QVariant value;
    if (!reader.readVariant(value) || value.userType() != qMetaTypeId<DecodeInfo>())
        return false;
    info = value.value<DecodeInfo>();
    return !next || reader.readVariant(*next);
}

QByteArray written(const DecodeInfo &info)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << QVariant::fromValue(info) << QVariant(trailer);
    return bytes;
}

bool same(const DecodeInfo &one, const DecodeInfo &other)
{
    return one.antiAliasMax == other.antiAliasMax && one.antiAliasLevel == other.antiAliasLevel
        && one.adapterCount == other.adapterCount && one.adapterIndex == other.adapterIndex
        && one.maxTextureWidth == other.maxTextureWidth && one.maxTextureHeight == other.maxTextureHeight
        && one.adapterNames == other.adapterNames;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    DecodeInfo::registerMetaType();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    DecodeInfo info;
    if (!readReply(bytes, info))
        return 0;
    for (auto name = info.adapterNames.cbegin(); name != info.adapterNames.cend(); ++name)
        OvFuzz::require(name.key() >= 0 && name.key() < info.adapterCount && !name->isEmpty());
    DecodeInfo again;
    QVariant next;
    OvFuzz::require(readReply(written(info), again, &next));
    OvFuzz::require(same(again, info));
    OvFuzz::require(next == QVariant(trailer));
    return 0;
}
