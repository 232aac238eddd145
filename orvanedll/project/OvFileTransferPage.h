#pragma once
// The body of the update dialog: how files travel from this station to the
// others. One row per target station with the state of its transfers (the
// speed while files move, the outcome once its queue is empty), under it
// one painted row per file. It only shows; it learns everything from the
// bus: the transfer channel's 2524 (files queued), 2526 (a job ended), 2527
// (a station's queue is empty) and 2528 (progress), and it is cleared by
// 1159 (a project closes) and 2529 (a synchronisation starts).
// Main thread only.
#include "project/OvFileTransferRecord.h"

#include "dialogs/OvDialogContentBase.h"

#include <QMap>
#include <QStringList>

#include <map>

class OvFileTransferTopLevelItem;
class QTreeWidget;
class QTreeWidgetItem;

class OvFileTransferPage : public OvDialogContentBase
{
    Q_OBJECT
public:
    enum Message { ProjectClosing = 1159, FilesQueued = 2524, JobEnded = 2526, QueueEmpty = 2527, Progress = 2528,
                   TransfersStart = 2529 };

    explicit OvFileTransferPage(QWidget *parent = nullptr);
    ~OvFileTransferPage() override;

    void updateProgressValue(const QString &peer, const QString &path, quint64 progress, quint64 speed);
    QTreeWidgetItem *addChildItem(const OvFileTransferRecordPtr &record, QTreeWidgetItem *target);

    // What the page shows, for the dialogs that host it and for tests.
    bool isComplete() const { return m_complete; }
    QStringList stations() const { return m_records.keys(); }
    QList<OvFileTransferRecordPtr> records(const QString &peer) const { return m_records.value(peer); }
    OvFileTransferTopLevelItem *targetWidget(const QString &peer) const;
    QTreeWidget *tree() const { return m_tree; }

    void getFixedSize(int &width, int &height) override;

Q_SIGNALS:
    void transferCompleteSignal();

protected:
    void customEvent(QEvent *event) override;

private:
    void clear();
    void filesQueued(const QString &peer, const QStringList &paths);
    void fileEnded(const QString &peer, const QString &path, bool well, int code);
    void queueEmpty(const QString &peer);
    void setFileState(const QString &peer, const QString &path, int state);
    void setTargetState(const QString &peer, int state, const QString &text);
    QTreeWidgetItem *targetRow(const QString &peer) const;
    QTreeWidgetItem *addTargetRow(const QString &peer);
    OvFileTransferRecordPtr recordOf(const QString &peer, const QString &path) const;

    QTreeWidget *m_tree;
    QMap<QString, QList<OvFileTransferRecordPtr>> m_records;
    QMap<QString, std::map<OvFileTransferRecordPtr, qint32>> m_states;
    bool m_complete = false;
};
