#pragma once
// The question before several dropped media are made into pre-plans: a
// warning icon, the text, and the switch that stops the question from
// then on.
#include "dialogs/OvDialogContentBase.h"

class QLabel;
namespace OvUILIB { class OvToolButton; }

class OvBatchProduceAskDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvBatchProduceAskDlg(const QString &text, QWidget *parent = nullptr);

    QLabel *questionLabel() const { return m_label; }
    OvUILIB::OvToolButton *stopSwitch() const { return m_stop; }

    // Runs the question with Ok (the default) and Cancel: true on Ok, with
    // `stopNotice` telling whether the switch was on.
    static bool ask(QWidget *parent, const QString &title, const QString &text, bool *stopNotice);

private:
    QLabel *m_label = nullptr;
    OvUILIB::OvToolButton *m_stop = nullptr;
};
