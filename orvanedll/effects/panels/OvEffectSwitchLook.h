#pragma once
// The look of a panel's on/off switch with a text beside its box (the
// mirror's two flags, the clip's stretch): a checkable tool button with the
// panels' unchecked and checked box pictures, loaded once per process.
namespace OvUILIB {
class OvToolButton;
}

void setEffectSwitchLook(OvUILIB::OvToolButton *button);
