#include "kelvane_host.h"

#include "group_node3d.h"
#include "kelvane_exports.h"
#include "render_visitor.h"
#include "resource_registry.h"
#include "resource_warning.h"
#include "text_table.h"

namespace {

std::string& CapturedLog()
{
    static std::string text;
    return text;
}

void CaptureLog(const char* text)
{
    CapturedLog() += text;
}

}  // namespace

int32_t AddName(const char* text)
{
    TextTable& table = TextTable::Instance();
    const int32_t index = table.Count();
    table.AddText(text);
    return index;
}

KelvaneHost::KelvaneHost(GLStateCache* cache)
{
    CapturedLog().clear();
    ResetResourceRegistryForTests();
    SetResourceWarningFunction(CaptureLog);
    services_.glState = cache;
    services_.log = CaptureLog;
    services_.acquire = AcquireResource;
    services_.release = ReleaseResource;
    services_.registerProducer = RegisterProducer;
    services_.textByIndex = GetText;
    initialised_ = Morvex_Init(nullptr, nullptr, &services_);
}

KelvaneHost::~KelvaneHost()
{
    Quit();
    SetResourceWarningFunction(nullptr);
    ResetResourceRegistryForTests();
}

void KelvaneHost::Quit()
{
    if (initialised_) {
        Morvex_Quit();
    }
    initialised_ = false;
}

const std::string& KelvaneHost::Log()
{
    return CapturedLog();
}

EventState* TrackEvent::Phase(int32_t phase)
{
    state.phase = phase;
    state.result = 0;
    return &state;
}

bool CallGroup(TrackEvent& event, int32_t phase, const GroupWords& w)
{
    return Make3DGroup(event.Phase(phase), &event.slot, w.name, w.x, w.y, w.z, w.qx, w.qy, w.qz,
                       w.qw, w.scale, w.parent, w.axes);
}

bool CallRect(TrackEvent& event, int32_t phase, const RectWords& w)
{
    return Rectangle3D(event.Phase(phase), &event.slot, w.width, w.height, w.red, w.green,
                       w.blue, w.x, w.y, w.z, w.qx, w.qy, w.qz, w.qw, w.alpha, w.blendSrc,
                       w.blendDst, w.scale, w.group, w.axes);
}

bool CallCamera(TrackEvent& event, int32_t phase, const CameraWords& w)
{
    return SetCamera3D(event.Phase(phase), &event.slot, w.x, w.y, w.z, w.qx, w.qy, w.qz, w.qw,
                       w.aspect, w.nearDistance, w.farDistance);
}

bool CallClear(TrackEvent& event, int32_t phase)
{
    return Clear3D(event.Phase(phase), &event.slot);
}

bool CallShow(TrackEvent& event, int32_t phase, int32_t clear, int32_t red, int32_t green,
              int32_t blue, int32_t texture, int32_t textureName)
{
    return Show3D(event.Phase(phase), &event.slot, texture, textureName, 0, 0, clear, red, green,
                  blue);
}

std::vector<Drawable3D*> DrawablesUnder(GroupNode3D& root)
{
    RenderVisitor visitor;
    root.Accept(visitor);
    std::vector<Drawable3D*> drawables;
    for (int32_t i = 0; i < visitor.DrawableCount(); ++i) {
        drawables.push_back(visitor.DrawableAt(i));
    }
    return drawables;
}
