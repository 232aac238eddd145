// A window's file chooser shown for one choice after another: every choice
// opens the same chooser, in the folder it is given, with its caption and
// filter and nothing chosen yet; it answers what the operator picked (or
// nothing on Cancel); and Qt's settings file is written once, when the
// chooser's owner goes, not after each choice.
#include "dialogs/OvFileChooser.h"

#include "support/OvDialogAutoAnswer.h"
#include "support/OvQtPrinters.h"
#include "support/OvWaitUntil.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// What the chooser showed when it opened.
struct Opened
{
    QFileDialog *dialog = nullptr;
    QString title;
    QString folder;
    QString name;
    bool anySelected = true;
    QStringList filters;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
};

void note(Opened &opened, QWidget *window)
{
    auto *dialog = qobject_cast<QFileDialog *>(window);
    ASSERT_NE(dialog, nullptr);
    opened.dialog = dialog;
    opened.title = dialog->windowTitle();
    opened.folder = dialog->directory().absolutePath();
    opened.name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
    opened.anySelected = false;
    for (auto *view : dialog->findChildren<QAbstractItemView *>())
        if (view->selectionModel() && view->selectionModel()->hasSelection())
            opened.anySelected = true;
    opened.filters = dialog->nameFilters();
    opened.mode = dialog->fileMode();
}

// Types the names into the name field and accepts, as the operator does.
OvDialogAutoAnswer::Answer typeAndAccept(Opened &opened, const QStringList &names)
{
    return [&opened, names](QWidget *window) {
        note(opened, window);
        QStringList quoted;
        for (const QString &name : names)
            quoted << QLatin1Char('"') + name + QLatin1Char('"');
        window->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
            ->setText(names.size() == 1 ? names.first() : quoted.join(QLatin1Char(' ')));
        QMetaObject::invokeMethod(window, "accept");
    };
}

OvDialogAutoAnswer::Answer cancel(Opened &opened)
{
    return [&opened](QWidget *window) {
        note(opened, window);
        QMetaObject::invokeMethod(window, "reject");
    };
}

