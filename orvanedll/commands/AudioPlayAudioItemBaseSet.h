#pragma once
// Changes the masked fields of each named entry from the record at the same
// index: 0x1 volume, 0x2 mode, 0x4 short cut, 0x8 path; 0xFFFFFFF the whole
// record. Lists of two lengths are refused.
#include "commands/AudioPlayCommand.h"

namespace CmdImpl::AudioPlay {

class AudioItemBaseSet : public AudioPlayCommand
{
public:
    enum Field : int { Volume = 0x1, Mode = 0x2, ShortCut = 0x4, Path = 0x8, WholeRecord = 0xFFFFFFF };
    AudioItemBaseSet(const QStringList &guids, int mask, const QList<AudioPlayItem__> &records);
    AudioItemBaseSet(const QString &guid, int mask, const AudioPlayItem__ &record)
        : AudioItemBaseSet(QStringList{guid}, mask, QList<AudioPlayItem__>{record})
    {
    }
    explicit AudioItemBaseSet(const OvDataPack &pack);
    void redo() override;
    int type() const override { return AudioItemBaseSetId; }
    bool canExecute() override;
    // The entry with the mask's fields taken from the record.
    static AudioPlayItem__ merged(const AudioPlayItem__ &entry, const AudioPlayItem__ &record, int mask);

private:
    static QList<AudioPlayItem__> recordsOf(const OvDataPack &pack);
    QStringList m_guids;
    int m_mask = 0;
    QList<AudioPlayItem__> m_records;
    bool m_listsValid = true;
};

} // namespace CmdImpl::AudioPlay
