#include "dialogs/OvFileChooser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>

OvFileChooser::~OvFileChooser()
{
    // Each stores its state here, once.
    delete m_files.data();
    delete m_folders.data();
}

QFileDialog *OvFileChooser::prepare(QPointer<QFileDialog> &chooser, const QString &caption, const QString &folder,
                                    QFileDialog::FileMode mode, QFileDialog::Options options)
{
    // A new chooser starts where Qt's own would: the last folder chosen in
    // any chooser of the program, else the working folder.
    if (!chooser)
        chooser = new QFileDialog(m_owner);
    chooser->setWindowTitle(caption);
    chooser->setFileMode(mode);
    chooser->setOptions(options);
    // It opens as a new one does: the names and rows chosen last time (the
    // widget chooser's own parts; a platform chooser has none) are not
    // chosen again.
    if (auto *name = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->clear();
    for (auto *view : chooser->findChildren<QAbstractItemView *>())
        if (view->selectionModel())
            view->selectionModel()->clearSelection();
    const QFileInfo start(folder);
    if (folder.isEmpty() || !start.exists())
        return chooser;
    if (start.isDir()) {
        chooser->setDirectory(start.absoluteFilePath());
    } else {
        chooser->setDirectory(start.absolutePath());
        chooser->selectFile(start.fileName());
    }
    return chooser;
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
    chooser->setNameFilter(filter.isEmpty() ? QStringLiteral("*") : filter);
    const bool accepted = chooser->exec() == QDialog::Accepted;
    handBack(chooser);
    return accepted ? chooser->selectedFiles() : QStringList();
}

QString OvFileChooser::existingDirectory(const QString &caption, const QString &folder, QFileDialog::Options options)
{
    QFileDialog *chooser = prepare(m_folders, caption, folder, QFileDialog::Directory, options);
    const bool accepted = chooser->exec() == QDialog::Accepted;
    handBack(chooser);
    return accepted ? chooser->selectedFiles().value(0) : QString();
}
