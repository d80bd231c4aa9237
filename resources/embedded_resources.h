#pragma once

#include <cstddef>

// Files of resources/ built into the executable, found by their name without
// extension ("I0", "IAction", ...).
struct EmbeddedResource
{
    const char* name;
    const unsigned char* data;
    size_t size;
};

extern const EmbeddedResource kEmbeddedResources[];
extern const size_t kEmbeddedResourceCount;

// Null when no resource has that name.
const EmbeddedResource* FindEmbeddedResource(const char* name);
