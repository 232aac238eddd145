#pragma once
// The log view: the text of a task's log as it was when the view opened, in
// a text edit, as the body (809 x 494) of a framed dialog with the single
// button Ok (853 x 631).
#include "window/OvDialogContentBase.h"

class QTextEdit;

class OvRecordView : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr int kWidth = 809;
    static constexpr int kHeight = 494;

    explicit OvRecordView(const QString &text, QWidget *parent = nullptr);
    ~OvRecordView() override;

    QTextEdit *textEdit() const { return edit; }

private:
    QTextEdit *edit = nullptr;
};
