// The mapping editors and the pad colour editor on the real bindings
// managers: the binding file is written on close only after a real change,
// learning and its conflict warning, hand edits, clearing, the mode
// selectors, the colour grid, the DMX channel box and the OSC copy button.
#include "ExternalControlTestSupport.h"
#include "MidiTestSupport.h"

#include "control/external/ComboBoxNoWheel.h"
#include "control/external/OvBindingFile.h"
#include "control/external/OvDmxKeyEditWidget.h"
#include "control/external/OvDmxManager.h"
#include "control/external/OvDmxSpinBox.h"
#include "control/external/OvMidiExtrnalControlManager.h"
#include "control/external/OvMidiIn.h"
#include "control/external/OvMidiKeyEditWidget.h"
#include "control/external/OvMidiOut.h"
#include "control/external/OvMidiOutColorsWidget.h"
#include "control/external/OvOscKeyEditWidget.h"
#include "control/external/OvOscManager.h"

#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QClipboard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace mappingEditorsTest {

using ExternalControlTest::Fixture;

QString fileOf(const char *name)
{
    return OvBindingFile::defaultPath(QLatin1Char('/') + QLatin1String(name));
}

// Answers the next warning box with OK and keeps its texts.
struct WarningWatch
{
    WarningWatch()
    {
        answers.setTimeout(5000);
    }
    void expectOne()
    {
        answers.run([this](QWidget *dialog) {
            for (QLabel *label : dialog->findChildren<QLabel *>())
                texts << label->text();
            OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
        });
    }
    OvDialogAutoAnswer answers;
    QStringList texts;
};

class MidiEditor : public Fixture
{
public:
    void SetUp() override
    {
        Fixture::SetUp();
        QFile::remove(fileOf("ExternalControlConf_MIDI"));
        in = std::make_unique<OvMidiIn>();
        out = std::make_unique<OvMidiOut>(in.get());
        manager = std::make_unique<OvMidiExtrnalControlManager>(out.get());
        open();
    }
    void TearDown() override
    {
        editor.reset();
        manager.reset();
        out.reset();
        in.reset();
        QFile::remove(fileOf("ExternalControlConf_MIDI"));
        Fixture::TearDown();
    }
    void open()
    {
        editor = std::make_unique<OvMidiKeyEditWidget>(nullptr, manager.get());
        editor->fillTabs();
    }
    bool closeWrites()
    {
        editor.reset();
        return QFile::exists(fileOf("ExternalControlConf_MIDI"));
    }
    void showTab(int category) { editor->tabs()->setCurrentIndex(category); }
    void select(int id)
    {
        const int row = editor->rowOf(id);
        ASSERT_GE(row, 0) << id;
        editor->table()->setCurrentCell(row, 0);
    }
    void learn(Channel_Midi key) { emit manager->channelStudy(key); }
    QString keyText(int id) const { return editor->keyCell(editor->rowOf(id))->text(); }
    QComboBox *combo(const char *name) const { return editor->findChild<QComboBox *>(QLatin1String(name)); }
    void bind(int id, Channel_Midi key)
    {
        MidiInvokeConf conf = manager->invokeConf(id);
        conf.chno = key;
        manager->setInvokeConf(id, conf);
    }

    MidiTest::InstalledBackend midi;
    std::unique_ptr<OvMidiIn> in;
    std::unique_ptr<OvMidiOut> out;
    std::unique_ptr<OvMidiExtrnalControlManager> manager;
    std::unique_ptr<OvMidiKeyEditWidget> editor;
};

