// The entry settings dialogs: the shortcut field, the refused key, the
// volume row and the batch dialog's first values.
#include "features/audio/play/OvAudioPlayItemSetDlg.h"
#include "features/audio/play/OvAudioPlayItemsSetDlg.h"
#include "features/audio/play/OvAudioVolumeRow.h"
#include "features/audio/play/tests/AudioPlayTestSupport.h"
#include "ui/mainwindow/OvSlider.h"

#include "support/OvDialogAutoAnswer.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace AudioPlayDialogsTest {

class AudioPlayDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        manager = OvCoreAudioPlayManager::instance();
        manager->clear();
        QStringList paths;
        for (const char *name : {"one.wav", "two.wav"}) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            QFile(path).open(QIODevice::WriteOnly);
            core.state.durations.insert(path, 1000);
            paths << path;
        }
        manager->addAudioFiles(paths);
        for (int row : {0, 1}) {
            AudioPlayItem__ item = manager->audioPlayItem(row);
            item.shortCut = row == 0 ? '3' : 'K';
            item.volume = 70;
            item.mode = AudioPlayStop;
            manager->setAudioPlayItem(row, item);
        }
    }
    void TearDown() override { manager->clear(); }

    AudioPlayTest::FakeCore core;
    QTemporaryDir dir;
    OvCoreAudioPlayManager *manager = nullptr;
};

TEST_F(AudioPlayDialogs, ALowerCaseLetterBecomesItsCapitalAndOtherSignsAreRefused)
{
    OvAudioPlayItemSetDlg dialog;
    dialog.show();
    QTest::keyClick(dialog.leShortCut, Qt::Key_B);
    EXPECT_EQ(dialog.leShortCut->text(), QStringLiteral("B"));
    EXPECT_EQ(dialog.getShortCut(), 'B');
    dialog.leShortCut->clear();
    QTest::keyClick(dialog.leShortCut, Qt::Key_Percent, Qt::ShiftModifier);
    EXPECT_EQ(dialog.leShortCut->text(), QString());
    EXPECT_EQ(dialog.getShortCut(), 0);
    QTest::keyClick(dialog.leShortCut, Qt::Key_7);
    EXPECT_EQ(dialog.getShortCut(), '7');
}

TEST_F(AudioPlayDialogs, TheEntryKeepsItsOwnKeyButAnotherEntrysKeyIsRefused)
{
    OvAudioPlayItemSetDlg dialog;
    AudioPlayItem__ first = manager->audioPlayItem(0);
    dialog.setParam(&first);
    EXPECT_EQ(dialog.leShortCut->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog.lePath->text(), first.path);
    EXPECT_EQ(dialog.cbMode->currentIndex(), AudioPlayStop);
    EXPECT_EQ(dialog.volumeRow->leVol->text(), QStringLiteral("70"));
    EXPECT_TRUE(dialog.onOk());

    OvDialogAutoAnswer answers;
    QString warned;
    answers.run([&warned](QWidget *shown) {
        for (QLabel *label : shown->findChildren<QLabel *>())
            warned += label->text();
        OvDialogAutoAnswer::sendKey(shown, Qt::Key_Return);
    });
    dialog.leShortCut->setText(QStringLiteral("K"));
    EXPECT_FALSE(dialog.onOk());
    EXPECT_TRUE(warned.contains(QStringLiteral("快捷键已被占用，请重新指定！"))) << warned.toStdString();
    EXPECT_EQ(dialog.leShortCut->text(), QStringLiteral("K")) << "the key stays for the user to change";
    dialog.leShortCut->setText(QStringLiteral("Z"));
    EXPECT_TRUE(dialog.onOk());

    AudioPlayItem__ result = first;
    result.name = QStringLiteral("kept");
    dialog.volumeRow->leVol->setText(QStringLiteral("45"));
    dialog.cbMode->setCurrentIndex(AudioPlayLoop);
    dialog.getParam(&result);
    EXPECT_EQ(result.shortCut, 'Z');
    EXPECT_EQ(result.volume, 45);
    EXPECT_EQ(result.mode, AudioPlayLoop);
    EXPECT_EQ(result.name, QStringLiteral("kept")) << "fields the dialog does not show stay";
}

