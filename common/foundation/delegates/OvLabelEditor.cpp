#include "delegates/OvLabelEditor.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextBoundaryFinder>

OvLabelEditor::OvLabelEditor(QLabel *target, QObject *parent) : QObject(parent), label(target)
{
    if (label)
        label->installEventFilter(this);
}

QString OvLabelEditor::cutToBytes(const QString &text, int bytes)
{
    if (bytes < 0 || text.toLocal8Bit().size() <= bytes)
        return text;
    // Whole characters (grapheme clusters) only, so no character is split.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int fits = 0;
    for (int end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        if (text.left(end).toLocal8Bit().size() > bytes)
            break;
        fits = end;
    }
    return text.left(fits);
}

void OvLabelEditor::beginEdit()
{
    if (!label || editor)
        return;
    editor = new QLineEdit(label->parentWidget());
    editor->setGeometry(label->geometry());
    editor->setAlignment(label->alignment());
    editor->setText(label->text());
    editor->selectAll();
    editor->setFocus();
    if (validator)
        editor->setValidator(validator);
    editor->show();
    connect(editor, &QLineEdit::editingFinished, this, &OvLabelEditor::onEditFinished);
}

void OvLabelEditor::onEditFinished()
{
    QLineEdit *finished = editor ? editor.data() : qobject_cast<QLineEdit *>(sender());
    if (!finished)
        return;
    disconnect(finished, &QLineEdit::editingFinished, this, &OvLabelEditor::onEditFinished);
    QString text = finished->text();
    if (maxLength != -1)
        text = cutToBytes(text, maxLength);
    if (label && text != label->text() && (!finishedHandler || finishedHandler(text))) {
        emit editDone(text);
        label->setText(text);
    }
    finished->deleteLater();
    editor = nullptr;
}

QAction *OvLabelEditor::renameAction(OvLabelEditor *editor)
{
    auto *action = new QAction(QCoreApplication::translate("OvLabelEditor", "重命名"), nullptr);
    QObject::connect(action, &QAction::triggered, editor, &OvLabelEditor::beginEdit);
    return action;
}

bool OvLabelEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != label)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonDblClick && (triggers & 0x1)) {
        beginEdit();
        return false;
    }
    if (event->type() == QEvent::ContextMenu && (triggers & 0x2)) {
        QMenu menu;
        QAction *rename = menu.addAction(QCoreApplication::translate("OvLabelEditor", "重命名"));
        connect(rename, &QAction::triggered, this, &OvLabelEditor::beginEdit);
        menu.exec(QCursor::pos());
        return true;
    }
    return QObject::eventFilter(watched, event);
}
