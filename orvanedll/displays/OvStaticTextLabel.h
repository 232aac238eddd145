#pragma once
// A label of the output and screen editor's form that paints its one line
// of plain text from the layout kept for that text and font (OvKeptText).
// Rich, wrapped, framed or mnemonic text paints as any label's does.
#include <QLabel>

class OvStaticTextLabel : public QLabel
{
public:
    explicit OvStaticTextLabel(QWidget *parent) : QLabel(parent) {}

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool isPlainLine() const;
    QRect textRect(int align) const;
};
