// Screenshots of the dialogs as a person sees them, saved into the build
// folder (screenshots/uikit_*.png). The tests check sizes and a few pixels;
// the pictures are for people to look at.
#include "OvShadowPolicyScope.h"
#include "dialogs/OvDialogContentBase.h"
#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"

#include "support/OvDialogAutoAnswer.h"
#include "support/OvTestPaths.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

using FD = OvFrameDialog;

const QColor desktop(0x6b, 0x72, 0x80);

// The wrapper (frame plus shadow) drawn over a plain desktop colour.
QImage shoot(QWidget *wrapper)
{
    QApplication::processEvents();
    const QImage dialog = wrapper->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage shot(dialog.size() + QSize(40, 40), QImage::Format_RGB32);
    shot.fill(desktop);
    QPainter p(&shot);
    p.drawImage(20, 20, dialog);
    return shot;
}

void save(const QImage &shot, const QString &name)
{
    // Test programs live in <build>/tests when the build folder is not passed on.
    QString build = OvTest::buildDir();
    if (build.isEmpty())
        build = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    const QString folder = build + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(folder + QLatin1Char('/') + name)) << name.toStdString();
}

bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Checks shared by every framed-dialog shot; `origin` is where the frame
// starts in the shot (desktop margin plus shadow).
void expectFrameLook(const QImage &shot, const QSize &frameSize)
{
    const int o = 20 + 18;
    const QColor border("#3472c0");
    EXPECT_TRUE(near(shot.pixelColor(o, o + 100), border)) << shot.pixelColor(o, o + 100).name().toStdString();
    EXPECT_TRUE(near(shot.pixelColor(o + frameSize.width() - 1, o + 100), border));
    EXPECT_TRUE(near(shot.pixelColor(o + 5, o + 15), border)); // title bar shows the frame colour
    // Shadow: darker than the desktop just outside the frame, fading out.
    const QColor inShadow = shot.pixelColor(o - 3, o + 100);
    const QColor farOut = shot.pixelColor(5, o + 100);
    EXPECT_LT(inShadow.lightness(), desktop.lightness() - 10);
    EXPECT_TRUE(near(farOut, desktop, 1));
    // The body area is the dark dialog background.
    EXPECT_TRUE(near(shot.pixelColor(o + 4, o + 2 + 28 + 4), QColor("#2b2b2e")));
}

TEST(DialogScreenshots, TipBox)
{
    // The shadow is drawn as where a compositor runs.
    const OvShadowPolicyScope shadows(OvFrameDialog::ShadowPolicy::Always);
    OvDialogAutoAnswer answer;
    answer.run([](QWidget *wrapper) {
        auto *box = wrapper->findChild<OvTipDlg *>();
        const QImage shot = shoot(wrapper);
        save(shot, QStringLiteral("uikit_tipdlg.png"));
        EXPECT_EQ(shot.size(), box->size() + QSize(36 + 40, 36 + 40));
        expectFrameLook(shot, box->size());
        OvDialogAutoAnswer::click(wrapper, QStringLiteral("是"));
    });
    EXPECT_EQ(OvTipDlg::question(nullptr, QStringLiteral("保存工程"),
                                 QStringLiteral("工程“演出方案 A”已修改。\n是否在关闭前保存修改？"),
                                 FD::Yes | FD::No | FD::Cancel, FD::Yes),
              FD::Yes);
    EXPECT_EQ(answer.answered(), 1);
}

