#pragma once
// The video file suffixes the click-to-play add-file form offers: the
// background audio's video suffixes (the video entry of the media suffix
// table).
#include <QStringList>

namespace OvClickPlaySuffixes {

QStringList videoSuffixes();
// "视频 (*.mp4 *.avi ... )" with the translated word in front.
QString videoFilter(const QString &word);

}
