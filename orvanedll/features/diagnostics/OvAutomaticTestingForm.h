#pragma once
// The widgets of the automatic testing dialog: the six groups of operation
// check boxes on the left, the bar of buttons, the folder field and the
// interval above the log on the right.
#include <QCoreApplication>
#include <QList>
#include <QVector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTextBrowser;
class QWidget;
namespace OvUILIB { class OvToolButton; }

namespace Ui {

class OvAutomaticTestingDlg
{
    Q_DECLARE_TR_FUNCTIONS(OvAutomaticTestingDlg)
public:
    struct Group
    {
        QFrame *header = nullptr;
        OvUILIB::OvToolButton *button = nullptr;
        QCheckBox *all = nullptr;
        QLabel *title = nullptr;
        QFrame *box = nullptr;
        QList<QCheckBox *> checks;
    };

    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QVector<Group> groups;   // media library, program files, canvas, pre-plans, screens, projects
    QFrame *frame = nullptr;
    QPushButton *btnSelectAlll = nullptr;
    QPushButton *btnAddPath = nullptr;
    QLineEdit *lineMediaPath = nullptr;
    QLabel *timeSet_2 = nullptr;
    QSpinBox *timeSet = nullptr;
    QPushButton *btnStart = nullptr;
    QPushButton *btnStop = nullptr;
    QPushButton *pushButtonClearLog = nullptr;
    QTextBrowser *outText = nullptr;

    // Builds the widgets on the dialog; the slots named on_<object>_<signal>
    // are connected by name afterwards.
    void setupUi(QWidget *dialog);
    // The media library's box, which the start checks for a ticked operation.
    QFrame *mediaBox() const { return groups.first().box; }
};

} // namespace Ui
