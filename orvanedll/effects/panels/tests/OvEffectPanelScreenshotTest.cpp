// Pictures of the effect frames a clip shows on the program-file page: a
// blur with a parameter panel unfolded and folded, and two types that never
// have a panel (one of them without parameters), in Chinese and English
// at the page widths of the two screen sizes, written to OV_SCREENSHOT_DIR
// when it is set (to be looked at). Without it the test still lays the
// frames out and checks that no name or note is cut and that every head
// button lies inside its frame. In a child process on a private X display,
// Tab also walks every enabled head button of the frames.
#include "EffectFrameTestSupport.h"

#include "support/OvXvfbChildRun.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QTranslator>

namespace EffectPanelScreenshotCases {

using namespace EffectFrameTest;

constexpr int blur = 18;
constexpr int noBody = 22;
constexpr int noParams = 7;

struct FrameScreenshotTest : FrameTest
{
    OvProgramFileItem *clipWithThree()
    {
        OvProgramFileItem *clip = clipWith(blur);
        for (int type : {noBody, noParams})
            EXPECT_TRUE(OvProgramFileEffects::executeAddEffectOfType(clip, type,
                                                                      OvEffectPanelBase::defaultEffectParams(type)));
        turn();
        return clip;
    }
    QList<OvEffectPanelBase *> shownFrames() const
    {
        QList<OvEffectPanelBase *> frames;
        for (int type : {blur, noBody, noParams})
            if (OvEffectPanelBase *frame = page->effectPanel(type))
                frames << frame;
        return frames;
    }
    // What an operator would see cut or out of place.
    void expectWhole(OvEffectPanelBase *frame)
    {
        const std::string type = std::to_string(frame->effectType());
        QWidget *viewport = ui().scrollAreaWidgetContents->parentWidget();
        EXPECT_LE(frame->minimumSizeHint().width(), viewport->width())
            << "the frame fits the page without pushing it wider " << type;
        // The page's own rows may ask for more than a narrow page gives (it
        // then scrolls sideways); the frame ends where the page's contents
        // end.
        QWidget *contents = ui().scrollAreaWidgetContents;
        const QRect inContents(frame->mapTo(contents, QPoint(0, 0)), frame->size());
        EXPECT_GE(inContents.left(), 0) << type;
        EXPECT_LE(inContents.right(), contents->rect().right()) << "the frame stays inside the page " << type;
        auto *name = frame->findChild<QLabel *>(QStringLiteral("label_EffName"));
        ASSERT_TRUE(name);
        EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance(name->text())) << type;
        if (auto *note = frame->findChild<QLabel *>(QStringLiteral("effectUnavailable")); note && note->isVisible())
            EXPECT_GE(note->height(), note->heightForWidth(note->width())) << "the note is whole " << type;
        for (OvUILIB::OvToolButton *button : frame->findChildren<OvUILIB::OvToolButton *>()) {
            if (!button->isVisibleTo(frame))
                continue;
            const QRect at(button->mapTo(frame, QPoint(0, 0)), button->size());
            EXPECT_TRUE(frame->rect().contains(at)) << button->objectName().toStdString() << " in " << type;
        }
    }
    // The page's part that holds the frames, at the page's width for the
    // screen, the page as tall as its contents so that none is scrolled
    // away.
    QImage picture(const QSize &screen)
    {
        const int width = qMax(341, screen.width() / 5);
        stack->resize(width, screen.height() * 3 / 4);
        turn();
        const int tall = ui().scrollAreaWidgetContents->sizeHint().height() + 4;
        stack->resize(width, qMax(tall, screen.height() * 3 / 4));
        turn();
        QWidget *viewport = ui().scrollAreaWidgetContents->parentWidget();
        EXPECT_LE(ui().scrollAreaWidgetContents->minimumSizeHint().width(), viewport->width())
            << "the page's rows fit its width, so it never scrolls sideways and cuts the frames";
        QRect shown;
        for (OvEffectPanelBase *frame : shownFrames()) {
            expectWhole(frame);
            shown |= QRect(frame->mapTo(stack.get(), QPoint(0, 0)), frame->size());
        }
        return stack->grab(shown.adjusted(-4, -4, 4, 4)).toImage();
    }
};

