#pragma once
// Waits, without holding the window, until the files a stage shows have
// loaded: a file just put on the stage draws nothing before its first
// picture is decoded, and a picture of the stage (or a still of the file)
// taken meanwhile shows the stage without it. Main thread only.
#include <QList>

#include <functional>

class OvProgramItem;
class OvStageItem;

class OvFilesLoadedWait
{
public:
    // A file that never loads leaves the picture without it, not the
    // picture waiting for good.
    static constexpr int waitMs = 5000;
    // How often the files are asked again.
    static constexpr int pollMs = 5;

    // The programs to wait on, asked anew each round: they may go, or come,
    // while the wait runs.
    using Programs = std::function<QList<OvProgramItem *>()>;
    // Those on the stage, none once the stage went.
    static Programs onStage(OvStageItem *stage);
    // Those of the list still there.
    static Programs stillThere(const QList<OvProgramItem *> &programs);

    // `done` once on the main thread when every file with a core on the
    // programs (the outgoing ones of a switch aside) has said it loaded, or once waitMs ran out: at once when
    // they all say so now, else from the event loop.
    static void then(Programs programs, std::function<void()> done);
};
