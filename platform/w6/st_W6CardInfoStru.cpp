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
        const std::shared_ptr<st_W6Port> port = newPort(iCardType);
        readPort(*port, child);
        ports.append(port);
    }
}

std::shared_ptr<st_W6Port> st_W6CardInfoStru::newPort(int cardType)
{
    if (cardType == 0)
        return std::make_shared<st_W6InputPortInfo>();
    return std::make_shared<st_W6OutputPortInfo>();
}

std::shared_ptr<st_W6CardInfoStru> st_W6CardInfoStru::withPorts(int cardType, int cardId, int count)
{
    auto card = std::make_shared<st_W6CardInfoStru>();
    card->iCardType = cardType;
    card->iCardID = cardId;
    for (int p = 0; p < count; ++p) {
        const std::shared_ptr<st_W6Port> port = newPort(cardType);
        port->iCard = cardId;
        port->iPort = p;
        card->ports.append(port);
    }
    return card;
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
