#include "commands/AudioPlayAudioItemBaseSet.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::AudioPlay {

namespace {
const OvCMD::CommandRegistration<AudioItemBaseSet> registrationAudioItemBaseSet(AudioItemBaseSetId);
}

AudioItemBaseSet::AudioItemBaseSet(const QStringList &guids, int mask, const QList<AudioPlayItem__> &records)
    : m_guids(guids), m_mask(mask), m_records(records)
{
    setTextListArg(0, guids);
    setArg(1, mask);
    OvDataPack pack = args();
    OvDataPack list;
    for (const AudioPlayItem__ &record : records) {
        OvDataPack element;
        record.kpack(element);
        list.appendChild(element);
    }
    setArg(2, pack.childCount());
    pack.appendChild(list);
}

AudioPlayItem__ AudioItemBaseSet::merged(const AudioPlayItem__ &entry, const AudioPlayItem__ &record, int mask)
{
    if (mask == WholeRecord)
        return record;
    AudioPlayItem__ result = entry;
    if (mask & Volume)
        result.volume = record.volume;
    if (mask & Mode)
        result.mode = record.mode;
    if (mask & Path)
        result.path = record.path;
    if (mask & ShortCut)
        result.shortCut = record.shortCut;
    return result;
}

AudioItemBaseSet::AudioItemBaseSet(const OvDataPack &pack) : AudioPlayCommand(pack, 3), m_guids(textListArg(0, MostEntries, &m_listsValid)), m_mask(arg(1).toInt()), m_records(recordsOf(pack))
{
}

QList<AudioPlayItem__> AudioItemBaseSet::recordsOf(const OvDataPack &pack)
{
    QList<AudioPlayItem__> records;
    bool isIndex = false;
    const int child = pack.value(argKey(2)).toInt(&isIndex);
    if (!isIndex || child < 0 || child >= pack.childCount())
        return records;
    const OvDataPack list = pack.childAt(child);
    if (list.childCount() > MostEntries)
        return records;
    for (const OvDataPack &element : list.children()) {
        AudioPlayItem__ record;
        record.kunpack(element);
        records.append(record);
    }
    return records;
}

bool AudioItemBaseSet::canExecute()
{
    if (!m_listsValid || m_guids.size() != m_records.size()) {
        qCWarning(lcOrvane).noquote() << "AudioItemBaseSet from" << originText() << "dropped:" << m_guids.size()
                                      << "GUIDs for" << m_records.size() << "records";
        return false;
    }
    return AudioPlayCommand::canExecute();
}

void AudioItemBaseSet::redo()
{
    const QList<AudioPlayItem__> list = manager()->playList();
    for (int index = 0; index < m_guids.size(); ++index) {
        const int entry = indexOf(list, m_guids.at(index));
        if (entry >= 0)
            manager()->setAudioPlayItem(entry, merged(list.at(entry), m_records.at(index), m_mask));
    }
}

} // namespace CmdImpl::AudioPlay
