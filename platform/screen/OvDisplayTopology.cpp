#include "screen/OvDisplayTopology.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <vector>

// The X11 desktop: the outputs XRandR lists and the CRTCs that show them.

namespace {
class XRandrTopology final : public OvDisplayTopology {
public:
    int CurrentTopology() override
    {
        Session s;
        if (!s.ok())
            return TOPOLOGY_UNKNOWN;
        std::vector<RROutput> active;
        std::vector<std::pair<int, int>> origins;
        for (int i = 0; i < s.resources->noutput; ++i) {
            XRROutputInfo* info = XRRGetOutputInfo(s.display, s.resources, s.resources->outputs[i]);
            if (info && info->connection == RR_Connected && info->crtc) {
                XRRCrtcInfo* crtc = XRRGetCrtcInfo(s.display, s.resources, info->crtc);
                if (crtc && crtc->mode) {
                    active.push_back(s.resources->outputs[i]);
                    origins.emplace_back(crtc->x, crtc->y);
                }
                if (crtc)
                    XRRFreeCrtcInfo(crtc);
            }
            if (info)
                XRRFreeOutputInfo(info);
        }
        if (active.empty())
            return TOPOLOGY_UNKNOWN;
        if (active.size() == 1) {
            const RROutput primary = XRRGetOutputPrimary(s.display, s.root);
            const bool internal = primary == 0 ? active.front() == s.resources->outputs[0] : active.front() == primary;
            return internal ? TOPOLOGY_INTERNAL : TOPOLOGY_EXTERNAL;
        }
        const bool sameOrigin = std::all_of(origins.begin(), origins.end(),
                                            [&](const std::pair<int, int>& o) { return o == origins.front(); });
        return sameOrigin ? TOPOLOGY_CLONE : TOPOLOGY_EXTEND;
    }

    bool ApplyTopology(int topology) override
    {
        Session s;
        if (!s.ok())
            return false;
        struct Placement {
            RROutput output;
            RRCrtc crtc;
            RRMode mode;
            int width, height;
        };
        const RROutput primary = XRRGetOutputPrimary(s.display, s.root);
        std::vector<Placement> wanted;
        std::vector<RRCrtc> used;
        for (int i = 0; i < s.resources->noutput; ++i) {
            const RROutput output = s.resources->outputs[i];
            XRROutputInfo* info = XRRGetOutputInfo(s.display, s.resources, output);
            if (!info)
                continue;
            const bool isPrimary = primary ? output == primary : i == 0;
            const bool keep = info->connection == RR_Connected && info->nmode > 0
                && (topology == TOPOLOGY_EXTEND || topology == TOPOLOGY_CLONE
                    || (topology == TOPOLOGY_INTERNAL && isPrimary) || (topology == TOPOLOGY_EXTERNAL && !isPrimary));
            if (keep) {
                RRCrtc crtc = info->crtc;
                for (int c = 0; !crtc && c < info->ncrtc; ++c)
                    if (std::find(used.begin(), used.end(), info->crtcs[c]) == used.end())
                        crtc = info->crtcs[c];
                const RRMode mode = info->modes[std::max(0, info->npreferred - 1)];
                int w = 0, h = 0;
                for (int m = 0; m < s.resources->nmode; ++m)
                    if (s.resources->modes[m].id == mode) {
                        w = static_cast<int>(s.resources->modes[m].width);
                        h = static_cast<int>(s.resources->modes[m].height);
                    }
                if (crtc && w > 0) {
                    wanted.push_back({output, crtc, mode, w, h});
                    used.push_back(crtc);
                }
            }
            XRRFreeOutputInfo(info);
        }
        if (wanted.empty())
            return false;
        int totalWidth = 0, totalHeight = 0;
        for (const Placement& p : wanted) {
            totalWidth = topology == TOPOLOGY_EXTEND ? totalWidth + p.width : std::max(totalWidth, p.width);
            totalHeight = std::max(totalHeight, p.height);
        }
        XGrabServer(s.display);
        for (int c = 0; c < s.resources->ncrtc; ++c)
            if (std::find(used.begin(), used.end(), s.resources->crtcs[c]) == used.end())
                XRRSetCrtcConfig(s.display, s.resources, s.resources->crtcs[c], CurrentTime, 0, 0, None, RR_Rotate_0,
                                 nullptr, 0);
        const int screen = DefaultScreen(s.display);
        const double mmPerPixel = DisplayWidth(s.display, screen) > 0
            ? static_cast<double>(DisplayWidthMM(s.display, screen)) / DisplayWidth(s.display, screen)
            : 0.26;
        XRRSetScreenSize(s.display, s.root, totalWidth, totalHeight, static_cast<int>(totalWidth * mmPerPixel),
                         static_cast<int>(totalHeight * mmPerPixel));
        bool ok = true;
        int x = 0;
        for (Placement& p : wanted) {
            ok = XRRSetCrtcConfig(s.display, s.resources, p.crtc, CurrentTime, x, 0, p.mode, RR_Rotate_0, &p.output, 1)
                    == Success
                && ok;
            if (topology == TOPOLOGY_EXTEND)
                x += p.width;
        }
        XUngrabServer(s.display);
        XSync(s.display, False);
        return ok;
    }

private:
    struct Session {
        Display* display = nullptr;
        Window root = 0;
        XRRScreenResources* resources = nullptr;

        Session()
        {
            display = XOpenDisplay(nullptr);
            if (!display)
                return;
            int eventBase = 0, errorBase = 0;
            if (!XRRQueryExtension(display, &eventBase, &errorBase))
                return;
            root = DefaultRootWindow(display);
            resources = XRRGetScreenResourcesCurrent(display, root);
        }
        ~Session()
        {
            if (resources)
                XRRFreeScreenResources(resources);
            if (display)
                XCloseDisplay(display);
        }
        bool ok() const { return display && resources; }
    };
};
} // namespace

std::unique_ptr<OvDisplayTopology> CreateXRandrTopology()
{
    return std::make_unique<XRandrTopology>();
}
