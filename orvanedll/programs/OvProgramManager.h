#pragma once
// The programs alive on this station, and what concerns all of them at once:
// switching every placed file of a media item to another media item when the
// item's file is replaced.
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>

class OvProgramFileItem;
class OvProgramItem;
class OvProgramLayerItem;

class OvProgramManager
{
public:
    static OvProgramManager *instance();

    // Programs register themselves for their lifetime.
    void addProgram(OvProgramItem *program);
    void removeProgram(OvProgramItem *program);
    QList<OvProgramItem *> programs() const;

    // The media item a replacement switches the placed files to.
    struct MediaSwitch
    {
        QString oldId;
        QString newId;
        QString newName;
        int width = 0;
        int height = 0;
    };
    // Every file of every program that shows the old media is replaced, in
    // its place in its layer, by a file item of the new media with the same
    // settings; the new file item takes the id the map holds for the old
    // one (a new GUID when the map has none). A switch effect is not built:
    // the files change at once, and a file that was playing is followed by
    // a playing one. Returns how many files were switched.
    int replaceMedia(const MediaSwitch &change, const QMap<QString, QString> &fileIds, bool switchEffect);

    // Before a seek: every program of the pre-edit stage (W6 programs aside)
    // gives its files that share a core with another program cores of their
    // own, so that the seek moves only the program it is meant for. Every
    // station runs it in step under one sync point named after it. Returns
    // how many programs were handed to the core replacer.
    int preeditReplaceAllFileCore();

private:
    OvProgramManager() = default;
    bool switchFile(OvProgramLayerItem *layer, OvProgramFileItem *file, const MediaSwitch &change,
                    const QString &newFileId);
    // Whether the file plays: its own state, else its core's report.
    static bool isPlaying(const OvProgramFileItem *file);

    mutable QMutex m_lock;
    QList<OvProgramItem *> m_programs;
};
