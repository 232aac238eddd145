#pragma once
// Registers the panels that choose colours: matte, border, screen blink,
// marquee and colour filter.
void registerColorEffectPanels();
