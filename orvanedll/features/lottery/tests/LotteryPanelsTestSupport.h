#pragma once
// What the prize-draw panel and editor tests share: a draw of photos made
// with ffmpeg in a private folder, shown by a lottery program file, and the
// answers to the panels' questions (each records the question's text).
#include "media/OvLotteryMediaItem.h"
#include "programs/OvProgramLotteryItem.h"

#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "support/OvDialogAutoAnswer.h"

#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace LotteryPanelsTest {

inline QString makePhoto(const QString &path, int width = 120, int height = 160)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-f", "lavfi", "-i",
                                            QStringLiteral("testsrc2=s=%1x%2:d=1").arg(width).arg(height),
                                            "-frames:v", "1", path});
    ffmpeg.waitForFinished(30000);
    return path;
}

inline QString newGuid()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

// Every text a question showed, joined.
inline QString textOf(QWidget *dialog)
{
    QStringList texts;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            texts.append(label->text());
    return texts.join(QLatin1Char('\n'));
}

// Answers the next question with the button and keeps its text.
inline void answer(OvDialogAutoAnswer &answers, const QString &button, QString *shown)
{
    answers.run([button, shown](QWidget *dialog) {
        if (shown)
            *shown = textOf(dialog);
        OvDialogAutoAnswer::click(dialog, button);
    });
}

struct DrawFixture : ::testing::Test
{
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        ASSERT_TRUE(dir.isValid());
    }

    // A draw of `count` photos p0.png … with these prizes, on a program file.
    void makeDraw(int count, const QVector<st_LotterySetting::Prize> &prizes)
    {
        QStringList files;
        for (int i = 0; i < count; ++i)
            files.append(QFileInfo(makePhoto(dir.filePath(QStringLiteral("p%1.png").arg(i)))).fileName());
        st_LotterySetting setting;
        setting.name = QStringLiteral("年会");
        setting.folder = dir.path();
        setting.loadPersons(files);
        setting.prizes = prizes;
        draw = std::make_unique<OvLotteryMediaItem>(newGuid());
        draw->applySetting(setting);
        file = makeFile();
    }
    std::unique_ptr<OvProgramLotteryItem> makeFile()
    {
        return std::make_unique<OvProgramLotteryItem>(OvProgramSingleFile::newRecord(newGuid(), draw.get()), draw.get());
    }
    static void select(OvProgramLotteryItem *selected)
    {
        OvMsgEngine::instance()->sendPointer(1004, static_cast<void *>(static_cast<OvProgramFileItem *>(selected)), false);
    }
    bool waitState(int state)
    {
        InvokerHelper::waitUntil(5000, [&] { return draw->state() == state; });
        return draw->state() == state;
    }
    // One whole draw on this station.
    void drawOnce()
    {
        draw->startOrStop(true, true);
        ASSERT_TRUE(waitState(2));
        draw->startOrStop(false, true);
        ASSERT_TRUE(waitState(0));
    }

    QTemporaryDir dir;
    std::unique_ptr<OvLotteryMediaItem> draw;
    std::unique_ptr<OvProgramLotteryItem> file;
};

}
