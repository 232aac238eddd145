#pragma once
// Adds a pre-plan made from its record to a media group at a position (-1 or
// past the end appends). Keys: 0 the group's GUID, 1 the position, 2 the
// thumbnail (a picture of the current stage taken where the command is made,
// none for a hidden group, or none when it follows in a thumbnail command of
// its own); the record travels whole as the first child.
// The result is the new item; a pre-plan outside the hidden groups is then
// shown (1275).
#include "commands/OvContentCommand.h"

#include <QPixmap>

#include <functional>
#include <memory>

class OvMediaItemBase;
class OvStageItem;

namespace CmdImpl::Preplan {

class AddPreplanEx : public OvContentCommand
{
public:
    static constexpr int typeId = 302;
    static constexpr int showPrePlanMessage = 1275;

    AddPreplanEx(const QString &groupGuid, const OvDataPack &record, int position);
    // With a thumbnail taken before (null: none), so nothing waits here.
    AddPreplanEx(const QString &groupGuid, const OvDataPack &record, int position, const QPixmap &thumbnail);
    explicit AddPreplanEx(const OvDataPack &pack);
    // For a caller that answers with the new pre-plan at once: the stage's
    // picture does not travel in the command but follows it (see
    // sendStagePictureWhenTaken), unless it runs inside another command,
    // which may change the stage again before the render thread's next
    // frame (a batch of pre-plans does): the picture is then taken before
    // that command goes on, while the event loop turns.
    static std::shared_ptr<AddPreplanEx> answeringAtOnce(const QString &groupGuid, const OvDataPack &record,
                                                         int position);

    void redo() override;
    std::any getResult() const override { return m_result; }
    int type() const override { return typeId; }

    OvMediaItemBase *result() const { return m_result; }
    const QPixmap &thumbnail() const { return m_thumbnail; }
    // Once run: the stage's picture is taken without the window waiting and
    // set as the new pre-plan's picture, here and on the other stations, by
    // a command posted when it comes. A picture that does not come, or one
    // of a pre-plan gone or given a picture of its own meanwhile, is dropped.
    void sendStagePictureWhenTaken() const;

    // The picture of the current stage a new pre-plan of a visible group
    // takes, 320 x 240; null when there is no project or no picture. It is
    // asked once the files on the stage have loaded (a few seconds at most,
    // OvFilesLoadedWait) and returns once the render thread took it, the
    // event loop turning without user input meanwhile (OvTurningWait): for a
    // pre-plan made inside another command, which may change the stage again
    // right after.
    static QPixmap currentStagePicture();
    // The same without the window waiting: `done` follows once on the main
    // thread, with a null picture when there is none (at once when none can
    // be taken; none either when the stage or the project went before the
    // files had loaded).
    static void currentStagePictureAsync(std::function<void(const QPixmap &)> done);
    // Whether a new pre-plan of the group carries the stage's picture.
    static bool takesStagePicture(const QString &groupGuid);

private:
    void writeArgs();
    // The render thread asked for the stage's picture now.
    static void captureStage(OvStageItem *stage, const std::function<void(const QPixmap &)> &done);

    QString m_groupGuid;
    int m_position = -1;
    QPixmap m_thumbnail;
    OvDataPack m_record;
    OvMediaItemBase *m_result = nullptr;
    bool m_pictureFollows = false;
};

} // namespace CmdImpl::Preplan
