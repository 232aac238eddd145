#pragma once
// One card of the W6 processor: its type (0 input card, 1 output card), its
// number and its port records (input or output records by type; four on a
// whole card). Its project form is a pack with "iCardType" and "iCardID"
// and one child pack per port holding the port's keys.
#include "w6/st_W6Port.h"

#include "datapack/OvDataPack.h"

#include <QList>

#include <memory>

struct st_W6CardInfoStru
{
    int iCardType = 0;
    int iCardID = 0;
    QList<std::shared_ptr<st_W6Port>> ports;

    // Writes "iCardType", "iCardID", then a "port" child per port.
    void toPack(OvDataPack &pack) const;
    // Reads the type and number, then every child as a port of that type;
    // a card of another type keeps no ports. Keys a pack lacks read as 0,
    // false or empty text, not as a new record's defaults.
    void fromPack(const OvDataPack &pack);

    // A new port record of a card type's kind (input for 0, output else).
    static std::shared_ptr<st_W6Port> newPort(int cardType);
    // A card with `count` new ports numbered from 0, each of the card.
    static std::shared_ptr<st_W6CardInfoStru> withPorts(int cardType, int cardId, int count = 4);

    static OvDataPack portPack(const st_W6Port &port);
    static void readPort(st_W6Port &port, const OvDataPack &pack);
};
