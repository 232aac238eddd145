#pragma once
// One output port of the W6 video processor, shown as a screen: its record is
// an st_W6MonitorInfoStru (card type, card id and port id besides).
#include "displays/OvScreenItem.h"

#include <memory>

struct st_W6MonitorInfoStru;

class W6MonitorItem : public OvScreenItem
{
    Q_OBJECT
public:
    // The record starts as a new W6 record (no GUID, transform 2); the output
    // manager fills it afterwards.
    explicit W6MonitorItem(const QString &guid, QObject *parent = nullptr);
    ~W6MonitorItem() override;

    virtual void bindW6Output(int cardId, int portId);
    std::shared_ptr<st_W6MonitorInfoStru> getW6MonitorInfoPtr() const { return w6Info; }

private:
    std::shared_ptr<st_W6MonitorInfoStru> w6Info;
};
