#include "delegates/OvItemDelegate.h"
#include "delegates/OvLabelEditor.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTextCodec>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
struct LabelFixture
{
    QWidget window;
    QLabel *label;
    OvLabelEditor editor;
    LabelFixture() : label(new QLabel(QStringLiteral("旧名"), &window)), editor(label)
    {
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
        label->setGeometry(10, 10, 120, 24);
        window.show();
    }
    void finishWith(const QString &text)
    {
        editor.beginEdit();
        ASSERT_NE(editor.currentEditor(), nullptr);
        editor.currentEditor()->setText(text);
        emit editor.currentEditor()->editingFinished();
    }
};
}

TEST(OvLabelEditorTest, EditorCoversTheLabelWithItsTextSelected)
{
    LabelFixture f;
    QTest::mouseDClick(f.label, Qt::LeftButton);
    QLineEdit *edit = f.editor.currentEditor();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->geometry(), f.label->geometry());
    EXPECT_EQ(edit->text(), QStringLiteral("旧名"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("旧名"));
}

TEST(OvLabelEditorTest, UnchangedOrRefusedTextsChangeNothing)
{
    LabelFixture f;
    QSignalSpy done(&f.editor, &OvLabelEditor::editDone);
    f.finishWith(QStringLiteral("旧名"));
    EXPECT_EQ(done.count(), 0);
    f.editor.setFinishedHandler([](const QString &) { return false; });
    f.finishWith(QStringLiteral("新名"));
    EXPECT_EQ(done.count(), 0);
    EXPECT_EQ(f.label->text(), QStringLiteral("旧名"));
    f.editor.setFinishedHandler([](const QString &t) { return t != QStringLiteral("坏"); });
    f.finishWith(QStringLiteral("新名"));
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(done[0][0].toString(), QStringLiteral("新名"));
    EXPECT_EQ(f.label->text(), QStringLiteral("新名"));
}

TEST(OvLabelEditorTest, LongNamesAreCutToTheByteLimitBetweenCharacters)
{
    struct Case { const char *typed; const char *stored; };
    const Case cases[] = {
        {"节目名称很长", "节目名称"},           // 18 bytes -> 12
        {"ab节目名称", "ab节目名"},             // 14 bytes -> 11, not a split character
        {"abcdefghijklmn", "abcdefghijkl"},
        {"short", "short"},
        {"e\xcc\x81" "e\xcc\x81" "e\xcc\x81" "e\xcc\x81" "e", "e\xcc\x81" "e\xcc\x81" "e\xcc\x81" "e\xcc\x81"},
    };
    for (const Case &c : cases) {
        LabelFixture f;
        f.editor.setMaxLength(12);
        f.finishWith(QString::fromUtf8(c.typed));
        EXPECT_EQ(f.label->text(), QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_LE(f.label->text().toLocal8Bit().size(), 12);
    }
    EXPECT_EQ(OvLabelEditor::cutToBytes(QStringLiteral("😀😀😀"), 5), QStringLiteral("😀"));
}

TEST(OvLabelEditorTest, TriggersDecideDoubleClickAndContextMenu)
{
    LabelFixture f;
    f.editor.setTriggers(1);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5));
    EXPECT_FALSE(f.editor.eventFilter(f.label, &menu));  // the label's own menu
    f.editor.setTriggers(0);
    QTest::mouseDClick(f.label, Qt::LeftButton);
    EXPECT_EQ(f.editor.currentEditor(), nullptr);
    f.editor.setTriggers(2);
    QTimer::singleShot(50, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    EXPECT_TRUE(f.editor.eventFilter(f.label, &menu));  // our menu ran and took the event
    std::unique_ptr<QAction> rename(OvLabelEditor::renameAction(&f.editor));
    EXPECT_EQ(rename->text(), QStringLiteral("重命名"));
    rename->trigger();
    EXPECT_NE(f.editor.currentEditor(), nullptr);
}

TEST(OvItemDelegateTest, StripedRowsAndIndentedUnselectedText)
{
    QStandardItemModel model(3, 1);
    model.setItem(0, new QStandardItem(QStringLiteral("a")));
    std::unique_ptr<OvItemDelegate> delegate(OvItemDelegate::create(16));
    QRect textRect;
    bool textSelected = true;
    delegate->displayPainter = [&](QPainter *, const QStyleOptionViewItem &o, const QRect &r, const QString &) {
        textRect = r;
        textSelected = o.state & QStyle::State_Selected;
    };
    struct Case { int row; bool selected; const char *colour; };
    for (const Case &c : {Case{0, false, "#2a2a2b"}, Case{1, false, "#3c3d41"}, Case{2, true, "#223d5d"}}) {
        QImage image(100, 20, QImage::Format_RGB32);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 100, 20);
        if (c.selected)
            option.state |= QStyle::State_Selected;
        delegate->paint(&painter, option, model.index(c.row, 0));
        painter.end();
        EXPECT_EQ(QColor(image.pixel(50, 10)).name(), QString::fromLatin1(c.colour)) << c.row;
        EXPECT_EQ(textRect, QRect(16, 0, 84, 20));
        EXPECT_FALSE(textSelected);
    }
}

TEST(OvItemDelegateTest, PlainAndActiveAdjustTheStateAndHandlersGateTheBase)
{
    std::unique_ptr<OvItemDelegate> plain(OvItemDelegate::createPlain());
    QStyleOptionViewItem option;
    option.state = QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus | QStyle::State_Enabled;
    plain->optionAdjuster(option);
    EXPECT_EQ(option.state, QStyle::State(QStyle::State_Enabled));
    std::unique_ptr<OvItemDelegate> active(OvItemDelegate::createActive());
    active->optionAdjuster(option);
    EXPECT_TRUE(option.state & QStyle::State_Active);

    QStandardItemModel model(1, 1);
    OvItemDelegate delegate;
    QWidget parent;
    delegate.editorFactory = [&](QWidget *p, const QStyleOptionViewItem &o, const QModelIndex &i) {
        QWidget *base = OvItemDelegate::baseEditorFactory(&delegate)(p, o, i);
        base->setObjectName(QStringLiteral("adjusted"));
        return base;
    };
    QWidget *editor = delegate.createEditor(&parent, option, model.index(0, 0));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), QStringLiteral("adjusted"));
    auto *line = qobject_cast<QLineEdit *>(editor);
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("x"));
    delegate.modelDataHandler = [](QWidget *, QAbstractItemModel *, const QModelIndex &) { return false; };
    delegate.setModelData(editor, &model, model.index(0, 0));
    EXPECT_TRUE(model.index(0, 0).data().toString().isEmpty());
    delegate.modelDataHandler = [](QWidget *, QAbstractItemModel *, const QModelIndex &) { return true; };
    delegate.setModelData(editor, &model, model.index(0, 0));
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("x"));
}
