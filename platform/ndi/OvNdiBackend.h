#pragma once
// What carries NDI for the functions of OvNdiApi.h. One backend is installed
// process-wide; with none installed every call fails cleanly.
#include "ndi/OvNdiTypes.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcNdi)

class OvNdiBackend {
public:
    virtual ~OvNdiBackend() = default;

    virtual bool initialize() = 0;
    virtual void destroy() = 0;
    virtual NDIlib_find_instance_t findCreate(const NDIlib_find_create_t* settings) = 0;
    virtual bool findWait(NDIlib_find_instance_t finder, uint32_t timeoutMs) = 0;
    virtual const NDIlib_source_t* findSources(NDIlib_find_instance_t finder, uint32_t* count) = 0;
    virtual void findDestroy(NDIlib_find_instance_t finder) = 0;
    virtual NDIlib_recv_instance_t recvCreate(const NDIlib_recv_create_t* settings) = 0;
    virtual bool recvSetTally(NDIlib_recv_instance_t receiver, const NDIlib_tally_t* tally) = 0;
    virtual NDIlib_frame_type_e recvCapture(NDIlib_recv_instance_t receiver, NDIlib_video_frame_v2_t* video,
                                            NDIlib_audio_frame_v2_t* audio, NDIlib_metadata_frame_t* metadata,
                                            uint32_t timeoutMs) = 0;
    virtual void recvFreeVideo(const NDIlib_video_frame_v2_t* video) = 0;
    virtual void recvFreeAudio(const NDIlib_audio_frame_v2_t* audio) = 0;
    virtual void recvFreeMetadata(const NDIlib_metadata_frame_t* metadata) = 0;
    virtual void recvDestroy(NDIlib_recv_instance_t receiver) = 0;
    virtual NDIlib_send_instance_t sendCreate(const NDIlib_send_create_t* settings) = 0;
    virtual void sendVideo(NDIlib_send_instance_t sender, const NDIlib_video_frame_v2_t* video) = 0;
    virtual void sendDestroy(NDIlib_send_instance_t sender) = 0;

    // Installs the process-wide backend (not owned; null: none). Refused while
    // the library is initialised.
    static bool install(OvNdiBackend* backend);
    static OvNdiBackend* installed();
    // How many initialisations are outstanding.
    static int initialiseCount();
};
