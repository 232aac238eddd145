#pragma once
// The "Fragment" output effect: copies of the picture scattered around a
// tilted circle, each scaled and turned, drawn with depth testing.
#include "interfaces/IOutEffect.h"
#include "interfaces/OutFragmentSettings.h"

class IDirect3DDevice9;
class IDirect3DVertexBuffer9;

class CFragment : public IOutEffect {
public:
    explicit CFragment(IDirect3DDevice9* device);
    ~CFragment() override;

    bool Create() override;
    bool SetParameter(int32_t type, const wchar_t* name, const wchar_t* value) override;
    bool Render(void* texture) override;

    int fragments() const { return m_settings.fragments; }
    int distance() const { return m_settings.distance; }

private:
    void drawCopies();

    IDirect3DDevice9* m_device;
    IDirect3DVertexBuffer9* m_vertices = nullptr;
    float m_width = 0;
    float m_height = 0;
    OutFragmentSettings m_settings;
};
