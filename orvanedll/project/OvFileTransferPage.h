#pragma once
// The body of the update dialog of a project synchronisation: one row per
// station with the files sent to it and whether they are still on their way.
// It follows the transfers through the station network (what is still to be
// written to each station) and says once when all of them are through.
// Main thread only.
#include "dialogs/OvDialogContentBase.h"

#include <QMap>
#include <QStringList>

class QLabel;
class QTableWidget;
class QTimer;

class OvFileTransferPage : public OvDialogContentBase
{
    Q_OBJECT
public:
    static inline int pollMs = 200;

    explicit OvFileTransferPage(QWidget *parent = nullptr);

    // The files just handed to the station network for that station.
    void addTransfer(const QString &station, const QStringList &paths);
    bool hasTransfers() const { return !m_files.isEmpty(); }
    bool isComplete() const { return m_complete; }
    QStringList stations() const { return m_files.keys(); }

    void getFixedSize(int &width, int &height) override;

Q_SIGNALS:
    void transferComplete();

private:
    void refresh();
    int rowOf(const QString &station);

    QTableWidget *m_table;
    QLabel *m_summary;
    QTimer *m_poll;
    QMap<QString, int> m_files;
    bool m_complete = false;
};
