#pragma once
// The setting of one prize draw: its title (the item's display name follows
// it), the folder of the participants' pictures, the participants keyed by
// picture file name in the order they were listed, and the prizes with
// their places.
//
// The setting travels as a data stream (title, folder, the file names, the
// prizes); the photos never do: a reader reads them from the folder again.
// Streams are read bounded: a count out of range or a cut stream marks the
// stream corrupt and leaves the containers it could not read whole empty.
#include "media/OvOrderMap.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

class QDataStream;

struct st_LotterySetting
{
    struct Person
    {
        QString fileName;
        QImage photo;
        QString name;
    };
    struct Prize
    {
        QString name;
        int total = 0;
        // Places already won; only a copy handed out by the item fills it.
        int drawn = 0;
        bool operator==(const Prize &other) const
        {
            return name == other.name && total == other.total && drawn == other.drawn;
        }
    };

    // Participants and prizes one draw may hold, and the side a kept photo
    // may have at most.
    static constexpr int mostEntries = 100000;
    static constexpr int photoSide = 1024;
    static constexpr qint64 mostPhotoBytes = 64 * 1024 * 1024;
    // The streams of the draw are written in one fixed layout version, so
    // that a stored project reads the same with any later Qt.
    static constexpr int streamVersion = 18;

    QString name;
    QString folder;
    OvOrderMap<QString, Person> persons;
    QVector<Prize> prizes;

    // The setting of a new draw: the install folder's "LotteryPersons" and
    // three prizes of 1, 3 and 5 places.
    static st_LotterySetting defaults();
    // The picture files of a folder that can be participants.
    static QStringList pictureFiles(const QString &folder);
    // Rebuilds the participants from picture file names in the folder; a
    // name that holds a path separator names no file of the folder and is
    // left out.
    void loadPersons(const QStringList &fileNames);
    QStringList fileNames() const { return persons.keys(); }
    // The position of the prize of that name; -1 when there is none.
    int prizeIndex(const QString &prizeName) const;

    // The file name up to its first ".".
    static QString personName(const QString &fileName);
    // The photo of a picture file, read bounded and scaled down to at most
    // photoSide a side; the placeholder when the file is no picture.
    static QImage readPhoto(const QString &path);
    static QImage placeholderPhoto();

    // A count of a draw stream, refused (and the stream marked corrupt)
    // when it is negative or above mostEntries.
    static bool readCount(QDataStream &stream, qint32 *count);

    // Same title, folder, participant file names and prizes.
    bool sameAs(const st_LotterySetting &other) const;
};

QDataStream &operator<<(QDataStream &stream, const st_LotterySetting &setting);
QDataStream &operator>>(QDataStream &stream, st_LotterySetting &setting);
