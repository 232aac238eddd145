#pragma once
// Makes the rows' thumbnails one after another, top to bottom, with one
// ffmpeg picture job at a time. Pictures are named after a hash of the
// source's whole path, so two sources of one name never share one, and only
// this maker's own files are removed from the folder when it ends.
#include <QImage>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class OvThumbnailNotify;
class OvVideoInfoDisplay;
namespace MediaCodec {
class FFMpegCmdThumbnail;
}

class OvThumbnailGetter : public QObject
{
    Q_OBJECT
public:
    using RowSource = std::function<OvVideoInfoDisplay *()>;

    explicit OvThumbnailGetter(QObject *parent = nullptr);
    ~OvThumbnailGetter() override;

    // The first row that has no thumbnail yet (the window's list).
    void setRowSource(RowSource source) { nextRow = std::move(source); }
    QString folder() const { return pictureFolder; }
    QString picturePath(const QString &sourcePath) const;

    void requestNext();
    OvVideoInfoDisplay *currentRow(quint64 job) const;
    QImage currentImage() const;
    void removeRow(OvVideoInfoDisplay *row);
    void onJobFinished(quint64 job, quint32 exitCode);

private:
    RowSource nextRow;
    std::shared_ptr<MediaCodec::FFMpegCmdThumbnail> job;
    quint64 jobNumber = 0;
    QPointer<OvVideoInfoDisplay> jobRow;
    QString pictureFolder;
    std::unique_ptr<OvThumbnailNotify> notify;
};
