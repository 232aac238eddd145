#pragma once
// The video file suffixes the click-to-play add-file form offers. They
// mirror the background audio's list of video suffixes (the video entry of
// the media suffix table) and are named here once.
#include <QStringList>

namespace OvClickPlaySuffixes {

QStringList videoSuffixes();
// "视频 (*.mp4 *.avi ... )" with the translated word in front.
QString videoFilter(const QString &word);

}