TEST_F(AudioPlayDialogs, TheMuteButtonShowsZeroWhileTheSliderKeepsItsPlace)
{
    OvAudioPlayItemSetDlg dialog;
    OvAudioVolumeRow *row = dialog.volumeRow;
    EXPECT_EQ(row->leVol->text(), QStringLiteral("50"));
    row->sdVol->setValue(70);
    EXPECT_EQ(row->leVol->text(), QStringLiteral("70"));
    row->btnVol->setChecked(false);
    EXPECT_EQ(row->leVol->text(), QStringLiteral("0"));
    EXPECT_EQ(row->sdVol->value(), 70);
    AudioPlayItem__ result;
    dialog.getParam(&result);
    EXPECT_EQ(result.volume, 0);
    row->btnVol->setChecked(true);
    EXPECT_EQ(row->leVol->text(), QStringLiteral("70"));

    struct Case
    {
        const char *typed;
        bool on;
        int slider;
    };
    for (const Case &c : {Case{"0", false, 0}, Case{"100", true, 100}, Case{"", false, 0}, Case{"35", true, 35}}) {
        row->leVol->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(row->btnVol->isChecked(), c.on) << c.typed;
        EXPECT_EQ(row->sdVol->value(), c.slider) << c.typed;
    }
    row->leVol->clear();
    QTest::keyClicks(row->leVol, QStringLiteral("101"));
    EXPECT_EQ(row->leVol->text(), QStringLiteral("10")) << "above 100 is refused";
    row->leVol->clear();
    QTest::keyClicks(row->leVol, QStringLiteral("07"));
    EXPECT_EQ(row->leVol->text(), QStringLiteral("0")) << "no leading zero";
}

TEST_F(AudioPlayDialogs, TheBatchDialogOpensAtFullVolumeAndNextAfterTheEnd)
{
    OvAudioPlayItemsSetDlg dialog;
    EXPECT_EQ(dialog.getVolume(), 100);
    EXPECT_EQ(dialog.getPlayMode(), AudioPlayNext);
    EXPECT_EQ(dialog.cbMode->count(), 3);
    EXPECT_EQ(dialog.cbMode->itemText(0), QStringLiteral("循环播放"));
    EXPECT_EQ(dialog.cbMode->itemText(2), QStringLiteral("播放完停止"));
    dialog.volumeRow->sdVol->setValue(20);
    EXPECT_EQ(dialog.getVolume(), 20);
}

// The controls the Tab key reaches, in order, from the first.
QStringList tabChain(QWidget *dialog, QWidget *first)
{
    QStringList names;
    QWidget *at = first;
    for (int i = 0; i < 40 && at; ++i) {
        if (dialog->isAncestorOf(at) && (at->focusPolicy() & Qt::TabFocus) && !names.contains(at->objectName()))
            names << at->objectName();
        at = at->nextInFocusChain();
        if (at == first)
            break;
    }
    return names;
}

TEST_F(AudioPlayDialogs, TabReachesEveryControlOfBothDialogs)
{
    OvAudioPlayItemSetDlg single;
    const QStringList one = tabChain(&single, single.lePath);
    for (const char *name : {"lePath", "btnSelect", "btnOpen", "leShortCut", "btnVol", "sdVol", "leVol", "cbMode"})
        EXPECT_TRUE(one.contains(QLatin1String(name))) << name << " in " << qPrintable(one.join(QLatin1Char(',')));
    EXPECT_LT(one.indexOf(QStringLiteral("leShortCut")), one.indexOf(QStringLiteral("cbMode")));
    OvAudioPlayItemsSetDlg batch;
    const QStringList many = tabChain(&batch, batch.volumeRow->btnVol);
    EXPECT_EQ(many, (QStringList{QStringLiteral("btnVol"), QStringLiteral("sdVol"), QStringLiteral("leVol"), QStringLiteral("cbMode")}));
}

} // namespace AudioPlayDialogsTest
