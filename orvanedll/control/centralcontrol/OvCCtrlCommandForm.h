#pragma once
// The widgets of a button's command list and of the editor of its current
// command, shared by the common and the splicer module panels: the list,
// the add buttons, the name, the connection (UDP, TCP or COM with the serial
// settings), the send type, the text with its test button and the result
// line under it, and the delay. The record owns nothing; the widgets
// belong to their Qt parents.
#include <QCoreApplication>

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeView;
class QWidget;
namespace OvUILIB {
class OvToolButton;
}

class OvCCtrlCommandForm
{
    Q_DECLARE_TR_FUNCTIONS(OvCCtrlCommandForm)
public:
    using Radio = OvUILIB::OvToolButton;

    // Builds the list with its add buttons into `listBox` and the editor
    // into `editorBox`; both get a layout of their own.
    void setupUi(QWidget *listBox, QWidget *editorBox);

    static const QStringList &baudRates();
    static const QStringList &dataBits();
    static const QStringList &stopBits();
    static const QStringList &parities();
    // Zero-padded to four digits below 1000 (50 shows as 0050).
    static QString delayText(int milliseconds);

    QTreeView *cmdListTree;
    QPushButton *btn_AddCommand, *btn_AddDelay, *btn_cmdTest;
    QStackedWidget *stackedWidget, *stkWidget_connectMode;
    QWidget *page_normalSet, *page_delaySet, *page_netcfg, *page_comcfg;
    QFrame *frame_detail, *frame_comDataSet, *frame_delay;
    QLabel *label_cmdName, *label_connect, *label_ip, *label_com, *label_baud, *label_dataBit, *label_stopBit,
        *label_parity, *label_type, *label_help, *label_delay, *label_ms, *label_testResult;
    QLineEdit *lineEdit_cmdName, *lineEdit_ip, *lineEdit_port, *lineEdit_delay;
    QComboBox *cmb_com, *cmb_combaud, *cmb_dataBit, *cmb_stopBit, *cmb_parity;
    Radio *rbtn_udp, *rbtn_tcp, *rbtn_com, *rbtn_hex, *rbtn_string;
    QButtonGroup *btnGroup_SendMode, *btnGroup_StreamMode;
    QPlainTextEdit *textEdit_cmd;
};
