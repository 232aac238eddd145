#pragma once
// The widget tree of the splicer module panel, in a scroll area: the box of
// how the splicer is reached, the folding box of its two linkage buttons'
// commands (the shared command form), and the folding box of the ID maps
// between splicer and audio matrix.
#include "control/centralcontrol/OvCCtrlCommandForm.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTableWidget;
class QWidget;

class OvCCtrlSplicerCfgPanelForm : public OvCCtrlCommandForm
{
    Q_DECLARE_TR_FUNCTIONS(OvCCtrlSplicerCfgPanel)
public:
    void setupUi(QWidget *panel);

    QScrollArea *scrollArea;
    QWidget *scrollAreaWidgetContents_2;
    QGroupBox *groupBox_connect, *groupBox_2, *groupBox;
    QComboBox *cmb_vendor, *cmb_type, *cmb_splicerCom, *cmb_splicerBaudRate;
    Radio *rbtn_splicerUdp, *rbtn_splicerTcp, *rbtn_splicerCom, *rbtn_switchAudio, *rbtn_setVolume;
    QButtonGroup *btnGroup_SplicerSendMode, *btnGroup_CmdGroupSwitch;
    QStackedWidget *stackedWidget_splicer;
    QWidget *page_splicerNet, *page_splicerCom;
    QLineEdit *lineEdit_splicerAddress, *lineEdit_splicerPort;
    QFrame *frame_3, *frame, *frame_2;
    QPushButton *btn_inputAdd, *btn_outputAdd;
    QTableWidget *tableWidget_AudioInput, *tableWidget_AudioOutput;

private:
    void buildConnectionBox(QWidget *contents);
    void buildCommandBox(QWidget *contents);
    void buildMapBox(QWidget *contents);
    QFrame *buildMapHalf(QWidget *box, const char *name, const QString &title, const QString &hint,
                         QPushButton *&add, QTableWidget *&table, const QStringList &headers);
};
