#include "dialogs/OvDialogContentBase.h"
#include "dialogs/OvFrameDialogAIO.h"
#include "dialogs/OvFrameDialogDisplay.h"
#include "dialogs/OvTipDlgAIO.h"
#include "dialogs/OvTipDlgDisplay.h"

#include "support/OvDialogAutoAnswer.h"
#include "support/OvTestPaths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using FD = OvFrameDialog;

void saveShot(QWidget *wrapper, const QString &name)
{
    QApplication::processEvents();
    const QImage dialog = wrapper->grab().toImage();
    QImage shot(dialog.size() + QSize(40, 40), QImage::Format_RGB32);
    shot.fill(QColor(0x6b, 0x72, 0x80));
    QPainter p(&shot);
    p.drawImage(20, 20, dialog);
    p.end();
    QString build = OvTest::buildDir();
    if (build.isEmpty())
        build = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    QDir().mkpath(build + QStringLiteral("/screenshots"));
    shot.save(build + QStringLiteral("/screenshots/") + name);
}

TEST(OvTipDlgDisplay, QuestionUsesPlainPushButtons)
{
    OvDialogAutoAnswer answer;
    bool plainDefaultYes = false;
    QColor frameColour;
    answer.run([&](QWidget *wrapper) {
        auto *box = wrapper->findChild<OvTipDlgDisplay *>();
        QAbstractButton *yes = box->button(FD::Yes);
        plainDefaultYes = QString(yes->metaObject()->className()) == QLatin1String("QPushButton") &&
                          static_cast<QPushButton *>(yes)->isDefault();
        frameColour = box->grab().toImage().pixelColor(0, 60);
        saveShot(wrapper, QStringLiteral("uikit_tipdlg_display.png"));
        OvDialogAutoAnswer::click(wrapper, QStringLiteral("close"));
    });
    EXPECT_EQ(OvTipDlgDisplay::question(nullptr, QStringLiteral("退出"), QStringLiteral("确定要退出显示端吗？"),
                                        FD::Yes | FD::Cancel, FD::Yes),
              FD::Cancel);
    EXPECT_TRUE(plainDefaultYes);
    EXPECT_EQ(frameColour, QColor("#404040"));
}

TEST(OvTipDlgDisplay, BodySizeFollowsTheText)
{
    OvTipDlgDisplay box(OvTipDlgDisplay::Information, QStringLiteral("提示"), QStringLiteral("完成"), FD::Ok);
    EXPECT_EQ(box.centralContent()->size(), QSize(242, 58));
    EXPECT_EQ(box.icon(), OvTipDlgDisplay::Information);
    EXPECT_EQ(box.objectName(), QStringLiteral("OvTipDlgDisplay"));
    EXPECT_EQ(box.findChild<QAbstractButton *>(QStringLiteral("close"))->size(), QSize(24, 24));
    EXPECT_EQ(int(box.resizeEdges()), 0);
}

class PlainBody : public OvDialogContentBase
{
public:
    void getFixedSize(int &w, int &h) override
    {
        w = 320;
        h = 120;
    }
};

TEST(OvFrameDialogDisplay, FrameColourIgnoresActivation)
{
    OvFrameDialogDisplay frame(QStringLiteral("显示端"), new PlainBody, FD::Ok | FD::Cancel);
    QWidget other;
    OvDialogAutoAnswer answer;
    answer.run([&](QWidget *wrapper) {
        EXPECT_EQ(frame.grab().toImage().pixelColor(0, 80), QColor("#404040"));
        other.show();
        QApplication::setActiveWindow(&other);
        QApplication::processEvents();
        EXPECT_EQ(frame.grab().toImage().pixelColor(0, 80), QColor("#404040"));
        OvDialogAutoAnswer::click(wrapper, QStringLiteral("确认"));
    });
    EXPECT_EQ(frame.exec(), FD::Ok);
    EXPECT_EQ(frame.highlightedButton(), frame.button(FD::Ok));
}

TEST(OvTipDlgAIO, TouchSizes)
{
    OvTipDlgAIO box(OvTipDlgAIO::Question, QStringLiteral("提示"), QStringLiteral("确定吗？"), FD::Yes | FD::No);
    EXPECT_EQ(box.centralContent()->size(), QSize(600, 176));
    EXPECT_EQ(box.findChild<QFrame *>(QStringLiteral("buttonGroup"))->height(), 100);
    EXPECT_EQ(box.findChild<QAbstractButton *>(QStringLiteral("close"))->size(), QSize(52, 52));
    EXPECT_EQ(box.findChild<QFrame *>(QStringLiteral("header"))->height(), 63);
    EXPECT_EQ(box.iconPixmap().size(), QSize(60, 60)); // the display question picture
    OvDialogAutoAnswer answer;
    QMargins rowMargins;
    answer.run([&](QWidget *wrapper) {
        rowMargins = box.findChild<QFrame *>(QStringLiteral("buttonGroup"))->layout()->contentsMargins();
        saveShot(wrapper, QStringLiteral("uikit_tipdlg_aio.png"));
        OvDialogAutoAnswer::click(wrapper, QStringLiteral("是"));
    });
    EXPECT_EQ(box.exec(), FD::Yes);
    EXPECT_EQ(rowMargins, QMargins(0, 0, 0, 50));
}

TEST(OvFrameDialogAIO, BareFrameHidesAnEmptyRowAtRunTime)
{
    OvFrameDialogAIO frame;
    EXPECT_EQ(frame.findChild<QAbstractButton *>(QStringLiteral("close"))->size(), QSize(52, 52));
    auto *row = frame.findChild<QFrame *>(QStringLiteral("buttonGroup"));
    EXPECT_FALSE(row->isHidden());
    OvDialogAutoAnswer answer;
    bool hidden = false;
    answer.run([&](QWidget *wrapper) {
        hidden = row->isHidden();
        OvDialogAutoAnswer::click(wrapper, QStringLiteral("close"));
    });
    frame.exec();
    EXPECT_TRUE(hidden);
}

TEST(OvFrameDialogAIO, BodyFrameKeepsTheDefaultPlacer)
{
    OvFrameDialogAIO frame(QStringLiteral("设置"), new PlainBody, FD::Ok | FD::Cancel);
    OvDialogAutoAnswer answer;
    QMargins rowMargins;
    QStringList texts;
    answer.run([&](QWidget *wrapper) {
        rowMargins = frame.findChild<QFrame *>(QStringLiteral("buttonGroup"))->layout()->contentsMargins();
        for (QAbstractButton *b : frame.rowButtons())
            texts << b->text();
        OvDialogAutoAnswer::click(wrapper, QStringLiteral("close"));
    });
    EXPECT_EQ(frame.exec(), FD::Cancel);
    EXPECT_EQ(rowMargins, QMargins(0, 0, 0, 15));
    EXPECT_EQ(texts, QStringList({"确认", "取消"}));
}

} // namespace
