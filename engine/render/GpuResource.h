#pragma once

namespace engine {

// Back-end data attached to a mesh, texture or shader (buffers, texture names,
// programs). The owning resource drops it when its contents change or it dies, so
// the back end never keeps handles to freed data.
class GpuResource {
public:
    virtual ~GpuResource() = default;
};

} // namespace engine
