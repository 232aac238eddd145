#pragma once
// The widget tree of the central-control configuration page: the two
// pictures with their size hints and the import and export buttons on top,
// the module list and the stack of module panels below.
#include <QCoreApplication>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QWidget;
namespace OvUILIB {
class OvToolButton;
}

class OvCentralCtrlWidgetForm
{
    Q_DECLARE_TR_FUNCTIONS(OvCentralCtrlWidget)
public:
    void setupUi(QWidget *page);

    QLabel *label, *label_title, *label_3, *label_2, *label_logo, *label_4, *label_5;
    OvUILIB::OvToolButton *btnImport, *btnExport;
    QFrame *frame, *frame_2;
    QPushButton *btnAddModule;
    QListWidget *listWidget;
    QStackedWidget *stackedWidget;
};
