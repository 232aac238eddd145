#pragma once
// How one effect parameter shows on a slider or spin box, and what the
// control writes back. Every read-back rounds to the nearest whole step, so
// a value a control wrote shows as that same control value again, and a
// value from a file or a peer shows as the step nearest to it (never one
// below it, as cutting off a single-precision product would).
#include <QVariant>

struct OvEffectParamScale
{
    enum Kind {
        // (control + shift) / divisor in single precision, stored as a float.
        Fraction,
        // A frequency control over a period: 5500 - 100 x control
        // milliseconds, stored as a float.
        Period,
        // The control's value itself, stored as an int (pixels, degrees,
        // speeds, codes).
        Whole,
        // A count of blocks over a stored block size: 1 / control as a float,
        // at least one block.
        BlockCount,
    };

    Kind kind = Fraction;
    float divisor = 100.0f;
    float shift = 0.0f;

    static OvEffectParamScale fraction(float divisor = 100.0f, float shift = 0.0f);
    static OvEffectParamScale period();
    static OvEffectParamScale whole();
    static OvEffectParamScale blockCount();

    // What an int control at `control` writes.
    QVariant stored(int control) const;
    // The int control value a stored value shows as; the control clamps it
    // to its range.
    int control(float value) const;
    // What a double spin box beside the int control shows: the control value
    // of the stored value over the divisor, so both show the same step.
    double doubleControl(float value) const;
};

// x to the nearest int, halves away from zero; NaN reads as 0 and values
// beyond the int range as its ends.
int nearestInt(double x);
