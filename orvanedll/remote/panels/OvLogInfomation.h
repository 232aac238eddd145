#pragma once
// The log folder of another machine, browsed without any file sharing: the
// local daemon asks that machine's daemon for the whole folder tree (one
// answer), and the table moves through the tree here, level by level. A
// refresh asks again and stays in the same folder while it exists; a file's
// button has the daemons send that file to this machine. Answers for
// another machine (another browser asked) are left alone.
#include "dialogs/OvDialogContentBase.h"
#include "datapack/OvDataPack.h"

#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;

class OvLogInfomation : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr int listingMessage = 13019;
    static constexpr int askListing = 13007;
    static constexpr int askFile = 13008;
    static constexpr int refreshDelayMs = 50;

    // `passwordKey`: the full key of the station whose access password
    // proves a file request.
    explicit OvLogInfomation(const QString &connectName, QWidget *parent = nullptr,
                             const QString &passwordKey = QString());
    ~OvLogInfomation() override;

    // "1KB" for 0 to 1023 bytes, "2KB" from 1024, and so on.
    static QString sizeText(qint64 bytes);
    void refresh();
    // Takes one listing answer (the pack of message 13019).
    void takeListing(const OvDataPack &pack);
    void enterRow(int row);
    void goUp();
    // Asks for the file of a row; false for a folder row or when the
    // request did not leave.
    bool fetchRow(int row);
    QStringList path() const { return folderPath; }
    QTableWidget *table() const { return tableWidget; }
    QLabel *pathLabel() const { return lblPath; }

protected:
    void customEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void showFolder(const OvDataPack &folder);
    void addFolderRow(int row, const OvDataPack &folder);
    void addFileRow(int row, const OvDataPack &file);
    void updatePathLabel();
    static OvDataPack childFolder(const OvDataPack &folder, const QString &name);

    OvDataPack currentFolder;
    OvDataPack listingRoot;
    QString connectName;
    QString passwordKey;
    QStringList folderPath;
    bool refreshScheduled = false;
    QLabel *lblPath = nullptr;
    QPushButton *btnUp = nullptr;
    QPushButton *btnReflesh = nullptr;
    QTableWidget *tableWidget = nullptr;
};
