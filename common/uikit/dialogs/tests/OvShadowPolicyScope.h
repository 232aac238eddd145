#pragma once
// Sets how modal runs treat the drop shadow for one scope, whatever the test
// platform composes (the off-screen one never does); the policy before comes
// back at its end.
#include "dialogs/OvFrameDialog.h"

class OvShadowPolicyScope
{
public:
    explicit OvShadowPolicyScope(OvFrameDialog::ShadowPolicy policy) : previous(OvFrameDialog::shadowPolicy())
    {
        OvFrameDialog::setShadowPolicy(policy);
    }
    ~OvShadowPolicyScope() { OvFrameDialog::setShadowPolicy(previous); }

private:
    OvFrameDialog::ShadowPolicy previous;
};
