#include "w6/st_W6CardInfoStru.h"

#include "w6/st_W6InputPortInfo.h"
#include "w6/st_W6OutputPortInfo.h"

void st_W6CardInfoStru::toPack(OvDataPack &pack) const
{
    pack.setValue(QStringLiteral("iCardType"), iCardType);
    pack.setValue(QStringLiteral("iCardID"), iCardID);
    for (const std::shared_ptr<st_W6Port> &port : ports)
        if (port)
            pack.appendChild(portPack(*port));
}

void st_W6CardInfoStru::fromPack(const OvDataPack &pack)
{
    iCardType = pack.value(QStringLiteral("iCardType")).toInt();
    iCardID = pack.value(QStringLiteral("iCardID")).toInt();
    ports.clear();
    if (iCardType != 0 && iCardType != 1)
        return;
    for (const OvDataPack &child : pack.children()) {
        std::shared_ptr<st_W6Port> port;
        if (iCardType == 0)
            port = std::make_shared<st_W6InputPortInfo>();
        else
            port = std::make_shared<st_W6OutputPortInfo>();
        readPort(*port, child);
        ports.append(port);
    }
}

OvDataPack st_W6CardInfoStru::portPack(const st_W6Port &port)
{
    OvDataPack pack;
    pack.setName(QStringLiteral("port"));
    for (const auto &field : port.fields())
        pack.setValue(field.first, field.second);
    return pack;
}

// An empty text converts to 0, false and "" alike, so a missing key reads
// as the stored form's zero whatever the field's type.
void st_W6CardInfoStru::readPort(st_W6Port &port, const OvDataPack &pack)
{
    port.readFields([&pack](const QString &key) {
        return pack.contains(key) ? pack.value(key) : QVariant(QString());
    });
}
