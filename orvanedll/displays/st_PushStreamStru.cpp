#include "displays/st_PushStreamStru.h"

#include "datapack/OvDataPack.h"

#include <QStringList>
#include <QUrl>

void st_PushStreamStru::pack(OvDataPack &pack) const
{
    // Never a null text: a project read back gives an empty one, and the
    // pack must be the one that was saved.
    const auto text = [](const QString &value) { return value.isNull() ? QStringLiteral("") : value; };
    pack.setValue(QStringLiteral("address"), text(address));
    pack.setValue(QStringLiteral("monitor"), text(monitor));
    pack.setValue(QStringLiteral("resolution"), text(resolution));
    pack.setValue(QStringLiteral("fps"), fps);
    pack.setValue(QStringLiteral("videoRate"), videoRate);
    pack.setValue(QStringLiteral("enable"), enable);
}

void st_PushStreamStru::unpack(const OvDataPack &pack)
{
    address = pack.value(QStringLiteral("address")).toString();
    monitor = pack.value(QStringLiteral("monitor")).toString();
    resolution = pack.value(QStringLiteral("resolution")).toString();
    fps = pack.value(QStringLiteral("fps")).toInt();
    videoRate = pack.value(QStringLiteral("videoRate")).toInt();
    // A loaded project gives every value back as text, which reads the same.
    enable = pack.value(QStringLiteral("enable")).toBool();
}

int st_PushStreamStru::allowedVideoRate(int rate)
{
    for (int allowed : {256, 512, 1024, 2048, 3072, 4096, 6144})
        if (rate == allowed)
            return rate;
    return 256;
}

bool st_PushStreamStru::pictureSize(int *width, int *height) const
{
    const QStringList parts = resolution.split(QLatin1Char('*'));
    if (parts.size() != 2)
        return false;
    bool wide = false, high = false;
    const int w = parts.at(0).trimmed().toInt(&wide);
    const int h = parts.at(1).trimmed().toInt(&high);
    const auto fits = [](int side) { return side >= smallestSide && side <= largestSide; };
    if (!wide || !high || !fits(w) || !fits(h))
        return false;
    *width = w;
    *height = h;
    return true;
}

QString st_PushStreamStru::addressProblem(const QString &address)
{
    if (address.trimmed().isEmpty())
        return QStringLiteral("no address");
    if (address != address.trimmed())
        return QStringLiteral("spaces around the address");
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return QStringLiteral("not an address");
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("rtmp") && scheme != QLatin1String("rtmps"))
        return QStringLiteral("not an rtmp:// or rtmps:// address");
    if (url.host().isEmpty())
        return QStringLiteral("no server in the address");
    return {};
}
