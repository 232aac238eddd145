// Pictures of the picture-optimisation page, the progress dialog, the
// cabinet pattern page and the screen capture settings in their framed
// dialogs, in Chinese and in English, written to "creation-dialog-shots"
// beside the build for a person to look at. By machine: each frame shows its
// body whole and the English texts replace the Chinese ones.
#include "features/creation/OvBoxBodySetter.h"
#include "features/creation/OvPictureOpt.h"
#include "features/creation/OvPictureProgress.h"
#include "features/creation/OvScreenCapatureWidget.h"

#include "dialogs/OvFrameDialog.h"
#include "support/OvTestPaths.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>

namespace CreationDialogShots {

struct Shot
{
    const char *name;
    const char *title;
    std::function<OvDialogContentBase *()> make;
    OvFrameDialog::StandardButtons buttons;
};

QString shotDir()
{
    return OvTest::buildDir() + QStringLiteral("/creation-dialog-shots");
}

bool hasHan(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

// The texts of the labels, buttons and list entries of a body.
QStringList shownTexts(QWidget *body)
{
    QStringList texts;
    for (QLabel *label : body->findChildren<QLabel *>())
        texts << label->text();
    for (QAbstractButton *button : body->findChildren<QAbstractButton *>())
        texts << button->text();
    for (QComboBox *box : body->findChildren<QComboBox *>())
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
    return texts;
}

class DialogShots : public ::testing::TestWithParam<const char *>
{
public:
    void SetUp() override
    {
        if (QLatin1String(GetParam()) == QLatin1String("en")) {
            const QString folder = OvTest::buildDir() + QStringLiteral("/bin/Language/en");
            for (const char *name : {"orvanedll.qm", "ovuilib.qm"})
                if (QFile::exists(folder + QLatin1Char('/') + QLatin1String(name))) {
                    auto *translator = new QTranslator;
                    ASSERT_TRUE(translator->load(folder + QLatin1Char('/') + QLatin1String(name)));
                    QCoreApplication::installTranslator(translator);
                    translators.append(translator);
                }
            ASSERT_FALSE(translators.isEmpty());
        }
        QDir().mkpath(shotDir());
    }
    void TearDown() override
    {
        for (QTranslator *translator : translators) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    QList<QTranslator *> translators;
};

TEST_P(DialogShots, EveryCreationDialogIsShotWhole)
{
    const bool english = QLatin1String(GetParam()) == QLatin1String("en");
    using B = OvFrameDialog;
    const Shot shots[] = {
        {"picture-opt", "启动图片优化", [] { return new OvPictureOpt; }, B::StandardButtons(B::Ok | B::Cancel)},
        {"picture-progress", "素材优化", [] { return new OvPictureProgress; }, B::StandardButtons(B::Ok | B::Cancel)},
        {"cabinet", "箱体图",
         [] {
             auto *page = new OvBoxBodySetter;
             page->setBoxBodyStru(st_BoxBodyMediaStru());
             return page;
         },
         B::StandardButtons(B::Ok | B::Cancel | B::Apply)},
        {"screen-capture", "本地截屏", [] { return new OvScreenCapatureWidget; }, B::StandardButtons(B::Ok | B::Cancel)},
    };
    const QSize screen = QGuiApplication::primaryScreen()->size();
    for (const Shot &shot : shots) {
        OvDialogContentBase *body = shot.make();
        OvFrameDialog frame(QString::fromUtf8(shot.title), body, shot.buttons, nullptr);
        frame.show();
        QTest::qWait(50);
        const QString path = QStringLiteral("%1/%2-%3-%4x%5.png")
                                 .arg(shotDir(), QLatin1String(shot.name), QLatin1String(GetParam()))
                                 .arg(screen.width())
                                 .arg(screen.height());
        EXPECT_TRUE(frame.grab().save(path)) << shot.name;
        // The whole frame is on the screen, its buttons included.
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(room.contains(frame.frameGeometry())) << shot.name << " frame " << frame.width() << 'x'
                                                           << frame.height() << " on " << room.width() << 'x'
                                                           << room.height();
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString(path).replace(QStringLiteral(".png"),
                                                                                   QStringLiteral("-screen.png")));
        EXPECT_TRUE(frame.geometry().contains(body->mapTo(&frame, body->rect().bottomRight())) || !frame.isVisible())
            << shot.name;
        QStringList texts;
        for (QLabel *label : body->findChildren<QLabel *>())
            texts << label->text();
        const QString joined = texts.join(QLatin1Char('|'));
        // In English no control the operator reads is left in Chinese.
        if (english)
            for (const QString &text : shownTexts(body))
                EXPECT_FALSE(hasHan(text)) << shot.name << ": " << text.toStdString();
        if (QLatin1String(shot.name) == QLatin1String("screen-capture"))
            EXPECT_EQ(joined.contains(QStringLiteral("Name:")), english) << joined.toStdString();
        if (QLatin1String(shot.name) == QLatin1String("cabinet"))
            EXPECT_EQ(joined.contains(QStringLiteral("Basic settings")), english) << joined.toStdString();
        frame.close();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogShots, ::testing::Values("zh", "en"));

} // namespace CreationDialogShots
