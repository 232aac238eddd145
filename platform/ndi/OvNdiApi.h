#pragma once
// The NDI send and receive functions. They forward to the installed backend: by default
// none (no runtime on this system: initialising fails with "NDI runtime not
// available"), in tests the loopback backend. The library is initialised by
// reference count, so two receivers never tear it down under each other.
#include "ndi/OvNdiTypes.h"

bool NDIlib_initialize();
void NDIlib_destroy();

NDIlib_find_instance_t NDIlib_find_create2(const NDIlib_find_create_t* settings);
// True when the list of sources changed within timeoutMs.
bool NDIlib_find_wait_for_sources(NDIlib_find_instance_t finder, uint32_t timeoutMs);
// Valid until the next call on the finder or its destruction.
const NDIlib_source_t* NDIlib_find_get_current_sources(NDIlib_find_instance_t finder, uint32_t* count);
void NDIlib_find_destroy(NDIlib_find_instance_t finder);

NDIlib_recv_instance_t NDIlib_recv_create(const NDIlib_recv_create_t* settings);
bool NDIlib_recv_set_tally(NDIlib_recv_instance_t receiver, const NDIlib_tally_t* tally);
// Fills whichever frame arrived within timeoutMs and answers its type.
NDIlib_frame_type_e NDIlib_recv_capture(NDIlib_recv_instance_t receiver, NDIlib_video_frame_v2_t* video,
                                        NDIlib_audio_frame_v2_t* audio, NDIlib_metadata_frame_t* metadata,
                                        uint32_t timeoutMs);
void NDIlib_recv_free_video(NDIlib_recv_instance_t receiver, const NDIlib_video_frame_v2_t* video);
void NDIlib_recv_free_audio(NDIlib_recv_instance_t receiver, const NDIlib_audio_frame_v2_t* audio);
void NDIlib_recv_free_metadata(NDIlib_recv_instance_t receiver, const NDIlib_metadata_frame_t* metadata);
void NDIlib_recv_destroy(NDIlib_recv_instance_t receiver);

// Publishes a source under the settings' name (UTF-8); null without a runtime or a name.
NDIlib_send_instance_t NDIlib_send_create(const NDIlib_send_create_t* settings);
// Sends one video frame; a line stride of 0 means width x 4 bytes. Paced to the
// frame's rate when the sender clocks video.
void NDIlib_send_send_video_v2(NDIlib_send_instance_t sender, const NDIlib_video_frame_v2_t* video);
void NDIlib_send_destroy(NDIlib_send_instance_t sender);

// Converts planar float audio to interleaved 16-bit samples in the caller's buffer
// (no_samples x no_channels values), scaled by the destination's reference level.
void NDIlib_util_audio_to_interleaved_16s(const NDIlib_audio_frame_v2_t* source,
                                          NDIlib_audio_frame_interleaved_16s_t* destination);
