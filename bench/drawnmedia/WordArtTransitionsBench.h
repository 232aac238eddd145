#pragma once
// Every named word-art transition drawn flat out at 1920x200 on one core,
// beside a bare QPainter::drawText of the same line on the same picture.

// Prints one row per transition (or only that of `only` when it is 0 or
// more); returns how many missed the goal of 60 pictures per second and a
// quarter of the bare rate.
int benchWordArtTransitions(int only = -1);
