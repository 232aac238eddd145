#pragma once
// The Spout input page: the Spout senders running on this machine, one a
// row (at least six rows are shown), and the media name of the item to make.
// The list is read when the page opens and again on its refresh button;
// the choice hands on the selected sender's name and the size it had then
// (SpoutSourceParam, the record st_SpoutSourceParam with the sender in
// `path`). The media library panel shows it in a frame whose OK reads the
// choice.
#include "dialogs/OvDialogContentBase.h"

#include "commands/st_SpoutSourceParam.h"

class OvSpoutLibrary;
class QLineEdit;
class QTableWidget;
namespace OvUILIB {
class OvToolButton;
}

using SpoutSourceParam = st_SpoutSourceParam;

class OvAddSpoutWidget : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr int shownRows = 6;
    static constexpr int nameBufferBytes = 256;

    explicit OvAddSpoutWidget(QWidget *parent = nullptr);
    ~OvAddSpoutWidget() override;

    // result: a st_SpoutSourceParam *.
    void getParam(void *result) override;
    // The selected sender, its size at the last refresh and the media name;
    // all empty while no sender is selected.
    SpoutSourceParam choice() const;

public slots:
    void refresh();

private:
    void buildForm();

    OvSpoutLibrary *m_spout = nullptr;
    QLineEdit *lineEdit = nullptr;
    OvUILIB::OvToolButton *btn_Refresh = nullptr;
    QTableWidget *tableWidget = nullptr;
};
