#pragma once
// What the project tests share: answers to the message boxes that record
// what they said, stand-in managers for the children whose managers this
// build does not have, and a clean settings state per test.
#include "project/OvProjectParts.h"

#include "dialogs/OvTipDlg.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvDialogAutoAnswer.h"

#include <QDir>
#include <QLabel>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Answers the next box with the button of that text and records
// "title|text" of every box it answers.
inline void answerBox(OvDialogAutoAnswer &answers, QStringList &said, const QString &button)
{
    answers.run([&said, button](QWidget *dialog) {
        auto *box = qobject_cast<OvTipDlg *>(dialog);
        QString text = box ? box->text() : QString();
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            if (text.isEmpty() && !label->text().isEmpty() && label->text() != dialog->windowTitle())
                text = label->text();
        said.append(dialog->windowTitle() + QLatin1Char('|') + text);
        OvDialogAutoAnswer::click(dialog, button);
    });
}

// A manager that gives a fixed pack and records what it was handed.
struct RecordingPart
{
    QString name;
    OvDataPack content;
    QStringList *log;

    void install()
    {
        OvProjectParts::Part part;
        const QString key = name;
        OvDataPack given = content;
        QStringList *record = log;
        part.pack = [given] { return given.clone(); };
        part.load = [key, record](const OvDataPack &child, bool reload) {
            record->append((reload ? QStringLiteral("reload ") : QStringLiteral("load ")) + key + QLatin1Char(' ')
                           + child.valueText(QStringLiteral("mark")));
        };
        part.clear = [key, record] { record->append(QStringLiteral("clear ") + key); };
        part.start = [key, record](const OvDataPack &templateChild) {
            record->append(QStringLiteral("start ") + key + QLatin1Char(' ')
                           + (templateChild.isEmpty() ? QStringLiteral("empty")
                                                      : templateChild.valueText(QStringLiteral("mark"))));
        };
        OvProjectParts::shared().install(key, part);
    }
};

class ProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        for (const char *key : {"AutoBackup", "Unattended", "RT_AutoTesting", "Mute", "RT_BlackOutput"})
            settings()->setConfigValue(QLatin1String(key), false);
        settings()->setConfigValue(QStringLiteral("ExeName"), QStringLiteral("Orvane"));
        settings()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 2);
        settings()->setConfigValue(QStringLiteral("Volume"), 50);
        for (const char *name : {"Programs", "ScheduledTasks", "TimeCode", "AudioPlay", "VideoRecord"}) {
            OvDataPack content;
            content.setValue(QStringLiteral("mark"), QLatin1String(name) + QStringLiteral("-content"));
            RecordingPart{QLatin1String(name), content, &loads}.install();
        }
    }
    void TearDown() override
    {
        for (const char *name : {"Programs", "ScheduledTasks", "TimeCode", "AudioPlay", "VideoRecord"})
            OvProjectParts::shared().install(QLatin1String(name), {});
        for (const QString &name : OvProjectParts::childNames())
            OvProjectParts::shared().keep(name, OvDataPack());
    }
    static OvConfiger *settings() { return OvConfiger::instance(); }
    QString path(const QString &name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    QStringList loads;
};
