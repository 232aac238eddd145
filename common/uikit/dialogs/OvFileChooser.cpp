#include "dialogs/OvFileChooser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>

namespace {

// The entries that QFileDialog::setNameFilter makes of a filter text.
QStringList filterList(const QString &filter)
{
    const QString separator = !filter.contains(QLatin1String(";;")) && filter.contains(QLatin1Char('\n'))
                                  ? QStringLiteral("\n")
                                  : QStringLiteral(";;");
    QStringList entries;
    for (const QString &entry : filter.split(separator))
        entries << entry.simplified();
    return entries;
}

} // namespace

OvFileChooser::~OvFileChooser()
{
    // Each stores its state here, once.
    delete m_files.data();
    delete m_folders.data();
}

QFileDialog *OvFileChooser::prepare(QPointer<QFileDialog> &chooser, const QString &caption, const QString &folder,
                                    QFileDialog::FileMode mode, QFileDialog::Options options)
{
    const QFileInfo start(folder);
    const bool named = !folder.isEmpty() && start.exists();
    const QString where = !named ? QString() : start.isDir() ? start.absoluteFilePath() : start.absolutePath();
    if (!chooser) {
        // Where Qt's own would start: the folder, else the last folder
        // chosen in any chooser of the program, else the working folder.
        chooser = new QFileDialog(m_owner, caption, where);
    } else {
        // Hidden, it watched no folder (see watchFolders): its listing is
        // read anew, as a new chooser's is, and watched again. Qt reads a
        // folder again once another one was shown.
        watchFolders(chooser, true);
        const QString folderNow = named ? where : chooser->directory().absolutePath();
        chooser->setDirectory(QDir::rootPath());
        chooser->setDirectory(folderNow);
    }
    chooser->setWindowTitle(caption);
    // Each of these goes through the listing again: only what changed is set.
    if (chooser->fileMode() != mode)
        chooser->setFileMode(mode);
    if (chooser->options() != options)
        chooser->setOptions(options);
    // It opens as a new one does: the names and rows chosen last time (the
    // widget chooser's own parts; a platform chooser has none) are not
    // chosen again.
    if (auto *name = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->clear();
    for (auto *view : chooser->findChildren<QAbstractItemView *>())
        if (view->selectionModel())
            view->selectionModel()->clearSelection();
    if (named && !start.isDir())
        chooser->selectFile(start.fileName());
    return chooser;
}

void OvFileChooser::watchFolders(QFileDialog *chooser, bool on)
{
    // A hidden chooser that went on watching its folders (its own, the
    // folders above it, the side bar's) would read each of them again, on
    // the window's thread, whenever anything in them changed: a busy
    // temporary folder of thousands of files cost the window hundreds of
    // milliseconds at a time.
    for (auto *model : chooser->findChildren<QFileSystemModel *>())
        model->setOption(QFileSystemModel::DontWatchForChanges, !on);
}

void OvFileChooser::handBack(QFileDialog *chooser) const
{
    // The window system tells later that the hidden chooser lost the
    // activation; shown again before that, it would open as the active
    // window with its name field focused, unlike a new one. A chooser that
    // is destroyed gives the activation up at once; this one gives it back
    // to its owner's window.
    if (QApplication::activeWindow() == chooser)
        QApplication::setActiveWindow(m_owner && m_owner->isVisible() ? m_owner->window() : nullptr);
}

QStringList OvFileChooser::openFileNames(const QString &caption, const QString &folder, const QString &filter,
                                         QFileDialog::Options options)
{
    QFileDialog *chooser = prepare(m_files, caption, folder, QFileDialog::ExistingFiles, options);
    // Given no filter, Qt would keep the last one.
    const QString names = filter.isEmpty() ? QStringLiteral("*") : filter;
    if (chooser->nameFilters() != filterList(names))
        chooser->setNameFilter(names);
    const bool accepted = chooser->exec() == QDialog::Accepted;
    handBack(chooser);
    watchFolders(chooser, false);
    return accepted ? chooser->selectedFiles() : QStringList();
}

QString OvFileChooser::existingDirectory(const QString &caption, const QString &folder, QFileDialog::Options options)
{
    QFileDialog *chooser = prepare(m_folders, caption, folder, QFileDialog::Directory, options);
    const bool accepted = chooser->exec() == QDialog::Accepted;
    handBack(chooser);
    watchFolders(chooser, false);
    return accepted ? chooser->selectedFiles().value(0) : QString();
}
