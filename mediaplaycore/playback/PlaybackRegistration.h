#pragma once
// Hands the engine root the media playback parts it creates through its
// registration table: media files, play lists, the audio mixer and the system mixer
// volume.
void RegisterPlaybackParts();