TEST_F(MidiEditor, TheFileIsWrittenOnCloseOnlyAfterARealChange)
{
    struct Case
    {
        const char *what;
        std::function<void(MidiEditor &)> edit;
        bool writes;
    };
    const Case cases[] = {
        {"nothing", [](MidiEditor &) {}, false},
        {"learn on and off", [](MidiEditor &t) { t.editor->studyButton()->toggle(); t.editor->studyButton()->toggle(); },
         false},
        {"a mode and back",
         [](MidiEditor &t) {
             t.editor->studyButton()->setChecked(true);
             t.editor->modeSelector(0)->setCurrentIndex(2);
             t.editor->modeSelector(0)->setCurrentIndex(0);
         },
         false},
        {"a learnt key and its clearing",
         [](MidiEditor &t) {
             t.editor->studyButton()->setChecked(true);
             t.select(100002);
             t.learn({0, 3, 62});
             t.editor->onClearBtnClicked();
         },
         true},
        {"a range end",
         [](MidiEditor &t) {
             t.editor->studyButton()->setChecked(true);
             t.select(100003);
             t.editor->onSliderMaxValueChanged(80);
         },
         true},
    };
    for (const Case &c : cases) {
        open();
        c.edit(*this);
        EXPECT_EQ(closeWrites(), c.writes) << c.what;
        QFile::remove(fileOf("ExternalControlConf_MIDI"));
        manager->setInvokeConf(100002, OvMidiExtrnalControlManager::builtInTable().value(100002));
        manager->setInvokeConf(100003, OvMidiExtrnalControlManager::builtInTable().value(100003));
    }
    open();
}

