#pragma once
// The cache folder row of the settings pages: the folder the media cache
// lives in ("CachePath" without its "/MediaCache" end), a chooser and the
// cache clearing. The pages put the row in their form and collect it.
#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

class OvCacheFolderRow : public QWidget
{
    Q_OBJECT
public:
    explicit OvCacheFolderRow(QWidget *parent = nullptr);

    // Shows a stored "CachePath".
    void showStored(const QString &cachePath);
    // The "CachePath" the row now names (folder with "/MediaCache"); empty
    // when no folder is shown. With `make`, the folder is made when missing.
    QString cachePath(bool make) const;
    // The shown folder with "/" separators.
    QString shownFolder() const;
    // Lets the operator pick the folder, starting at the stored one.
    void chooseFolder();
    // Asks which caches to clear and clears them below the shown folder;
    // says so when the folder is not a cache folder.
    void clearHere();

    QLineEdit *pathEdit() const { return lineEditPath; }
    QPushButton *selectButton() const { return btnSelect; }
    QPushButton *clearButton() const { return btnClear; }

private:
    QLineEdit *lineEditPath = nullptr;
    QPushButton *btnSelect = nullptr;
    QPushButton *btnClear = nullptr;
};
