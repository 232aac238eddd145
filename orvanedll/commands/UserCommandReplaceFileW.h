#pragma once
// Replaces the media of program files on every station in step: the
// stations agree on the new files' GUIDs, each puts the new files in the
// old ones' places, and the new files go on in the play state the old
// ones had at one agreed start time before the old ones go.
#include "commands/GlobalCtrlCommand.h"
#include "commands/UserCommandIds.h"

#include <QMap>
#include <QStringList>

class OvProgramFileItem;

namespace CmdImpl::UserCommand {

class ReplaceFileW : public GlobalCtrl::GlobalCtrlCommand
{
public:
    static const char *const lockStepName;
    enum Point { MapAgreed = 996, Found = 1073, Made = 1086, StatesAgreed = 1103, FirstStart = 1112, FirstTaken = 1113,
                 SecondStart = 1148, SecondTaken = 1149 };
    static constexpr int playingState = 9;
    static constexpr int stoppedState = 3;
    static constexpr int mostFiles = 10000;
    static inline int idleWaitMs = 5000;
    static inline int loadedWaitMs = 5000;

    ReplaceFileW(const QStringList &fileGuids, const QString &mediaGuid, const QMap<QString, QString> &guidMap,
                 bool withClones, bool shift, bool copyPlayModeEndMode);
    explicit ReplaceFileW(const OvDataPack &pack);

    bool canExecute() override;
    void redo() override;
    int type() const override { return ReplaceFileWId; }

    QStringList fileGuids() const { return m_files; }
    QMap<QString, QString> guidMap() const { return m_map; }
    QMap<QString, int> playStates() const { return m_states; }
    QString instanceGuid() const { return m_instance; }

    // Fresh GUIDs for the listed live files the map lacks (or holds empty);
    // with clones, also for the clones of each in its program (same media
    // and clone id, or the same player-core object), which join the list.
    static void collectFileGuidMap(QStringList &fileGuids, QMap<QString, QString> &guidMap, bool withClones);

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x25); }

private:
    void writeArguments();

    QStringList m_files;
    QString m_media;
    QString m_instance;
    bool m_withClones = false;
    bool m_shift = false;
    QMap<QString, QString> m_map;
    QMap<QString, int> m_states;
    bool m_copyMode = false;
    bool m_valid = true;
};

} // namespace CmdImpl::UserCommand
