#include "programs/OvOfficeStageKeys.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLog.h"
#include "programs/OvProgramSingleFile.h"

#include "media/OvOfficePageTurns.h"
#include "shell/OvShortCutManager.h"
#include "shell/OvStartupHooks.h"

#include <QKeySequence>

namespace {

OvOfficeStageKeys::ProgramSource &programSource()
{
    static OvOfficeStageKeys::ProgramSource source;
    return source;
}

bool isActiveAt(const OvProgramFileItem &file, qint64 position)
{
    const qint64 start = file.record().offsettime;
    // A file without a length of its own (a document) lasts to the end.
    return position >= start && (file.playDuration() <= 0 || position < file.endTime());
}

const bool shortcutHook = windowInitHooks().add(OvWindowInit::OfficeTurning, [] {
    OvOfficeStageKeys::registerShortcuts(OvShortCutManager::instance());
});

} // namespace

void OvOfficeStageKeys::setStagePrograms(ProgramSource source)
{
    programSource() = std::move(source);
}

QList<OvProgramItem *> OvOfficeStageKeys::stagePrograms()
{
    return programSource() ? programSource()() : QList<OvProgramItem *>();
}

QList<OvMediaItemBase *> OvOfficeStageKeys::itemsOnStage(const QList<OvProgramItem *> &programs,
                                                         unsigned long typeMask)
{
    QList<OvMediaItemBase *> items;
    for (OvProgramItem *program : programs) {
        if (!program)
            continue;
        const qint64 position = program->getProgress();
        for (OvProgramFileItem *file : program->getAllFiles(typeMask)) {
            auto *single = dynamic_cast<OvProgramSingleFile *>(file);
            OvMediaItemBase *media = single ? single->media() : nullptr;
            if (media && isActiveAt(*file, position) && !items.contains(media))
                items.append(media);
        }
    }
    return items;
}

int OvOfficeStageKeys::nextPageOnStage()
{
    return OvOfficePageTurns::officeNextPageOfItems(itemsOnStage(stagePrograms(), officeMask));
}

int OvOfficeStageKeys::previousPageOnStage()
{
    return OvOfficePageTurns::officePreviousPageOfItems(itemsOnStage(stagePrograms(), officeMask));
}

int OvOfficeStageKeys::playPauseOnStage()
{
    return OvOfficePageTurns::togglePlayOfItems(itemsOnStage(stagePrograms(), presentationMask));
}

void OvOfficeStageKeys::registerShortcuts(OvShortCutManager *manager)
{
    if (!manager) {
        qCWarning(lcProgram) << "office page keys not registered: no shortcut manager";
        return;
    }
    const auto previous = [] { previousPageOnStage(); };
    const auto next = [] { nextPageOnStage(); };
    manager->addShortcut(QStringLiteral("Up"), QKeySequence(Qt::Key_Up), previous);
    manager->addShortcut(QStringLiteral("Down"), QKeySequence(Qt::Key_Down), next);
    manager->addShortcut(QStringLiteral("Left"), QKeySequence(Qt::Key_Left), previous);
    manager->addShortcut(QStringLiteral("Right"), QKeySequence(Qt::Key_Right), next);
    manager->addShortcut(QStringLiteral("Alt+P"), QKeySequence(Qt::ALT | Qt::Key_P), [] { playPauseOnStage(); });
    // The arrow keys follow "OfficeUltraTurning" through the manager's rules.
    manager->refreshEnabled();
    manager->addShortcut(QStringLiteral("PageUp"), QKeySequence(Qt::Key_PageUp), previous);
    manager->addShortcut(QStringLiteral("PageDown"), QKeySequence(Qt::Key_PageDown), next);
}
