#pragma once

// Odd rational saturator P(v) = v(v^2 + 27) / (9v^2 + 27), with P(+-3) = +-1.
// Callers clamp the input to -3..3 first.
constexpr float saturate (float v) noexcept
{
    return v * (v * v + 27.0f) / (9.0f * v * v + 27.0f);
}
