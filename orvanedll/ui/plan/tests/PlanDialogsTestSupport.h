#pragma once
// What the plan dialogs' tests share: the media library panel's fixture
// (a media group, a pre-plan library, the settings store in a temporary
// folder) with a play-list group and ready videos and pictures, and a note
// of the boxes that the dialogs show.
#include "ui/medialibrary/tests/MediaLibraryWidgetsTestSupport.h"

#include "dialogs/OvFrameDialog.h"
#include "support/OvDialogAutoAnswer.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace PlanDialogsTest {

// The title and texts of a box, taken before it is closed with its Ok.
struct SeenBox
{
    QString title;
    QStringList texts;
};

inline OvDialogAutoAnswer::Answer noteBox(QList<SeenBox> &seen)
{
    return [&seen](QWidget *dialog) {
        SeenBox box;
        auto *frame = qobject_cast<OvFrameDialog *>(dialog);
        if (!frame)
            frame = dialog->findChild<OvFrameDialog *>();
        box.title = frame ? frame->windowTitle() : dialog->windowTitle();
        for (QLabel *label : dialog->findChildren<QLabel *>())
            if (!label->text().isEmpty())
                box.texts.append(label->text());
        seen.append(box);
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    };
}

// The media library panel's fixture with a play-list group, and ready
// items of a kind and duration.
struct LibraryFixture : MediaLibraryWidgetsTest::LibraryTest
{
    void SetUp() override
    {
        LibraryTest::SetUp();
        playLists = manager.createGroup(createGuid(), QStringLiteral("播放列表"), 2, nullptr, -1, false, true);
    }
    OvMediaItemBase *readyMedia(int type, const QString &name, qint64 durationMs, OvMediaGroup *into)
    {
        const QString suffix = type == MT_Picture ? QStringLiteral(".png") : QStringLiteral(".mp4");
        OvMediaItemBase *item = manager.addMediaFile(into ? into : media, name, type, file(name + suffix), 16);
        settle();
        item->setInitState(IS_Ready);
        item->record()->duration = durationMs;
        return item;
    }
    OvMediaItemBase *video(const QString &name, qint64 durationMs = 8000, OvMediaGroup *into = nullptr)
    {
        return readyMedia(MT_Video, name, durationMs, into);
    }
    OvMediaItemBase *picture(const QString &name, qint64 durationMs = 10000, OvMediaGroup *into = nullptr)
    {
        return readyMedia(MT_Picture, name, durationMs, into);
    }

    OvMediaGroup *playLists = nullptr;
    OvDialogAutoAnswer answers;
};

} // namespace PlanDialogsTest
