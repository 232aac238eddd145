#pragma once
// Asks which sheet of a workbook to import: a small frameless dialog with a
// sentence naming the sheet count, a number box from 1 to that count and
// "确定". Only the button accepts; Escape or closing the dialog rejects, and
// the import then takes nothing.
#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

class OvSelectSheetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit OvSelectSheetDlg(int sheetCount, QWidget *parent = nullptr);

    // The 1-based number of the sheet to import.
    int selectedSheet() const;

private:
    QLabel *label;
    QSpinBox *spinBox;
    QPushButton *pushButton;
};
