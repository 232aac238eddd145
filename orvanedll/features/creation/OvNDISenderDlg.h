#pragma once
// The NDI source page: the NDI sources found on the network, a row each
// (address, and the source's name without its machine), and the media name
// of the item to make. A finder thread (ConnectThread) searches for as long
// as the page lives and the table follows each change it reports; without
// an NDI runtime the page says so instead of searching. The choice
// (getParam, st_NDIConnectDataStru) carries the source's full NDI name and
// address.
#include "dialogs/OvDialogContentBase.h"

class ConnectThread;
class QLabel;
class QLineEdit;
class QMovie;
class QPushButton;
class QTableWidget;

class OvNDISenderDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr int emptyRows = 5;

    explicit OvNDISenderDlg(QWidget *parent = nullptr);
    ~OvNDISenderDlg() override;

    // result: a st_NDIConnectDataStru * (its sizes are left alone).
    void getParam(void *result) override;

    // The name as the table shows it: what follows the first "(" without
    // the last character.
    static QString shownName(const QString &ndiName);
    static QString defaultMediaName();

public slots:
    void ShowConnect();

private:
    void buildForm();

    ConnectThread *m_finder = nullptr;
    QLineEdit *lineEdit = nullptr;
    QPushButton *refreshBtn = nullptr;
    QTableWidget *tableWidget = nullptr;
    QLabel *movieLable = nullptr;
    QLabel *runtimeNote = nullptr;
    QMovie *m_movie = nullptr;
};
