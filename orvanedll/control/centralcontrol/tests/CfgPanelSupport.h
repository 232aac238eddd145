#pragma once
// What the tests of the configuration panels and page share: typing into a
// field as the operator does (only text the validator accepts finishes
// the edit), and modules built with a tree.
#include "control/centralcontrol/OvCCtrlCommonModule.h"
#include "control/centralcontrol/OvCCtrlSplicerModule.h"

#include <QLineEdit>
#include <QTest>

namespace CfgPanelSupport {

inline void typeAndFinish(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

inline QSharedPointer<CentralControl::OvCCtrlCommonModule> commonModule(const QString &name = QStringLiteral("模块1"))
{
    return QSharedPointer<CentralControl::OvCCtrlCommonModule>::create(name, 0);
}

// A group "组1" holding one button "按钮1" with the given commands.
inline CentralControl::CmdLetPtr addButton(const CentralControl::OvCCtrlCommonModule &module,
                                           const QList<CentralControl::st_CommonCmdLet> &commands)
{
    using namespace CentralControl;
    const CmdLetPtr group = OvCCtrlCommonModule::newCmdLet(QStringLiteral("组1"), st_CommonCmdLet::Container, module.rootCmdLet());
    const CmdLetPtr button = OvCCtrlCommonModule::newCmdLet(QStringLiteral("按钮1"), st_CommonCmdLet::Container, group);
    for (const st_CommonCmdLet &command : commands) {
        const CmdLetPtr node = OvCCtrlCommonModule::newCmdLet(command.name, st_CommonCmdLet::Command, button);
        const QString guid = node->guid;
        *node = command;
        node->guid = guid;
        node->itemKind = st_CommonCmdLet::Command;
        node->parent = button;
    }
    return button;
}

inline CentralControl::st_CommonCmdLet command(const QString &name, int connection, int sendType = 0)
{
    CentralControl::st_CommonCmdLet made;
    made.name = name;
    made.connectionType = connection;
    made.commandSendType = sendType;
    return made;
}

} // namespace CfgPanelSupport
