#pragma once
// The log view: a task's log lines, read-only, as the body of a framed
// dialog of 853 x 631 with the single button Ok.
#include <QPlainTextEdit>

class OvRecordView : public QPlainTextEdit
{
    Q_OBJECT
public:
    static constexpr int kWidth = 809;
    static constexpr int kHeight = 492;

    explicit OvRecordView(const QString &text, QWidget *parent = nullptr);
};
