#pragma once
// A chosen folder tree imported under a group of the media library as media
// groups and media items: a folder's group first, then each sub-folder's
// tree in natural order, then the folder's own files. The walk stays inside
// the chosen folder (no link leads out of it) and stops at a depth and a
// file count, saying which it reached.
//
// It goes a step at a time, each step one command (a folder's group, or the
// files of one folder), so that the window's event loop can turn between
// them: a folder of many folders would otherwise hold the window for its
// whole filtering, adding and the media pages laid out again. What a step
// reads of the disk may be read on another thread before the step is
// applied. A step whose group went meanwhile (deleted, its project closed)
// does nothing, and the folders below it are not walked. The commands are
// those an import always ran, in the same order, so each is undone as
// before. Main thread only, but for read().
#include "command/OvCommandTypes.h"

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <any>
#include <functional>
#include <vector>

class OvMediaItemBase;

class OvFolderImport
{
public:
    // Runs a built command: true when it ran, with what it answered.
    using Runner = std::function<bool(const OvCMD::CommandPtr &command, std::any *result)>;

    OvFolderImport(Runner runner, int depthLimit, int fileLimit);

    // Orders paths as the platform's file lists order names: letters
    // without regard to case, runs of digits by their value.
    static bool naturalOrder(const QFileInfo &first, const QFileInfo &second);

    // The walk of the folder (or of the one chosen file) into the group;
    // false, with why, when either is not there.
    bool start(const QString &folder, const QString &groupGuid, QString *why);

    struct Step
    {
        enum Kind { Entry, Files } kind = Entry;
        QString path;
        // The group the entry goes into, or the folder's own group of its files.
        QString groupGuid;
        int depth = 0;
    };
    // What a step reads of the disk: the entry's kind, the sub-folders of
    // a folder and the media files of one, inside the chosen folder and in
    // natural order. Read on any thread, so that the window does not wait
    // for the disk.
    struct Listing
    {
        Step step;
        bool inside = false;
        bool isDir = false;
        bool isFile = false;
        QString name;
        QStringList paths;
    };

    bool isDone() const { return m_steps.empty(); }
    // The next step, taken off the walk.
    Step takeStep();
    Listing read(const Step &step) const;
    // The step's command, once its listing is read (main thread).
    void apply(const Listing &listing);
    // Reads and applies the next step here; false once none is left.
    bool step();

    bool depthReached() const { return m_depthReached; }
    bool countReached() const { return m_countReached; }
    // What the import's commands made or found, in their order, of the items
    // that are still there.
    QList<OvMediaItemBase *> items() const;

private:
    void enter(const Listing &listing);
    void addFiles(const Listing &listing);
    void keepItems(const std::any &result);

    Runner m_runner;
    int m_depthLimit;
    int m_fileLimit;
    QString m_canonicalRoot;
    int m_groupType = 0;
    int m_files = 0;
    bool m_depthReached = false;
    bool m_countReached = false;
    // The steps still to go, the next one last.
    std::vector<Step> m_steps;
    QStringList m_itemIds;
};
