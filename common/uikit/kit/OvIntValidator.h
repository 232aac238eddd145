#pragma once
// An integer validator for fields typed digit by digit: a text is
// "intermediate" while more digits can still bring it into the range, so a
// range such as 10..100 can be typed from its first digit, and refused as
// soon as no continuation can reach the range. When editing ends on a text
// that is not acceptable, it is repaired into the range.
#include <QIntValidator>

namespace OvUILIB {

class OvIntValidator : public QIntValidator
{
    Q_OBJECT
public:
    using QIntValidator::QIntValidator;

    State validate(QString &input, int &position) const override;
    // Empty, "-" or unreadable text becomes the bottom; a number is clamped.
    void fixup(QString &input) const override;
    void setRange(int bottom, int top) override { QIntValidator::setRange(bottom, top); }

    // Whether typing more digits after the text can give a value in
    // bottom..top.
    static bool canReachRange(const QString &prefix, int bottom, int top);
};

}
