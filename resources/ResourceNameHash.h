#pragma once

#include <cstdint>

namespace ol::assets
{
// The hash that names an embedded resource: h = h x 31 + b over the bytes up to the
// terminating zero, each byte taken as signed (0x80 to 0xFF count as -128 to -1), with
// 32-bit wrap-around.
constexpr uint32_t resourceNameHash (const char* name) noexcept
{
    uint32_t h = 0;

    for (; *name != 0; ++name)
        h = h * 31u + static_cast<uint32_t> (static_cast<int32_t> (static_cast<signed char> (*name)));

    return h;
}
} // namespace ol::assets