TEST(DialogScreenshots, InputBox)
{
    // The shadow is drawn as where a compositor runs.
    const OvShadowPolicyScope shadows(OvFrameDialog::ShadowPolicy::Always);
    OvDialogAutoAnswer answer;
    answer.run([](QWidget *wrapper) {
        auto *frame = wrapper->findChild<OvFrameDialog *>();
        const QImage shot = shoot(wrapper);
        save(shot, QStringLiteral("uikit_inputbox.png"));
        EXPECT_EQ(frame->size(), QSize(404, 179));
        EXPECT_EQ(shot.size(), QSize(404 + 36 + 40, 179 + 36 + 40));
        expectFrameLook(shot, frame->size());
        // The default OK button is highlighted blue, Cancel is grey.
        QAbstractButton *ok = frame->button(FD::Ok);
        QAbstractButton *cancel = frame->button(FD::Cancel);
        const QPoint okAt = ok->mapTo(wrapper, QPoint(3, 3)) + QPoint(20, 20);
        const QPoint cancelAt = cancel->mapTo(wrapper, QPoint(3, 3)) + QPoint(20, 20);
        EXPECT_TRUE(near(shot.pixelColor(okAt), QColor("#2687fe")));
        EXPECT_TRUE(near(shot.pixelColor(cancelAt), QColor("#4E4E50")));
        OvDialogAutoAnswer::click(wrapper, QStringLiteral("确认"));
    });
    EXPECT_EQ(FD::getText(nullptr, QStringLiteral("新建窗口布局"), QStringLiteral("名称："),
                          QStringLiteral("窗口布局 1")),
              QStringLiteral("窗口布局 1"));
}

class SettingsBody : public OvDialogContentBase
{
public:
    SettingsBody()
    {
        auto *form = new QFormLayout(this);
        form->setContentsMargins(0, 0, 0, 0);
        form->setHorizontalSpacing(16);
        form->setVerticalSpacing(12);
        form->addRow(QStringLiteral("节目名称："), new QLineEdit(QStringLiteral("开场视频")));
        auto *mode = new QComboBox;
        mode->addItems({QStringLiteral("循环播放"), QStringLiteral("播放一次")});
        form->addRow(QStringLiteral("播放方式："), mode);
        auto *volume = new QSpinBox;
        volume->setRange(0, 100);
        volume->setValue(80);
        volume->setSuffix(QStringLiteral(" %"));
        form->addRow(QStringLiteral("音量："), volume);
        form->addRow(QString(), new QCheckBox(QStringLiteral("开机后自动播放")));
    }
    void getFixedSize(int &w, int &h) override
    {
        w = 360;
        h = 150;
    }
};

TEST(DialogScreenshots, BodyDialog)
{
    // The shadow is drawn as where a compositor runs.
    const OvShadowPolicyScope shadows(OvFrameDialog::ShadowPolicy::Always);
    OvFrameDialog frame(QStringLiteral("节目属性"), new SettingsBody, FD::Ok | FD::Cancel | FD::Apply);
    frame.setMaxEnable();
    OvDialogAutoAnswer answer;
    answer.run([&](QWidget *wrapper) {
        const QImage shot = shoot(wrapper);
        save(shot, QStringLiteral("uikit_bodydialog.png"));
        EXPECT_EQ(frame.size(), QSize(360 + 44, 150 + 4 + 52 + 28 + 55));
        expectFrameLook(shot, frame.size());
        OvDialogAutoAnswer::click(wrapper, QStringLiteral("确认"));
    });
    EXPECT_EQ(frame.exec(), FD::Ok);
}

TEST(DialogScreenshots, InactiveFrameTurnsGrey)
{
    OvFrameDialog frame(QStringLiteral("非活动"), new SettingsBody, FD::Ok);
    QWidget other;
    OvDialogAutoAnswer answer;
    answer.run([&](QWidget *wrapper) {
        other.show();
        other.activateWindow();
        QApplication::setActiveWindow(&other);
        QApplication::processEvents();
        const QImage look = frame.grab().toImage();
        EXPECT_TRUE(near(look.pixelColor(0, 100), QColor("#54545a")));
        QApplication::setActiveWindow(wrapper);
        QApplication::processEvents();
        EXPECT_TRUE(near(frame.grab().toImage().pixelColor(0, 100), QColor("#3472c0")));
        OvDialogAutoAnswer::click(wrapper, QStringLiteral("确认"));
    });
    frame.exec();
}

} // namespace
