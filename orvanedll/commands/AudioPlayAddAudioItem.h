#pragma once
// Adds one entry per GUID, with the path at the same index; the manager
// takes only files of its audio suffixes. Lists of two lengths are refused.
#include "commands/AudioPlayCommand.h"

namespace CmdImpl::AudioPlay {

class AddAudioItem : public AudioPlayCommand
{
public:
    AddAudioItem(const QStringList &guids, const QStringList &paths);
    explicit AddAudioItem(const OvDataPack &pack);
    void redo() override;
    int type() const override { return AddAudioItemId; }
    bool canExecute() override;

private:
    QStringList m_guids;
    QStringList m_paths;
    bool m_listsValid = true;
};

} // namespace CmdImpl::AudioPlay
