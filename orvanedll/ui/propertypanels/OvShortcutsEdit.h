#pragma once
// The inner editor of the shortcut field: one key press replaces its whole
// text by that key's digit or capital letter (anything else by the empty
// text) and reports it; losing the focus closes it without a report.
#include <QTextEdit>

class OvShortcutsEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit OvShortcutsEdit(QWidget *parent = nullptr);
    // The shortcut a key code stands for: "0".."9", "A".."Z", else empty.
    static QString shortcutOfKey(int key);
    static bool isModifierKey(int key);

signals:
    void currentTextSignals(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
