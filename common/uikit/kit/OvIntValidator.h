#pragma once
// An integer validator that refuses out-of-range text at once (never
// "intermediate") and repairs it to the lower bound.
#include <QIntValidator>

namespace OvUILIB {

class OvIntValidator : public QIntValidator
{
    Q_OBJECT
public:
    using QIntValidator::QIntValidator;

    State validate(QString &input, int &position) const override;
    void fixup(QString &input) const override;
    void setRange(int bottom, int top) override { QIntValidator::setRange(bottom, top); }
};

}
