#include "commands/MediaLotteryShortcut.h"

#include "media/E_MediaType.h"
#include "media/OvLotteryMediaItem.h"
#include "media/OvMediaManager.h"
#include "shell/OvShortCutManager.h"
#include "shell/OvStartupHooks.h"

#include "logging/OvLogging.h"

#include <QKeySequence>

namespace {

const bool lotteryShortcutHook = applicationReadyHooks().add(OvApplicationReady::LotteryShortcut, [] {
    MediaLotteryShortcut::registerShortcut(OvShortCutManager::instance());
});

} // namespace

void MediaLotteryShortcut::registerShortcut(OvShortCutManager *manager)
{
    if (!manager) {
        qCWarning(lcOrvane) << "F7 not registered: no shortcut manager";
        return;
    }
    manager->addShortcut(QStringLiteral("F7"), QKeySequence(Qt::Key_F7), [] { pickShown(); }, true);
}

void MediaLotteryShortcut::pickShown()
{
    OvMediaManager *media = OvMediaManager::instance();
    if (!media)
        return;
    for (OvMediaItemBase *item : media->mediaItemsOfType(MT_Lottery))
        if (auto *lottery = qobject_cast<OvLotteryMediaItem *>(item); lottery && lottery->hasCores())
            lottery->pick();
}
