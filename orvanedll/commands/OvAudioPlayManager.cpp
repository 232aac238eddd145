#include "commands/OvAudioPlayManager.h"

#include "library/OvMediaKinds.h"
#include "media/E_MediaType.h"
#include "logging/OvLogging.h"

void OvAudioPlayManager::addAudioItems(const QString &, const QString &path)
{
    qCInfo(lcOrvane).noquote() << "Background audio" << path << "not added: background audio is not in this build";
}

const QStringList &OvAudioPlayManager::audioSuffixes()
{
    static const QStringList suffixes = OvMediaKinds::fileSuffixesOfType(MT_Audio);
    return suffixes;
}

const QStringList &OvAudioPlayManager::videoSuffixes()
{
    static const QStringList suffixes = OvMediaKinds::fileSuffixesOfType(MT_Video);
    return suffixes;
}

const QStringList &OvAudioPlayManager::acceptedSuffixes()
{
    static const QStringList suffixes = audioSuffixes() + videoSuffixes();
    return suffixes;
}
