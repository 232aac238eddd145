#pragma once
// Reads the facts of one file after another through MediaInfoWrap; used on
// one thread only. The last file stays open until the next open.
#include "engine/MediaInfoWrap.h"
#include "engine/SourceMediaInfo.h"

#include <memory>

class MediaInfoReader
{
public:
    bool open(const QString &path);
    bool duration(qint64 *value) const;
    bool fileSize(qint64 *value) const;
    bool bitRate(qint64 *value) const;
    // "AVC" reads as "h264" and "HEVC" as "h265" (exact texts); any other
    // format as the library names it.
    bool format(QString *value) const;
    bool frameRate(float *value) const;
    bool size(int *width, int *height) const;

    // Every fact of the path; zeros (and an empty codec) for what cannot be read.
    SourceMediaInfo read(const QString &path);

private:
    std::shared_ptr<MediaCodec::MediaInfoWrap> wrap;
};
