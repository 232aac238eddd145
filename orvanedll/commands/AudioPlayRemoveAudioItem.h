#pragma once
// Removes the entries of the GUIDs.
#include "commands/AudioPlayCommand.h"

namespace CmdImpl::AudioPlay {

class RemoveAudioItem : public AudioPlayCommand
{
public:
    explicit RemoveAudioItem(const QStringList &guids);
    explicit RemoveAudioItem(const QString &guid) : RemoveAudioItem(QStringList{guid}) {}
    explicit RemoveAudioItem(const OvDataPack &pack);
    void redo() override;
    int type() const override { return RemoveAudioItemId; }

private:
    QStringList m_guids;
    bool m_listValid = true;
};

} // namespace CmdImpl::AudioPlay
