#pragma once
// The commit of a move or trim on the time line: the play properties the
// gesture ended on for every cell it changed, kept in the undo history as
// one entry with the values the gesture began from. The peers are told of
// each file as the plain play-property command; an undo here restores the
// earlier values and tells the peers the same way, so one undo puts every
// station back.
#include "commands/OvContentCommand.h"

#include "interfaces/PlayerTypes.h"

#include <QList>

class OvTimeCellTimeCommand : public OvContentCommand
{
public:
    struct Edit
    {
        QString fileGuid;
        PLAY_PROPERTY before;
        PLAY_PROPERTY after;
    };

    explicit OvTimeCellTimeCommand(QList<Edit> edits);

    void redo() override;
    void undo() override;
    // Its type is the play-property command's, which is what the peers get.
    int type() const override;
    OvCMD::RemoteCommandAttributes attributes() const override;

    const QList<Edit> &edits() const { return m_edits; }

private:
    QList<Edit> m_edits;
};
