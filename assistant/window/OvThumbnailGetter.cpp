#include "window/OvThumbnailGetter.h"

#include "engine/FFMpegCmdThumbnail.h"
#include "engine/OvAssistantLog.h"
#include "window/OvThumbnailNotify.h"
#include "window/OvVideoInfoDisplay.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
const QString kPrefix = QStringLiteral("ovthumb-");
}

OvThumbnailGetter::OvThumbnailGetter(QObject *parent)
    : QObject(parent)
    , pictureFolder(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                    + QStringLiteral("/thumbnail"))
    , notify(new OvThumbnailNotify(this))
{
    if (!QDir().mkpath(pictureFolder))
        qCWarning(lcAssistant) << "cannot make the thumbnail folder" << pictureFolder;
}

OvThumbnailGetter::~OvThumbnailGetter()
{
    job.reset(); // waits for its thread
    const QStringList mine = QDir(pictureFolder).entryList({kPrefix + QStringLiteral("*.jpg")}, QDir::Files);
    for (const QString &name : mine)
        QFile::remove(pictureFolder + QLatin1Char('/') + name);
}

QString OvThumbnailGetter::picturePath(const QString &sourcePath) const
{
    const QByteArray hash = QCryptographicHash::hash(sourcePath.toUtf8(), QCryptographicHash::Sha1).toHex();
    return pictureFolder + QLatin1Char('/') + kPrefix + QString::fromLatin1(hash.left(24)) + QStringLiteral(".jpg");
}

void OvThumbnailGetter::requestNext()
{
    OvVideoInfoDisplay *row = nextRow ? nextRow() : nullptr;
    if (!row)
        return;
    if (jobRow && !jobRow->task()->thumbnailDone)
        return; // one job at a time
    job = std::make_shared<MediaCodec::FFMpegCmdThumbnail>();
    jobRow = row;
    job->setJob(++jobNumber);
    job->setInput(row->task()->sourcePath);
    job->setOutput(picturePath(row->task()->sourcePath));
    job->setNotify(notify.get());
    job->start();
}

OvVideoInfoDisplay *OvThumbnailGetter::currentRow(quint64 number) const
{
    return (job && number == jobNumber) ? jobRow.data() : nullptr;
}

QImage OvThumbnailGetter::currentImage() const
{
    if (!jobRow)
        return QImage();
    return QImage(picturePath(jobRow->task()->sourcePath));
}

void OvThumbnailGetter::removeRow(OvVideoInfoDisplay *row)
{
    if (row != jobRow)
        return;
    job.reset();
    jobRow.clear();
}

void OvThumbnailGetter::onJobFinished(quint64 number, quint32 exitCode)
{
    OvVideoInfoDisplay *row = currentRow(number);
    if (!row) {
        // The row went while its picture was made: go on with the next one.
        if (number == jobNumber || !jobRow)
            requestNext();
        return;
    }
    row->task()->thumbnailDone = true;
    if (exitCode == 0)
        row->setThumbnail(currentImage());
    requestNext();
}