QByteArray settingsFile()
{
    QFile file(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
               + QStringLiteral("/QtProject.conf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(OvFileChooser, EachChoiceOpensTheSameChooserAfreshAndItsStateIsStoredOnceAtTheEnd)
{
    QTemporaryDir root;
    const QString clips = root.filePath(QStringLiteral("clips"));
    const QString others = root.filePath(QStringLiteral("others"));
    ASSERT_TRUE(QDir().mkpath(clips + QStringLiteral("/sub")));
    ASSERT_TRUE(QDir().mkpath(others));
    for (const char *name : {"clips/a.mp4", "clips/b.mp4", "others/c.mp4"})
        touch(root.filePath(QLatin1String(name)));
    const QByteArray settingsBefore = settingsFile();

    auto owner = std::make_unique<QWidget>();
    owner->show();
    auto chooser = std::make_unique<OvFileChooser>(owner.get());
    OvDialogAutoAnswer answers;
    const QString filter = QStringLiteral("Clips( *.mp4 *.mov);;Pictures( *.png)");
    struct Step
    {
        QString caption;
        QString folder;
        QStringList typed;  // empty: Cancel
        QStringList expected;
        QString shownFolder;
        QString shownName;
    };
    const QList<Step> steps{
        {QStringLiteral("选择文件"), clips, {QStringLiteral("a.mp4"), QStringLiteral("b.mp4")},
         {clips + QStringLiteral("/a.mp4"), clips + QStringLiteral("/b.mp4")}, clips, QString()},
        // The same folder again: the last choice is not chosen already.
        {QStringLiteral("选择视频"), clips, {}, {}, clips, QString()},
        // A file as start: its folder, the file named.
        {QStringLiteral("选择文件"), others + QStringLiteral("/c.mp4"), {QStringLiteral("c.mp4")},
         {others + QStringLiteral("/c.mp4")}, others, QStringLiteral("c.mp4")},
        // No start folder: where the last choice was.
        {QStringLiteral("选择文件"), QString(), {QStringLiteral("c.mp4")}, {others + QStringLiteral("/c.mp4")}, others,
         QString()},
    };
    QFileDialog *first = nullptr;
    for (const Step &step : steps) {
        SCOPED_TRACE(qPrintable(step.caption + QLatin1Char(' ') + step.folder));
        Opened opened;
        answers.run(step.typed.isEmpty() ? cancel(opened) : typeAndAccept(opened, step.typed));
        const QStringList chosen = chooser->openFileNames(step.caption, step.folder, filter);
        EXPECT_EQ(chosen, step.expected);
        ASSERT_NE(opened.dialog, nullptr);
        if (!first)
            first = opened.dialog;
        EXPECT_EQ(opened.dialog, first);
        EXPECT_EQ(opened.dialog->parentWidget(), owner.get());
        EXPECT_EQ(opened.title, step.caption);
        EXPECT_EQ(opened.folder, step.shownFolder);
        EXPECT_EQ(opened.name, step.shownName);
        if (step.shownName.isEmpty()) {
            EXPECT_FALSE(opened.anySelected);
        }
        EXPECT_EQ(opened.filters, (QStringList{QStringLiteral("Clips( *.mp4 *.mov)"), QStringLiteral("Pictures( *.png)")}));
        EXPECT_EQ(opened.mode, QFileDialog::ExistingFiles);
    }

    // Folders: a chooser of their own, folders only.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Opened opened;
        answers.run([&opened, clips](QWidget *window) {
            note(opened, window);
            window->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(clips + QStringLiteral("/sub"));
            QMetaObject::invokeMethod(window, "accept");
        });
        EXPECT_EQ(chooser->existingDirectory(QStringLiteral("选择文件夹"), root.path(),
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks),
                  clips + QStringLiteral("/sub"));
        ASSERT_NE(opened.dialog, nullptr);
        EXPECT_NE(opened.dialog, first);
        EXPECT_EQ(opened.title, QStringLiteral("选择文件夹"));
        EXPECT_EQ(opened.folder, root.path());
        EXPECT_EQ(opened.mode, QFileDialog::Directory);
        EXPECT_TRUE(opened.dialog->testOption(QFileDialog::ShowDirsOnly));
        EXPECT_TRUE(opened.dialog->testOption(QFileDialog::DontResolveSymlinks));
    }
    EXPECT_EQ(answers.answered(), steps.size() + 2);
    EXPECT_EQ(answers.timedOut(), 0);

    // Nothing was written while the window was in use; the chooser's state
    // is stored when it goes.
    EXPECT_EQ(settingsFile(), settingsBefore);
    chooser.reset();
    const QByteArray settingsAfter = settingsFile();
    EXPECT_NE(settingsAfter, settingsBefore);
    EXPECT_TRUE(settingsAfter.contains("[FileDialog]")) << settingsAfter.constData();
}

// A chooser whose owner went first is gone with it.
TEST(OvFileChooser, AnOwnerThatGoesFirstTakesItsChoosersAlong)
{
    QTemporaryDir root;
    auto owner = std::make_unique<QWidget>();
    OvFileChooser chooser(owner.get());
    OvDialogAutoAnswer answers;
    QPointer<QFileDialog> made;
    answers.run([&made](QWidget *window) {
        made = qobject_cast<QFileDialog *>(window);
        QMetaObject::invokeMethod(window, "reject");
    });
    EXPECT_TRUE(chooser.openFileNames(QStringLiteral("选择文件"), root.path(), QString()).isEmpty());
    ASSERT_FALSE(made.isNull());
    // Without a filter every file is offered.
    EXPECT_EQ(made->nameFilters(), QStringList{QStringLiteral("*")});
    owner.reset();
    EXPECT_TRUE(made.isNull());
}

// Shown again, a chooser opens as a new one does: it is not left the
// active window of its last choice, so a file that it is told to select
// fills its name field, and accepting answers that file.
TEST(OvFileChooser, AChooserShownAgainSelectsAsANewOneDoes)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("clips/day1")));
    QWidget owner;
    owner.show();
    OvFileChooser chooser(&owner);
    OvDialogAutoAnswer answers;
    const QString chosen = root.filePath(QStringLiteral("clips/day1"));
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        QString named;
        QPointer<QWidget> shown;
        answers.run([&, chosen](QWidget *window) {
            shown = window;
            auto *dialog = qobject_cast<QFileDialog *>(window);
            dialog->setDirectory(chosen);
            dialog->selectFile(chosen);
            named = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
            QMetaObject::invokeMethod(dialog, "accept");
        });
        EXPECT_EQ(chooser.existingDirectory(QStringLiteral("选择文件夹"), root.path()), chosen);
        EXPECT_EQ(named, QStringLiteral("day1"));
        // Closed, it is not left the active window.
        ASSERT_FALSE(shown.isNull());
        EXPECT_NE(QApplication::activeWindow(), shown.data());
    }
}

