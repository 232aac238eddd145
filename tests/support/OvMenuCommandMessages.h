#pragma once
// Keeps the ids of the menu commands that went out on the bus (message 1006:
// the ids nobody entered in the menu-command table), in order. A test that
// listens here leaves the process-wide table as it found it; a handler
// entered in the table would stay for the process and take the ids from
// every later test.
// Header-only, so only suites that link the message bus pull it in.
#include "menus/OvMenuCommandTable.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QList>
#include <QObject>

class OvMenuCommandMessages : public QObject
{
public:
    OvMenuCommandMessages() { OvMsgEngine::instance()->subscribe(this, OvMenuCommands::kMenuCommandMessage); }
    ~OvMenuCommandMessages() override { OvMsgEngine::instance()->removeReceiver(this); }

    QList<int> ids;

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (const int *id = any ? any->valueAs<int>() : nullptr)
            ids.append(*id);
    }
};
