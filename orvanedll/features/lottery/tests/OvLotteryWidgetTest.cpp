// The prize-draw editor on a real draw: the participants it imports from a
// folder, the questions before a change that breaks a draw under way, the
// reset carried out only with Ok, the name rule, the preview, and the prize
// table's names, places and delete buttons.
#include "LotteryPanelsTestSupport.h"

#include "features/lottery/OvLotteryWardModel.h"
#include "features/lottery/OvLotteryWidget.h"

#include "commands/MediaLotterySetting.h"
#include "smallwidgets/OvTableWidget.h"
#include "support/OvScopedSetting.h"
#include "support/OvTestPaths.h"
#include "widgets/OvToolButton.h"

#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableView>
#include <QTranslator>

namespace LotteryPanelsTest {

using OvUILIB::OvToolButton;

struct Editor
{
    explicit Editor(OvLotteryMediaItem *draw) : form(draw, draw->setting(true)) {}
    OvLotteryWidget form;
    QLineEdit *name = form.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    OvTableWidget *persons = form.findChild<OvTableWidget *>(QStringLiteral("personTable"));
    QLabel *total = form.findChild<QLabel *>(QStringLiteral("tatalLabel"));
    QTableView *prizes = form.findChild<QTableView *>(QStringLiteral("awardTable"));
    OvToolButton *add = form.findChild<OvToolButton *>(QStringLiteral("addAward"));
    QWidget *picture = form.findChild<QWidget *>(QStringLiteral("picture"));
    QStringList personNames() const
    {
        QStringList names;
        for (int row = 0; row < persons->model()->rowCount(); ++row)
            names.append(persons->model()->index(row, 1).data().toString());
        return names;
    }
    QStringList prizeNames() const
    {
        QStringList names;
        for (int row = 0; row < prizes->model()->rowCount(); ++row)
            names.append(prizes->model()->index(row, 0).data().toString());
        return names;
    }
    QList<OvToolButton *> deleteButtons() const
    {
        // A removed row's cell goes with the next turn of the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return prizes->findChildren<OvToolButton *>(QStringLiteral("deletePrize"));
    }
    // Commits an editor of the cell the way the table does when it closes.
    void commit(int row, int column, const std::function<void(QWidget *)> &edit)
    {
        const QModelIndex index = prizes->model()->index(row, column);
        QAbstractItemDelegate *delegate = prizes->itemDelegate();
        QStyleOptionViewItem option;
        QWidget *editor = delegate->createEditor(prizes->viewport(), option, index);
        delegate->setEditorData(editor, index);
        edit(editor);
        delegate->setModelData(editor, prizes->model(), index);
        delete editor;
    }
};

const QVector<st_LotterySetting::Prize> twoPrizes{{QStringLiteral("一等奖"), 2, 0}, {QStringLiteral("三等奖"), 3, 0}};

using OvLotteryWidgetTest = DrawFixture;

TEST_F(OvLotteryWidgetTest, ImportsOnePictureAParticipantByTheNameBeforeTheFirstDot)
{
    makeDraw(0, twoPrizes);
    QTemporaryDir folder;
    for (const char *name : {"a.jpg", "a.png", "b.c.jpg", "b.jpg", "C.PNG", "notes.txt", ".hidden.png"})
        makePhoto(folder.filePath(QString::fromUtf8(name)));
    Editor editor(draw.get());
    editor.form.importParticipants(folder.path());
    EXPECT_EQ(editor.personNames(), (QStringList{"C", "a", "b"}));
    EXPECT_EQ(editor.total->text(), QStringLiteral("总人数：3"));
    EXPECT_EQ(editor.persons->currentIndex().row(), 0);
    EXPECT_EQ(editor.persons->model()->index(1, 2).data().toString().left(folder.path().size()), folder.path());
    EXPECT_EQ(editor.form.lotterySetting().folder, folder.path());

    QFile::remove(folder.filePath(editor.form.lotterySetting().fileNames().at(1)));
    EXPECT_EQ(editor.persons->model()->index(1, 2).data().toString(), QStringLiteral("照片缺失"));
}

TEST_F(OvLotteryWidgetTest, NewParticipantsOfADrawUnderWayAskFirstAndTheResetWaitsForOk)
{
    makeDraw(4, twoPrizes);
    drawOnce();
    QTemporaryDir other;
    makePhoto(other.filePath(QStringLiteral("x.png")));
    Editor editor(draw.get());
    ASSERT_EQ(editor.form.lotterySetting().prizes.first().drawn, 1);

    const struct {
        QString folder;
        const char *verb;
    } cases[] = {{dir.path(), "刷新"}, {other.path(), "重新导入"}};
    OvDialogAutoAnswer answers;
    for (const auto &c : cases) {
        QString question;
        answer(answers, QStringLiteral("否"), &question);
        editor.form.importParticipants(c.folder);
        EXPECT_TRUE(question.contains(QStringLiteral("抽奖已开始，不建议%1名单").arg(QString::fromUtf8(c.verb))))
            << qPrintable(question);
        EXPECT_EQ(editor.personNames().size(), 4);
        EXPECT_FALSE(editor.form.resetAgreed());
    }
    answer(answers, QStringLiteral("是"), nullptr);
    editor.form.importParticipants(other.path());
    EXPECT_EQ(editor.personNames(), QStringList{"x"});
    EXPECT_TRUE(editor.form.resetAgreed());
    EXPECT_EQ(editor.form.lotterySetting().prizes.first().drawn, 0);
    // Agreed, not yet done: the draw keeps its winner until Ok.
    EXPECT_EQ(draw->records(true).size(), 1);
    // Once agreed, further changes ask nothing.
    editor.form.importParticipants(dir.path());
    EXPECT_EQ(answers.answered(), 3);

    QByteArray stream;
    editor.form.getParam(&stream);
    EXPECT_TRUE(draw->records(true).isEmpty());
    st_LotterySetting sent;
    QString fault;
    ASSERT_TRUE(CmdImpl::Media::LotterySetting::readSettingStream(stream, &sent, &fault)) << qPrintable(fault);
    EXPECT_EQ(sent.folder, dir.path());
    EXPECT_EQ(sent.persons.size(), 4);
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(OvLotteryWidgetTest, CancelAfterAgreeingToAResetLeavesTheDrawAsItWas)
{
    makeDraw(4, twoPrizes);
    drawOnce();
    const OvLotteryDrawData before = draw->drawData();
    {
        Editor editor(draw.get());
        OvDialogAutoAnswer answers;
        answer(answers, QStringLiteral("是"), nullptr);
        editor.form.importParticipants(dir.path());
        ASSERT_TRUE(editor.form.resetAgreed());
    }
    EXPECT_EQ(draw->records(true), before.records);
    EXPECT_EQ(draw->pool(), before.pool);
}

TEST_F(OvLotteryWidgetTest, AnEmptyNameKeepsTheDialogOpen)
{
    makeDraw(1, twoPrizes);
    Editor editor(draw.get());
    EXPECT_EQ(editor.name->text(), QStringLiteral("年会"));
    EXPECT_FALSE(editor.form.checkName());
    EXPECT_TRUE(editor.form.onOk());
    editor.name->clear();
    OvDialogAutoAnswer answers;
    QString message;
    answer(answers, QStringLiteral("确认"), &message);
    EXPECT_TRUE(editor.form.checkName());
    EXPECT_TRUE(message.contains(QStringLiteral("名称不能为空!")));
    editor.name->setText(QStringLiteral("新年抽奖"));
    EXPECT_EQ(editor.form.lotterySetting().name, QStringLiteral("新年抽奖"));
}

TEST_F(OvLotteryWidgetTest, TheNameRuleRefusesEachMarkOfTheList)
{
    const QString refused = QString::fromUtf8("-+/%`~\\\"!@#$^&*()=|{}':;,[].<>?【】“”？：；、《》（）—");
    ASSERT_EQ(refused.size(), 44);
    QRegularExpressionValidator validator(OvLotteryWidget::nameRule());
    for (const QChar mark : refused) {
        QString text = QStringLiteral("年会") + mark;
        int position = 0;
        EXPECT_EQ(validator.validate(text, position), QValidator::Invalid) << qPrintable(QString(mark));
    }
    for (const char *accepted : {"", "年会抽奖 2024", "Prize_1", "一等奖"}) {
        QString text = QString::fromUtf8(accepted);
        int position = 0;
        EXPECT_EQ(validator.validate(text, position), QValidator::Acceptable) << accepted;
    }
}

TEST_F(OvLotteryWidgetTest, ThePreviewShowsThePlaceholderOrThePhotoCentred)
{
    makeDraw(0, twoPrizes);
    QTemporaryDir folder;
    makePhoto(folder.filePath(QStringLiteral("tall.png")), 60, 400);
    makePhoto(folder.filePath(QStringLiteral("wide.png")), 800, 60);
    Editor editor(draw.get());
    editor.form.show();
    const auto shot = [&] { return editor.picture->grab().toImage(); };
    const QImage none = shot();
    EXPECT_NE(none.pixel(none.width() / 2, none.height() / 2), QColor(Qt::black).rgb());

    editor.form.importParticipants(folder.path());
    editor.persons->setCurrentIndex(editor.persons->model()->index(0, 0));
    const QImage tall = shot();
    // A tall photo fills the height, centred across; a wide one the width.
    EXPECT_NE(tall.pixel(tall.width() / 2, 2), tall.pixel(2, 2));
    EXPECT_EQ(tall.pixel(2, 2), tall.pixel(2, tall.height() - 3));
    editor.persons->setCurrentIndex(editor.persons->model()->index(1, 0));
    const QImage wide = shot();
    EXPECT_NE(wide.pixel(2, wide.height() / 2), wide.pixel(2, 2));
    EXPECT_EQ(wide.pixel(2, 2), wide.pixel(wide.width() - 3, 2));
}

TEST_F(OvLotteryWidgetTest, NewPrizesTakeTheFirstFreeName)
{
    makeDraw(1, twoPrizes);
    Editor editor(draw.get());
    editor.add->click();
    EXPECT_EQ(editor.prizeNames(), (QStringList{"一等奖", "三等奖", "二等奖"}));
    EXPECT_EQ(editor.prizes->model()->index(2, 1).data().toString(), QStringLiteral("1名"));
    EXPECT_EQ(editor.prizes->currentIndex(), editor.prizes->model()->index(2, 1));
    editor.add->click();
    EXPECT_EQ(editor.prizeNames().last(), QStringLiteral("四等奖"));
    ASSERT_EQ(editor.deleteButtons().size(), 4);

    // Deleting every prize and adding one starts from 一等奖 again.
    for (int left = 4; left > 0 && !editor.deleteButtons().isEmpty(); --left)
        editor.deleteButtons().first()->click();
    EXPECT_TRUE(editor.prizeNames().isEmpty());
    editor.add->click();
    EXPECT_EQ(editor.prizeNames(), QStringList{"一等奖"});
    EXPECT_EQ(editor.form.lotterySetting().prizes.size(), 1);
}

TEST_F(OvLotteryWidgetTest, TheTabsShowTheirOwnControlsAndTabReachesBoth)
{
    makeDraw(1, twoPrizes);
    Editor editor(draw.get());
    editor.form.show();
    auto *person = editor.form.findChild<OvToolButton *>(QStringLiteral("person"));
    auto *award = editor.form.findChild<OvToolButton *>(QStringLiteral("award"));
    ASSERT_TRUE(person && award);
    EXPECT_TRUE(person->isChecked());
    EXPECT_TRUE(editor.persons->isVisible());
    EXPECT_FALSE(editor.prizes->isVisible());
    EXPECT_FALSE(editor.add->isVisible());
    award->click();
    EXPECT_FALSE(person->isChecked());
    EXPECT_FALSE(editor.persons->isVisible());
    EXPECT_TRUE(editor.prizes->isVisible());
    EXPECT_TRUE(editor.add->isVisible());
    for (OvToolButton *tab : {person, award})
        EXPECT_TRUE(tab->focusPolicy() & Qt::TabFocus) << qPrintable(tab->objectName());
}

TEST_F(OvLotteryWidgetTest, InEnglishNewPrizesAreNumbered)
{
    OvScopedSetting english(QStringLiteral("Language"), QStringLiteral("en"));
    makeDraw(1, {});
    Editor editor(draw.get());
    editor.add->click();
    editor.add->click();
    EXPECT_EQ(editor.prizeNames(), (QStringList{"Prize 1", "Prize 2"}));
    // The places column counts in English: "1 place", "3 places".
    QTranslator catalogue;
    ASSERT_TRUE(catalogue.load(OvTest::buildDir() + QStringLiteral("/bin/Language/en/orvanedll.qm")));
    QCoreApplication::installTranslator(&catalogue);
    for (int row = 0; row < editor.prizes->model()->rowCount(); ++row) {
        const QString places = editor.prizes->model()->index(row, 1).data().toString();
        const int count = places.section(QLatin1Char(' '), 0, 0).toInt();
        EXPECT_EQ(places, count == 1 ? QStringLiteral("1 place") : QStringLiteral("%1 places").arg(count)) << qPrintable(places);
    }
    QCoreApplication::removeTranslator(&catalogue);
}

TEST_F(OvLotteryWidgetTest, EmptyAndDuplicateNamesAreRefusedAndLongOnesCut)
{
    makeDraw(1, twoPrizes);
    Editor editor(draw.get());
    QAbstractItemModel *model = editor.prizes->model();
    OvDialogAutoAnswer answers;
    QString first;
    QString second;
    answer(answers, QStringLiteral("确认"), &first);
    EXPECT_FALSE(model->setData(model->index(0, 0), QStringLiteral("  ")));
    answer(answers, QStringLiteral("确认"), &second);
    EXPECT_FALSE(model->setData(model->index(0, 0), QStringLiteral(" 三等奖 ")));
    EXPECT_TRUE(first.contains(QStringLiteral("奖项名称不能为空！")));
    EXPECT_TRUE(second.contains(QStringLiteral("奖项名称不能重复！")));
    EXPECT_EQ(editor.prizeNames(), (QStringList{"一等奖", "三等奖"}));

    EXPECT_TRUE(model->setData(model->index(0, 0), QStringLiteral(" 特等奖 ")));
    EXPECT_EQ(editor.prizeNames().first(), QStringLiteral("特等奖"));
    // Twenty characters at most, and never half of one.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\x81");
    const struct {
        QString typed;
        QString kept;
    } cuts[] = {{QString(25, QChar(0x5956)), QString(20, QChar(0x5956))},
                {QString(19, QLatin1Char('x')) + emoji, QString(19, QLatin1Char('x'))},
                {QString(18, QLatin1Char('x')) + emoji, QString(18, QLatin1Char('x')) + emoji}};
    for (const auto &cut : cuts)
        EXPECT_EQ(OvLotteryWardModel::cutName(cut.typed), cut.kept);
    editor.commit(1, 0, [](QWidget *widget) {
        auto *line = qobject_cast<QLineEdit *>(widget);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->maxLength(), 20);
        line->setText(QString(18, QLatin1Char('x')) + QString::fromUtf8("\xF0\x9F\x8E\x81") + QStringLiteral("y"));
    });
    EXPECT_EQ(editor.prizeNames().at(1), QString(18, QLatin1Char('x')) + emoji);
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(OvLotteryWidgetTest, ADrawnPrizeAsksBeforeFewerPlacesARenameOrItsDeletion)
{
    makeDraw(5, twoPrizes);
    ASSERT_TRUE(draw->changePrize(QStringLiteral("一等奖")));
    drawOnce();
    drawOnce();
    Editor editor(draw.get());
    ASSERT_EQ(editor.prizes->model()->index(0, 2).data().toInt(), 2);
    OvDialogAutoAnswer answers;
    const auto setPlaces = [](int places) {
        return [places](QWidget *widget) {
            auto *spin = qobject_cast<QSpinBox *>(widget);
            ASSERT_NE(spin, nullptr);
            EXPECT_EQ(spin->suffix(), QStringLiteral("名"));
            EXPECT_EQ(spin->maximum(), 1000);
            spin->setValue(places);
        };
    };
    // More places, or as many as are drawn, ask nothing.
    editor.commit(0, 1, setPlaces(4));
    editor.commit(0, 1, setPlaces(2));
    EXPECT_EQ(answers.answered(), 0);
    EXPECT_EQ(editor.form.lotterySetting().prizes.first().total, 2);

    QString places;
    QString rename;
    QString removal;
    answer(answers, QStringLiteral("否"), &places);
    editor.commit(0, 1, setPlaces(1));
    answer(answers, QStringLiteral("否"), &rename);
    editor.commit(0, 0, [](QWidget *) {});
    answer(answers, QStringLiteral("否"), &removal);
    editor.deleteButtons().first()->click();
    EXPECT_TRUE(places.contains(QStringLiteral("该奖项已使用2名，总奖项不能低于2名"))) << qPrintable(places);
    EXPECT_EQ(editor.form.lotterySetting().prizes.first().total, 2);
    EXPECT_TRUE(rename.contains(QStringLiteral("该奖项已使用， 不能重命名")));
    EXPECT_TRUE(removal.contains(QStringLiteral("该奖项已使用，不建议删除此奖项")));
    EXPECT_EQ(editor.prizeNames(), (QStringList{"一等奖", "三等奖"}));
    EXPECT_FALSE(editor.form.resetAgreed());

    answer(answers, QStringLiteral("是"), nullptr);
    editor.deleteButtons().first()->click();
    EXPECT_EQ(editor.prizeNames(), QStringList{"三等奖"});
    EXPECT_TRUE(editor.form.resetAgreed());
    EXPECT_EQ(draw->records(true).size(), 2);
    EXPECT_EQ(answers.timedOut(), 0);
}

} // namespace LotteryPanelsTest