TEST_F(MidiEditor, LearningBindsTheSelectedCommandAndRefusesAKeyAnotherCommandHolds)
{
    learn({1, 0, 7});
    EXPECT_EQ(manager->invokeConf(100003).chno.chn, -1) << "learn is off";
    editor->studyButton()->setChecked(true);
    learn({1, 0, 7});
    EXPECT_EQ(editor->currentCommand(), OvMappingEditorBase::noCommand) << "no row selected";
    select(100003);
    learn({1, 0, 7});
    EXPECT_EQ(manager->invokeConf(100003).chno, (Channel_Midi{1, 0, 7}));
    EXPECT_EQ(keyText(100003), QStringLiteral("omni/CC7"));
    EXPECT_TRUE(editor->clearButtonCell());

    // Another general command: channel 10 meets the omni binding.
    select(100001);
    WarningWatch warning;
    warning.answers.run([&](QWidget *dialog) {
        for (QLabel *label : dialog->findChildren<QLabel *>())
            warning.texts << label->text();
        // What comes while the box is open is not learnt.
        learn({0, 4, 50});
        manager->onChannelStudy(MidiTest::bytes({0x93, 50, 1}));
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    QSignalSpy learnt(manager.get(), &OvMidiExtrnalControlManager::channelStudy);
    learn({1, 10, 7});
    EXPECT_EQ(warning.answers.answered(), 1);
    EXPECT_FALSE(learnt.wait(150)) << "the message during the warning was dropped";
    EXPECT_EQ(learnt.count(), 2) << "only the two emitted here";
    EXPECT_TRUE(warning.texts.contains(QStringLiteral("键值10/CC7已被\"实时模式音量\"指令占用！")))
        << qPrintable(warning.texts.join('|'));
    EXPECT_EQ(manager->invokeConf(100001).chno.chn, -1);
    EXPECT_EQ(keyText(100001), QString());

    learn({0, 10, 73});
    EXPECT_EQ(keyText(100001), QStringLiteral("10/C#1"));
    const MidiInvokeConf bound = manager->invokeConf(100001);
    learn({0, 0, 73});
    EXPECT_EQ(manager->invokeConf(100001), bound) << "the key it has already";
}

TEST_F(MidiEditor, EffectParametersShareKeysAmongThemselves)
{
    bind(100016, {0, 2, 40});
    showTab(1);
    EXPECT_FALSE(editor->groupList()->isHidden());
    editor->groupList()->setCurrentRow(1);
    editor->studyButton()->setChecked(true);
    select(100018);
    learn({0, 2, 40});
    EXPECT_EQ(manager->invokeConf(100018).chno, (Channel_Midi{0, 2, 40}));
    // A general command may not take it.
    showTab(0);
    select(100002);
    WarningWatch warning;
    warning.expectOne();
    learn({0, 2, 40});
    EXPECT_EQ(warning.answers.answered(), 1);
    EXPECT_EQ(manager->invokeConf(100002).chno.chn, -1);
}

TEST_F(MidiEditor, HandEditsClearingAndProposalsKeepWhatTheOperatorSet)
{
    select(100003);
    EXPECT_EQ(combo("comboBoxCtrlM")->currentText(), QStringLiteral("CC")) << "a value command proposes CC";
    select(100002);
    EXPECT_EQ(combo("comboBoxCtrlM")->currentText(), QStringLiteral("Note"));
    EXPECT_EQ(manager->invokeConf(100002), OvMidiExtrnalControlManager::builtInTable().value(100002))
        << "a proposal stores nothing";

    editor->studyButton()->setChecked(true);
    combo("comboBoxCh")->setCurrentIndex(5);
    combo("comboBoxCtrl")->setCurrentIndex(64);
    EXPECT_EQ(manager->invokeConf(100002).chno, (Channel_Midi{0, 5, 64}));
    EXPECT_EQ(keyText(100002), QStringLiteral("5/E0"));
    combo("comboBoxCtrlM")->setCurrentIndex(1);
    EXPECT_EQ(combo("comboBoxCtrl")->currentText(), QStringLiteral("CC64")) << "the key number stays";
    EXPECT_FALSE(editor->findChild<QWidget *>(QStringLiteral("frameLight"))->isVisibleTo(editor.get()));
    EXPECT_TRUE(editor->findChild<QWidget *>(QStringLiteral("frameRange"))->isVisibleTo(editor.get()));

    // Refused: another command holds the result; the selectors go back.
    bind(100001, {0, 0, 66});
    combo("comboBoxCtrlM")->setCurrentIndex(0);
    WarningWatch warning;
    warning.expectOne();
    combo("comboBoxCtrl")->setCurrentIndex(66);
    EXPECT_EQ(warning.answers.answered(), 1);
    EXPECT_EQ(manager->invokeConf(100002).chno, (Channel_Midi{0, 5, 64}));
    EXPECT_EQ(combo("comboBoxCtrl")->currentIndex(), 64);

    ASSERT_TRUE(editor->clearButtonCell());
    editor->onClearBtnClicked();
    EXPECT_EQ(manager->invokeConf(100002).chno, (Channel_Midi{0, -1, 64})) << "type and key stay";
    EXPECT_EQ(keyText(100002), QString());
    EXPECT_FALSE(editor->clearButton()->isVisibleTo(editor.get()));
}

TEST_F(MidiEditor, ARowsModeSelectorChangesItsOwnRowAndMakesItCurrent)
{
    editor->studyButton()->setChecked(true);
    select(100001);
    const int row = editor->rowOf(100002);
    ASSERT_TRUE(editor->modeSelector(row));
    editor->modeSelector(row)->setCurrentIndex(1);
    EXPECT_EQ(manager->invokeConf(100002).mode, 1);
    EXPECT_EQ(manager->invokeConf(100001).mode, 0);
    EXPECT_EQ(editor->currentCommand(), 100002);
    EXPECT_FALSE(editor->modeSelector(editor->rowOf(100003))) << "the volume offers no mode";
}

TEST_F(MidiEditor, ModeCellsGetTheirSelectorWhenReachedAndAClickOpensIt)
{
    editor->resize(900, 600);
    editor->show();
    QTableWidget *table = editor->table();
    const int play = editor->rowOf(100002);
    const int volume = editor->rowOf(100003);
    for (int row = 0; row < table->rowCount(); ++row)
        EXPECT_EQ(table->cellWidget(row, 1), nullptr) << "drawn until reached: row " << row;
    // The keyboard's current row holds its selector, so Tab reaches it.
    table->setCurrentCell(editor->rowOf(100001), 0);
    EXPECT_NE(table->cellWidget(editor->rowOf(100001), 1), nullptr);
    EXPECT_EQ(table->cellWidget(play, 1), nullptr);

    editor->studyButton()->setChecked(true);
    const auto clickModeCell = [table](int row) {
        const QRect cell = table->visualRect(table->model()->index(row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(20, cell.height() / 2));
    };
    clickModeCell(play);
    auto *selector = qobject_cast<QComboBox *>(table->cellWidget(play, 1));
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(selector->view()->isVisible()) << "one click opens its list";
    EXPECT_EQ(table->currentRow(), play);
    selector->hidePopup();
    selector->setCurrentIndex(2);
    EXPECT_EQ(manager->invokeConf(100002).mode, 2);
    EXPECT_EQ(table->item(play, 1)->data(OvMappingEditorBase::modeRole).toInt(), 2) << "the drawn cell follows";

    clickModeCell(volume);
    EXPECT_EQ(table->cellWidget(volume, 1), nullptr) << "the volume offers no mode";
    EXPECT_EQ(table->currentRow(), volume);
}

TEST_F(MidiEditor, OutOfRangeIndexesAreIgnored)
{
    editor->studyButton()->setChecked(true);
    select(100001);
    const MidiInvokeConf before = manager->invokeConf(100001);
    editor->onModeChanged(3);
    editor->on_comboBoxCh_currentIndexChanged(17);
    editor->on_comboBoxCtrl_currentIndexChanged(128);
    editor->on_comboBoxCtrlM_currentIndexChanged(2);
    editor->on_comboBoxValueType_currentIndexChanged(2);
    learn({0, 17, 60});
    EXPECT_EQ(manager->invokeConf(100001), before);
}

TEST_F(MidiEditor, AColourChosenOnTheGridIsStoredForTheState)
{
    editor->studyButton()->setChecked(true);
    select(100001);
    QComboBox *states = combo("comboBoxStatus");
    ASSERT_EQ(states->count(), 3);
    states->setCurrentIndex(1);
    ASSERT_EQ(editor->currentState(), 6);
    OvDialogAutoAnswer answers;
    answers.run([](QWidget *dialog) {
        auto *colours = dialog->findChild<OvMidiOutColorsWidget *>();
        ASSERT_TRUE(colours);
        EXPECT_EQ(colours->colorValue(), qMakePair(95, 0)) << "the state's colour is preselected";
        const QRect cell = OvMidiOutColorsWidget::cellRect(21);
        QTest::mouseClick(colours->grid(), Qt::LeftButton, {}, cell.center());
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    editor->on_btnClr_clicked();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(manager->invokeConf(100001).statusClr.value(6), qMakePair(21, 0));
    EXPECT_EQ(editor->findChild<OvUILIB::OvToolButton *>(QStringLiteral("btnClr"))->text(), QStringLiteral("--21"));
}

TEST_F(MidiEditor, TheClearButtonRidesWithItsRowAndHidesUnderTheHeader)
{
    bind(100001, {0, 1, 60});
    open();
    editor->resize(675, 540);
    editor->show();
    QApplication::processEvents();
    editor->studyButton()->setChecked(true);
    select(100001);
    ASSERT_EQ(editor->clearButtonCell(), editor->keyCell(editor->rowOf(100001)));
    QTableWidget *table = editor->table();
    const QRect cell = table->visualItemRect(editor->clearButtonCell());
    const QPoint origin = table->viewport()->geometry().topLeft();
    EXPECT_EQ(editor->clearButton()->pos(),
              origin + QPoint(cell.right() + 1 - 24, cell.top() + (cell.height() - 14) / 2));
    table->verticalScrollBar()->setValue(OvMappingEditorBase::rowHeight * 3);
    EXPECT_EQ(editor->clearButton()->pos(), QPoint(-14, -14)) << "its row lies under the header";
    EXPECT_TRUE(editor->clearButtonCell()) << "it still belongs to the row";
    table->verticalScrollBar()->setValue(0);
    EXPECT_EQ(editor->clearButton()->pos().y(), origin.y() + (cell.height() - 14) / 2);
}

TEST_F(MidiEditor, TheColourButtonShowsTheStatesColourOrAnEmptySwatch)
{
    MidiInvokeConf conf = manager->invokeConf(100012);
    conf.statusClr = {{0, {130, 0}}, {5, {12, 1}}};
    manager->setInvokeConf(100012, conf);
    select(100012);
    auto *button = editor->findChild<OvUILIB::OvToolButton *>(QStringLiteral("btnClr"));
    EXPECT_EQ(button->text(), QStringLiteral("--130"));
    EXPECT_TRUE(button->icon().isNull()) << "an index outside the palette";
    combo("comboBoxStatus")->setCurrentIndex(1);
    EXPECT_EQ(button->text(), QStringLiteral("--12"));
    ASSERT_FALSE(button->icon().isNull());
    const QImage swatch = button->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(swatch.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(swatch.pixelColor(8, 8), QColor("#242425"));
}

TEST_F(MidiEditor, TheColourGridHitsLabelsAndPalettes)
{
    struct Hit
    {
        QPoint at;
        int index;
    };
    for (const Hit &hit : {Hit{{20, 10}, 0}, Hit{{79, 73}, 0}, Hit{{80, 10}, 1}, Hit{{619, 841}, 129},
                           Hit{{19, 30}, -1}, Hit{{30, 9}, -1}, Hit{{620, 30}, -1}, Hit{{30, 842}, -1},
                           Hit{{200, 74}, 13}})
        EXPECT_EQ(OvMidiOutColorsWidget::cellAt(hit.at), hit.index) << hit.at.x() << "," << hit.at.y();
    EXPECT_EQ(OvMidiOutColorsWidget::cellRect(13), QRect(200, 74, 60, 60));
    EXPECT_TRUE(OvMidiOutColorsWidget::cellRect(128).isEmpty());

    OvMidiOutColorsWidget colours({{1, {3, 0}}, {4, {3, 0}}, {2, {3, 1}}}, nullptr, manager.get());
    EXPECT_EQ(colours.cellLabel(3, 0), QStringLiteral("3-%1, %2").arg(manager->stateName(1), manager->stateName(4)));
    EXPECT_EQ(colours.cellLabel(4, 0), QStringLiteral("4"));
    EXPECT_EQ(colours.cellLabel(3, 1), QStringLiteral("3-%1").arg(manager->stateName(2)));

    // Resting on a cell shows its label as the tool tip.
    QMouseEvent move(QEvent::MouseMove, OvMidiOutColorsWidget::cellRect(3).center(), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(colours.grid(), &move);
    EXPECT_EQ(colours.toolTipText(), colours.cellLabel(3, 0));

    // A click beyond the last colour selects nothing.
    QTest::mouseClick(colours.grid(), Qt::LeftButton, {}, QPoint(600, 830));
    EXPECT_EQ(colours.colorValue().first, -1);

    colours.setColorValue({5, 1});
    EXPECT_EQ(colours.tabs()->currentIndex(), 1);
    EXPECT_EQ(colours.colorValue(), qMakePair(5, 1));
    const QImage grid = colours.grid()->pixmap(Qt::ReturnByValue).toImage();
    for (int index : {0, 64, 127}) {
        const QRect cell = OvMidiOutColorsWidget::cellRect(index);
        EXPECT_EQ(grid.pixelColor(cell.left() + 30, cell.top() + 22), QColor("#242425")) << index;
        EXPECT_EQ(grid.pixelColor(cell.left() + 10, cell.top() + 10), QColor(Qt::white)) << "swatch frame";
    }
    colours.tabs()->setCurrentIndex(0);
    const QImage pads = colours.grid()->pixmap(Qt::ReturnByValue).toImage();
    const QRect cell = OvMidiOutColorsWidget::cellRect(127);
    EXPECT_EQ(pads.pixelColor(cell.left() + 30, cell.top() + 22), QColor("#4B1502"));
    EXPECT_EQ(colours.colorValue(), qMakePair(5, 0)) << "the index stays, the palette follows the tab";
}

class DmxEditor : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        QFile::remove(fileOf("ExternalControlConf_DMX"));
        manager = std::make_unique<OvDmxManager>();
        editor = std::make_unique<OvDmxKeyEditWidget>(nullptr, manager.get());
        editor->fillTabs();
        editor->show();
    }
    void TearDown() override
    {
        editor.reset();
        manager.reset();
        QFile::remove(fileOf("ExternalControlConf_DMX"));
        Fixture::TearDown();
    }
    void select(int id) { editor->table()->setCurrentCell(editor->rowOf(id), 0); }
    void type(const QString &text)
    {
        OvDmxSpinBox *box = editor->channelBox();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    std::unique_ptr<OvDmxManager> manager;
    std::unique_ptr<OvDmxKeyEditWidget> editor;
};

TEST_F(DmxEditor, TheChannelBoxActsOnEnterAndZeroUnbinds)
{
    select(100002);
    editor->studyButton()->setChecked(true);
    type(QStringLiteral("1"));
    EXPECT_EQ(manager->invokeConf(100002).chno, -1) << "typing alone does nothing";
    QTest::keyClick(editor->channelBox(), Qt::Key_Return);
    EXPECT_EQ(manager->invokeConf(100002).chno, 0);
    EXPECT_EQ(editor->keyCell(editor->rowOf(100002))->text(), QStringLiteral("Ch1"));
    QTest::keyClick(editor->channelBox(), Qt::Key_Up);
    EXPECT_EQ(manager->invokeConf(100002).chno, 1) << "the arrows act at once";
    type(QStringLiteral("9"));
    EXPECT_EQ(manager->invokeConf(100002).chno, 1);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(editor->channelBox(), &leave);
    EXPECT_EQ(manager->invokeConf(100002).chno, 8) << "leaving the box acts";
    type(QStringLiteral("2"));
    QTest::keyClick(editor->channelBox(), Qt::Key_Return);
    EXPECT_EQ(editor->clearButtonCell(), editor->keyCell(editor->rowOf(100002)));

    // Another command's channel is refused and the box goes back.
    select(100001);
    WarningWatch warning;
    warning.expectOne();
    type(QStringLiteral("2"));
    QTest::keyClick(editor->channelBox(), Qt::Key_Return);
    EXPECT_EQ(warning.answers.answered(), 1);
    EXPECT_TRUE(warning.texts.contains(QStringLiteral("键值Ch2已被\"全局停止\"指令占用！")))
        << qPrintable(warning.texts.join('|'));
    EXPECT_EQ(manager->invokeConf(100001).chno, -1);
    EXPECT_EQ(editor->channelBox()->value(), 0);
    EXPECT_EQ(editor->channelBox()->text(), QString()) << "0 shows as an empty box";

    select(100002);
    EXPECT_EQ(editor->channelBox()->value(), 2);
    type(QString());
    QTest::keyClick(editor->channelBox(), Qt::Key_Backspace);
    QTest::keyClick(editor->channelBox(), Qt::Key_Return);
    EXPECT_EQ(manager->invokeConf(100002).chno, -1);
    EXPECT_EQ(editor->keyCell(editor->rowOf(100002))->text(), QString());
    EXPECT_FALSE(editor->clearButtonCell());
    editor.reset();
    EXPECT_FALSE(QFile::exists(fileOf("ExternalControlConf_DMX"))) << "bound and unbound again";
}

TEST_F(DmxEditor, LearningTakesAChannelAndARowSelectorActsOnItsRow)
{
    emit manager->channelStudy(4);
    select(100001);
    emit manager->channelStudy(4);
    EXPECT_EQ(manager->invokeConf(100001).chno, -1) << "learn is off";
    editor->studyButton()->setChecked(true);
    emit manager->channelStudy(4);
    EXPECT_EQ(editor->keyCell(editor->rowOf(100001))->text(), QStringLiteral("Ch5"));
    EXPECT_EQ(editor->channelBox()->value(), 5);
    emit manager->channelStudy(4);
    emit manager->channelStudy(512);
    EXPECT_EQ(manager->invokeConf(100001).chno, 4);

    const int row = editor->rowOf(100002);
    editor->modeSelector(row)->setCurrentIndex(2);
    EXPECT_EQ(manager->invokeConf(100002).mode, 2);
    EXPECT_EQ(manager->invokeConf(100001).mode, 0);
    EXPECT_EQ(editor->table()->currentRow(), row);
    editor.reset();
    EXPECT_TRUE(QFile::exists(fileOf("ExternalControlConf_DMX")));
    EXPECT_FALSE(manager->isLearning());
}

class OscEditor : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        QFile::remove(fileOf("ExternalControlConf_OSC"));
        manager = std::make_unique<OvOscManager>();
        editor = std::make_unique<OvOscKeyEditWidget>(nullptr, manager.get());
        editor->fillTabs();
    }
    void TearDown() override
    {
        editor.reset();
        manager.reset();
        QFile::remove(fileOf("ExternalControlConf_OSC"));
        Fixture::TearDown();
    }
    std::unique_ptr<OvOscManager> manager;
    std::unique_ptr<OvOscKeyEditWidget> editor;
};

TEST_F(OscEditor, CopyPutsTheExactAddressOnTheClipboard)
{
    EXPECT_FALSE(editor->copyButton()->isEnabled()) << "nothing selected, nothing to copy";
    editor->table()->setCurrentCell(editor->rowOf(100004), 0);
    EXPECT_EQ(editor->addressEdit()->text(), QStringLiteral("/osc/play/GlobalMute"));
    QTest::mouseClick(editor->copyButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("/osc/play/GlobalMute"));
}

TEST_F(OscEditor, ModeSelectorsFollowTheSettingsButtonAndOnlyARealChangeWrites)
{
    for (int id : {100003, 100004, 100014})
        EXPECT_FALSE(editor->modeSelector(editor->rowOf(id))) << id;
    ASSERT_TRUE(editor->modeSelector(editor->rowOf(100001)));
    EXPECT_FALSE(editor->modeSelector(editor->rowOf(100001))->isEnabled());
    editor->studyButton()->setChecked(true);
    editor->tabs()->setCurrentIndex(2);
    for (int id = 100025; id <= 100056; ++id) {
        ASSERT_TRUE(editor->modeSelector(editor->rowOf(id))) << id;
        EXPECT_TRUE(editor->modeSelector(editor->rowOf(id))->isEnabled()) << id;
    }
    const int call = editor->rowOf(100030);
    editor->modeSelector(call)->setCurrentIndex(1);
    EXPECT_EQ(manager->invokeConf(100030).mode, 1);
    editor->modeSelector(call)->setCurrentIndex(0);
    editor.reset();
    EXPECT_FALSE(QFile::exists(fileOf("ExternalControlConf_OSC"))) << "changed and changed back";
    editor = std::make_unique<OvOscKeyEditWidget>(nullptr, manager.get());
    editor->fillTabs();
    editor->studyButton()->setChecked(true);
    editor->modeSelector(editor->rowOf(100002))->setCurrentIndex(2);
    editor.reset();
    EXPECT_TRUE(QFile::exists(fileOf("ExternalControlConf_OSC")));
    OvOscManager reread;
    ASSERT_TRUE(reread.readConfig());
    EXPECT_EQ(reread.invokeConf(100002).mode, 2);
}

} // namespace mappingEditorsTest
