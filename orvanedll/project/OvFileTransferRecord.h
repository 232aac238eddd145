#pragma once
// One file (or folder sent as one job) on its way to one station, as the
// file transfer page shows it: its path as the transfer channel named it,
// the media library's picture of it, and how far it has come. Held by the
// page's tables and by its row's progress widget.
#include <QPixmap>
#include <QString>

#include <memory>

class OvFileTransferProgressItem;
class QTreeWidgetItem;

struct OvFileTransferRecord
{
    // The state of a file or of a station's row.
    enum State { Moving = 0, Done = 1, Failed = 2, NoSpace = 3, Disconnected = 4, CannotCreate = 5, TimedOut = 6 };

    QString path;
    QPixmap thumbnail;
    QString progressText;
    quint64 progress = 0;
    quint64 speed = 0;
    QTreeWidgetItem *treeItem = nullptr;
    OvFileTransferProgressItem *widget = nullptr;
    bool failed = false;
    qint32 state = Moving;
};

using OvFileTransferRecordPtr = std::shared_ptr<OvFileTransferRecord>;
