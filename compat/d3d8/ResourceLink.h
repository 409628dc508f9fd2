#pragma once

#include <memory>

namespace d3d8
{

class IIndexBuffer;
class ITexture;
class IVertexBuffer;

// The device side of the link: told when a resource goes, so that no binding dangles.
class ResourceOwner
{
public:
    virtual void OnReleased(const ITexture* texture) = 0;
    virtual void OnReleased(const IVertexBuffer* buffer) = 0;
    virtual void OnReleased(const IIndexBuffer* buffer) = 0;
    // Before a texture's pixels change on the card or its name is deleted: drawing that still
    // waits to read it is done first.
    virtual void OnChanging(const ITexture* /*texture*/) {}

protected:
    ~ResourceOwner() = default;
};

// Shared by a device and every resource it made; the device clears owner when it dies, so a
// resource released later (singletons die at exit in any order) does nothing more.
struct ResourceLink
{
    ResourceOwner* owner = nullptr;
};

using ResourceLinkPtr = std::shared_ptr<ResourceLink>;

} // namespace d3d8
