#pragma once
// Adds files from disk (videos, sounds, pictures, office documents) to a
// media group under GUIDs the issuing station chose, so every station makes
// them under the same GUIDs. A path the group's tree already plays is
// reused; the result lists what was added or found, and the library panel
// is told to show it (message 1612).
//
// Keys: 0 the group's GUID (text), 1 the paths, 2 the ids (a list of texts),
// 3 the sizes (a list of 64-bit integers), 4 the index (-1 appends; every
// path lands at the index, so the last path ends up first).
#include "commands/OvContentCommand.h"

#include <QList>
#include <QStringList>
#include <QVector>

class OvMediaItemBase;
class OvMediaGroup;

class OvMediaLibraryManager;

namespace CmdImpl::Media {

class AddFile : public OvContentCommand
{
public:
    static constexpr int typeId = 217;
    // Paths one command may carry.
    static constexpr int mostPaths = 100000;

    // One file, appended; its size is measured now (0 when unreadable).
    AddFile(const QString &groupGuid, const QString &path, const QString &id);
    // Several files at the index; `ids` holds one id per path.
    AddFile(const QString &groupGuid, const QStringList &paths, const QStringList &ids, int index);
    explicit AddFile(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }
    std::any getResult() const override { return m_result; }

    const QString &groupGuid() const { return m_groupGuid; }
    const QStringList &paths() const { return m_paths; }
    const QStringList &ids() const { return m_ids; }
    const QVector<qint64> &sizes() const { return m_sizes; }
    int index() const { return m_index; }
    const QList<OvMediaItemBase *> &result() const { return m_result; }

private:
    void writeArgs();
    // The item of the path at position i, made or found in the library;
    // null when skipped.
    OvMediaItemBase *addPath(OvMediaLibraryManager *library, OvMediaGroup *group, int i, bool *made);

    QString m_groupGuid;
    QStringList m_paths;
    QStringList m_ids;
    QVector<qint64> m_sizes;
    int m_index = -1;
    QList<OvMediaItemBase *> m_result;
};

} // namespace CmdImpl::Media
