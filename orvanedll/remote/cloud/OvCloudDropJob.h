#pragma once
// Carries out one DropFile of the platform without ever waiting inside a
// nested event loop: the entries go one after the other, in order, each
// moving on when what it waits for has happened or its timer has run out.
//
// For each entry ("orvane_signal" entries are skipped, without a reply
// entry): the path ("media_unc" of the entry for "orvane_field", else of
// "data") must pass the media allow-list, or the entry is refused (reply
// entry "state" 0 and "msg"); the media item of that path is found, or added
// to the video library through the facade, waiting up to 5 s for it to
// appear (message 1601) and read its file (its init state); the files of all entries that are new go to the
// library in one add when the job starts, and the entries begin once the library has handed them to its
// readers. Then the real-output stage's current program is
// looked up again by GUID: the topmost unlocked picture file at the entry's
// rectangle is replaced by the media (1106), or with none there a new file
// is added on the current layer (501). Once that command is over and the
// new file exists (waited for up to 5 s more) it takes the entry's play
// settings (516, selector 6) and plays (511). When every entry is done the finish function gets the reply
// entries as compact JSON objects joined by commas (each made while the
// media were read, again if it failed later), and the job deletes itself.
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <functional>

class OvMediaItemBase;

class OvCloudDropJob : public QObject
{
    Q_OBJECT
public:
    // The reply entries, compact and comma-separated.
    using Finish = std::function<void(const QByteArray &renderedEntries)>;
    static inline int mediaWaitMs = 5000;
    static inline int fileWaitMs = 5000;
    static constexpr int pollMs = 20;
    static constexpr int videoGroupType = 1;
    static constexpr qint64 playSettingsSelector = 6;

    OvCloudDropJob(const QJsonObject &data, const QStringList &mediaRoots, Finish finish, QObject *parent = nullptr);
    ~OvCloudDropJob() override;
    void start();

protected:
    void customEvent(QEvent *event) override;

private:
    enum Step { Idle, WaitingForMedia, WaitingForCommand, WaitingForFile, Done };
    // What the allow-list said of one entry's file, asked once per entry,
    // and the reply entry it gets unless it fails later, with its text.
    struct Verdict
    {
        QString refusal;
        QString canonical;
        QJsonObject reply;
        QByteArray rendered;
    };
    void judgeEntries();
    // The files of every entry that the library lacks, added in one go;
    // false when there were none.
    bool addNewMediaAtOnce();
    void prepareReplies();
    void nextEntry();
    void beginEntry(const QJsonObject &entry);
    void waitForMedia();
    void mediaWaitOver();
    void place();
    void placed();
    void waitTick();
    void startFile();
    // The entry's reply says it failed: "state" 0 and why.
    void failEntry(const QString &why);
    void endEntry();
    void finishAll();
    OvMediaItemBase *media() const;
    // The item is there and has read its file (or given up on it).
    bool mediaReady() const;
    void watchReading();
    // Places the media once it is ready, else watches it read its file.
    void checkMedia();

    QJsonArray items;
    QString dataPath;
    QStringList roots;
    QVector<Verdict> verdicts;  // by entry index; skipped entries have none
    Finish finish;
    int index = -1;
    Step step = Idle;
    QJsonObject current;
    QJsonObject entryReply;
    QByteArray entryRendered;
    QString mediaId;
    QString newFileGuid;
    QByteArray renderedReplies;
    QHash<QString, QString> plannedIds;  // canonical path -> the id of its add
    QPointer<OvMediaItemBase> watched;
    QTimer deadline;
    QTimer poll;
};