// The product's English texts while it lives, when the language is "en".
class ShownLanguage
{
public:
    explicit ShownLanguage(const QString &code) : m_code(code)
    {
        if (code != QLatin1String("en"))
            return;
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Language/en/");
        // The library's texts, and the host's, which name the effects of
        // its table.
        m_loaded = m_library.load(folder + QStringLiteral("orvanedll.qm"))
            && m_host.load(folder + QStringLiteral("orvane.qm"));
        EXPECT_TRUE(m_loaded) << "no English texts in " << folder.toStdString();
        if (m_loaded) {
            QCoreApplication::installTranslator(&m_library);
            QCoreApplication::installTranslator(&m_host);
        }
    }
    ~ShownLanguage()
    {
        if (m_loaded) {
            QCoreApplication::removeTranslator(&m_host);
            QCoreApplication::removeTranslator(&m_library);
        }
    }
    // Writes the picture to OV_SCREENSHOT_DIR, when it is set, under the
    // name with the language and the screen size added.
    void keep(const QImage &shot, const QString &name, const QSize &screen) const
    {
        const QString folder = qEnvironmentVariable("OV_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            shot.save(QStringLiteral("%1/%2_%3_%4x%5.png")
                          .arg(folder, name, m_code)
                          .arg(screen.width())
                          .arg(screen.height()));
    }

private:
    QString m_code;
    QTranslator m_library;
    QTranslator m_host;
    bool m_loaded = false;
};

TEST_F(FrameScreenshotTest, FramesFoldedAndUnfoldedInBothLanguagesAndSizes)
{
    const SliderBodies bodies({blur});
    for (const char *code : {"zh", "en"}) {
        const ShownLanguage language{QLatin1String(code)};
        // The frames take their texts when they are built.
        bind(nullptr);
        stack = std::make_unique<QStackedWidget>();
        page = new OvProgramFileArgPage(stack.get());
        stack->addWidget(page);
        stack->show();
        clipWithThree();
        ASSERT_EQ(shownFrames().size(), 3);
        // The frames name the table's effects in the interface's language;
        // a name no catalogue holds shows as it is stored.
        const bool english = QLatin1String(code) == QLatin1String("en");
        EXPECT_EQ(frameOf(blur)->title(), english ? QStringLiteral("Blur") : QStringLiteral("模糊"));
        EXPECT_EQ(frameOf(noBody)->title(), QStringLiteral("效果22"));
        for (const QSize &screen : {QSize(1024, 768), QSize(1920, 1080)}) {
            for (bool folded : {false, true}) {
                for (OvEffectPanelBase *frame : shownFrames())
                    if (frame->foldButton()->isEnabled() && frame->foldButton()->isChecked() != folded)
                        frame->foldButton()->click();
                EXPECT_EQ(frameOf(blur)->body()->isVisible(), !folded);
                language.keep(picture(screen), folded ? QStringLiteral("effectframes_folded")
                                                      : QStringLiteral("effectframes_unfolded"),
                              screen);
            }
        }
        bind(nullptr);
    }
}

// On a real display: Tab from the first frame's fold button reaches every
// enabled head button of every frame, and each of them does something.
TEST_F(FrameScreenshotTest, DISABLED_TabReachesEveryHeadButton)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    const SliderBodies bodies({blur});
    clipWithThree();
    stack->resize(384, 2000);
    turn();
    QSet<QWidget *> wanted;
    for (OvEffectPanelBase *frame : shownFrames())
        for (OvUILIB::OvToolButton *button : frame->findChildren<OvUILIB::OvToolButton *>())
            if (button->isVisibleTo(frame) && button->isEnabled())
                wanted << button;
    // Fold, restore, delete and on/off of the blur and of the type without
    // a panel; delete and on/off of the type without parameters.
    EXPECT_EQ(wanted.size(), 4 + 4 + 2);
    OvUILIB::OvToolButton *first = frameOf(blur)->foldButton();
    first->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([first] { return first->hasFocus(); }, 5000));
    QSet<QWidget *> reached;
    for (int step = 0; step < 200 && reached.size() < wanted.size(); ++step) {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        if (wanted.contains(focused))
            reached << focused;
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(reached.size(), wanted.size());
    takeSent();
    // Space on the focused switch runs its command.
    OvUILIB::OvToolButton *onOff = frameOf(noBody)->enableButton();
    onOff->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([onOff] { return onOff->hasFocus(); }, 5000));
    QTest::keyClick(onOff, Qt::Key_Space);
    turn();
    EXPECT_EQ(types(takeSent()), QList<int>{523});
}

TEST(EffectFramesOnX11, PicturesAndTabOnARealDisplay)
{
    const OvXvfbChildResult run =
        runChildOnXvfb(QStringLiteral("FrameScreenshotTest.*"), 1920, 1080, screenshotFolderEnvironment());
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
    EXPECT_TRUE(run.output.contains(QStringLiteral("[       OK ] FrameScreenshotTest.DISABLED_TabReachesEveryHeadButton")))
        << qPrintable(run.output);
}

} // namespace EffectPanelScreenshotCases
