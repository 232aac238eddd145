#pragma once
// One node of a central-control module's command tree: the root, a group
// under it, a button under a group, or a command under a button. A node
// owns its children and knows its parent weakly, so dropping the root
// frees the tree. (The same record is called a command-tree node with a
// `kind` field elsewhere; `itemKind` is its name here.)
#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

namespace CentralControl {

struct st_CommonCmdLet;
using CmdLetPtr = QSharedPointer<st_CommonCmdLet>;

struct st_CommonCmdLet
{
    enum ItemKind { Container = 0, Command = 1 };
    enum ConnectionType { Com = 0, Udp = 1, Tcp = 2 };
    // 2 is an old kind that is dropped when read; 3 only carries a delay.
    enum SendType { Hex = 0, Text = 1, DroppedType = 2, DelayEntry = 3 };

    QString name;
    int itemKind = Command;
    QString commandText;
    QString address;
    int port = 56000;
    QString com = QStringLiteral("COM1");
    int baudRate = 115200;
    // Kept and handed on with the module; the program never waits on it.
    int delayTime = 0;
    int comDataBits = 8;
    int comStopBit = 1;
    int comParity = 0;
    int connectionType = Udp;
    int commandSendType = Hex;
    QString guid;
    QWeakPointer<st_CommonCmdLet> parent;
    QList<CmdLetPtr> children;
};

} // namespace CentralControl

Q_DECLARE_METATYPE(CentralControl::CmdLetPtr)
