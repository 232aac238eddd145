#pragma once
// Word art with its drop shadow on, at 1920x300 and 3840x2160, on one core,
// beside ffmpeg doing the same kind of work in software on one thread into
// "-f null": the ticker beside drawtext with a scrolling x, and the
// cross-fade, circle, wipe and blinds switches beside xfade between two still
// frames of the same text and size.

// Prints one row per pair with both rates and the ratio; returns how many
// rows missed their goal (the ticker at least ffmpeg's rate, a switch at
// least half of it and, at 3840x2160, at least 25 pictures per second).
// -1 when ffmpeg could not be run.
int benchWordArtBesideFfmpeg();
