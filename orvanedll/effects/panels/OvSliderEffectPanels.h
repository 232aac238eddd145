#pragma once
// Registers the panels made of sliders, spin boxes and switches (blurs,
// colour adjustments, clip and feather, distortions, magnify, mirror and
// kaleidoscope, mosaic, offset and scale shake, shadow, loop scroll).
void registerSliderEffectPanels();
