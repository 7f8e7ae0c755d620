#include "engine/render/render_context.h"

#include "engine/render/registry.h"

namespace eng {

namespace {
RenderDevice* g_device = nullptr;
std::uint64_t g_seq = 0;
}  // namespace

void setCurrentRenderDevice(RenderDevice* device) {
    g_device = device;
}
RenderDevice* currentRenderDevice() {
    return g_device;
}

std::uint64_t nextRegistrationSeq() {
    return ++g_seq;
}

}  // namespace eng
