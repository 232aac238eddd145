#pragma once
// A live source whose pictures the host program makes itself (a page or a
// drawing it renders): about every 10 ms its worker asks the host for the
// next picture through the host callback, with a request record the host
// fills, and turns each answer into a frame of the video queue. An answer may
// be a whole picture or only a changed rectangle of it.
#include "interfaces/MemoryImageRequest.h"
#include "sources/CLivePictureSource.h"

#include <string>

class CMemoryImage : public CLivePictureSource {
public:
    CMemoryImage();
    ~CMemoryImage() override;

    // Fails for a size beyond the largest texture. playTime becomes the play
    // time of the play property.
    virtual bool Open(const wchar_t* name, int32_t width, int32_t height, int64_t playTime, bool live);

    CBaseInputSource* Clone() override;
    int32_t GetSourceKind() override { return m_live ? SOURCE_KIND_LIVE : SOURCE_KIND_LOCAL_FILE; }

    bool IsLive() const { return m_live; }
    // What is wrong with an answer before its pixels are read; empty when it can be taken.
    static std::string answerProblem(const MemoryImageRequest& answer, int32_t maxWidth, int32_t maxHeight);

protected:
    int ThreadProc() override;
    void ResetOwnFields() override;

private:
    // False when the host was not asked (no hook and no seek).
    bool askHost(MemoryImageRequest* record, SamplePtr* prepared);
    void takeAnswer(MemoryImageRequest* record, SamplePtr prepared);
    AVFrame* copyAnswer(MemoryImageRequest* record);

    bool m_live = false;
    bool m_pictureCame = false;
};
