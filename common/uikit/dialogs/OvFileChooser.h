#pragma once
// The file and folder choosers of one window, made once and shown again
// for every choice. Qt's own chooser stores its state (history, view, size)
// in its settings file each time one is destroyed, and flushes that file
// to the disk while the window waits: on a busy disk one choice held the
// window still for most of a second. Kept, a chooser stores its state once,
// when its owner goes, and is not built again for the next choice. Hidden,
// it watches no folder; shown again, it reads its folder anew.
//
// Each call behaves as the static QFileDialog function of the same name:
// the owner as parent, the caption, the start folder (a file in it is
// selected; an empty or missing one leaves the folder of the last choice)
// and the filter, run modally; Cancel gives an empty answer. A choice
// starts with nothing selected. Main thread only.
#include <QFileDialog>
#include <QPointer>
#include <QStringList>

class OvFileChooser
{
public:
    explicit OvFileChooser(QWidget *owner) : m_owner(owner) {}
    ~OvFileChooser();
    OvFileChooser(const OvFileChooser &) = delete;
    OvFileChooser &operator=(const OvFileChooser &) = delete;

    // Existing files, several at once; `filter` as QFileDialog takes it
    // ("label(*.a *.b);;..."), empty for every file.
    QStringList openFileNames(const QString &caption, const QString &folder, const QString &filter,
                              QFileDialog::Options options = QFileDialog::Options());
    // One existing folder.
    QString existingDirectory(const QString &caption, const QString &folder,
                              QFileDialog::Options options = QFileDialog::ShowDirsOnly);

private:
    // Files and folders each keep a chooser: a folder chooser has no name
    // filter, and Qt keeps a file chooser's last filter when given none.
    QFileDialog *prepare(QPointer<QFileDialog> &chooser, const QString &caption, const QString &folder,
                         QFileDialog::FileMode mode, QFileDialog::Options options);
    void handBack(QFileDialog *chooser) const;
    static void watchFolders(QFileDialog *chooser, bool on);

    QWidget *m_owner;
    QPointer<QFileDialog> m_files;
    QPointer<QFileDialog> m_folders;
};