// Hidden, a chooser reads none of its folders when they change; shown
// again, it lists what came meanwhile.
TEST(OvFileChooser, HiddenItWatchesNoFolderAndShownAgainItListsWhatCame)
{
    QTemporaryDir root;
    touch(root.filePath(QStringLiteral("a.mp4")));
    QWidget owner;
    owner.show();
    OvFileChooser chooser(&owner);
    OvDialogAutoAnswer answers;
    QPointer<QFileSystemModel> model;
    bool firstListed = false;
    answers.run([&model, &firstListed, &root](QWidget *window) {
        model = window->findChild<QFileSystemModel *>();
        // The model lists a folder on a thread of its own; the listing it
        // began when shown may land after a quick choice, and is no change.
        firstListed = OvTest::turnEventsUntil(
            [&] { return model->index(root.filePath(QStringLiteral("a.mp4"))).isValid(); }, 10000);
        window->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("a.mp4"));
        QMetaObject::invokeMethod(window, "accept");
    });
    ASSERT_EQ(chooser.openFileNames(QStringLiteral("选择文件"), root.path(), QString()).size(), 1);
    ASSERT_FALSE(model.isNull());
    ASSERT_TRUE(firstListed);
    // What the chooser asked its model to read while shown (the working
    // folder, its own folder again) may still wait for the model's reading
    // thread, and a listing read after the new files came lists them too.
    // That thread reads in the order asked: once a folder asked for now has
    // been read, everything asked before it is done.
    QTemporaryDir probe;
    QSignalSpy loaded(model.data(), &QFileSystemModel::directoryLoaded);
    const QModelIndex probeIndex = model->index(probe.path());
    ASSERT_TRUE(model->canFetchMore(probeIndex));
    model->fetchMore(probeIndex);
    const QString probePath = model->filePath(probeIndex);
    ASSERT_TRUE(OvTest::turnEventsUntil(
        [&] { return std::any_of(loaded.begin(), loaded.end(), [&](const QList<QVariant> &signal) {
                  return signal.value(0).toString() == probePath;
              }); },
        20000));
    // Only the files made while it is hidden count.
    int inserted = 0;
    QObject::connect(model, &QAbstractItemModel::rowsInserted,
                     [&inserted, &model](const QModelIndex &parent, int first, int last) {
                         for (int row = first; row <= last; ++row)
                             if (model->index(row, 0, parent).data().toString().startsWith(QLatin1String("new")))
                                 ++inserted;
                     });
    for (int i = 0; i < 20; ++i)
        touch(root.filePath(QStringLiteral("new%1.mp4").arg(i)));
    // A watching model takes the folder's change within a few hundred ms.
    QElapsedTimer quiet;
    quiet.start();
    OvTest::turnEventsUntil([&] { return inserted > 0; }, 1500);
    EXPECT_EQ(inserted, 0);

    bool listed = false;
    answers.run([&model, &listed, &root](QWidget *window) {
        listed = OvTest::turnEventsUntil(
            [&] {
                const QModelIndex folder = model->index(root.path());
                return model->index(root.filePath(QStringLiteral("new19.mp4"))).isValid()
                       && model->rowCount(folder) == 21;
            },
            10000);
        QMetaObject::invokeMethod(window, "reject");
    });
    EXPECT_TRUE(chooser.openFileNames(QStringLiteral("选择文件"), root.path(), QString()).isEmpty());
    EXPECT_TRUE(listed);
    EXPECT_EQ(answers.timedOut(), 0);
}
