/*
 * Looks up a built-in resource by a linear, case-sensitive scan; the first match wins.
 */
#include "resources/embedded_resources.h"

#include <cstring>

const EmbeddedResource* FindEmbeddedResource(const char* name)
{
    for (size_t i = 0; i < kEmbeddedResourceCount; ++i)
        if (std::strcmp(kEmbeddedResources[i].name, name) == 0)
            return &kEmbeddedResources[i];
    return nullptr;
}
