/*
 * Lists the 31 panel images with the pixel size and frame count each must have. The image tests
 * walk this table to find, decode and check every one.
 */
#pragma once

// The 31 panel images as the panel expects them: base name, pixel size and film-strip frames.
namespace ol::test
{
struct ExpectedImage
{
    // Resource base name. The tests append "_png" to find the raw data and pass the name unchanged
    // to the image loader.
    const char* base;
    int width, height;
    // A strip's height is frames × width, so each frame is square: knobL is 216 × 61 = 13176
    // pixels tall and selL 120 × 61 = 7320.
    int frames; // 61 for a film strip, else 0
};

inline constexpr ExpectedImage expectedImages[] = {
    { "crt_glass", 472, 456, 0 },
    { "face", 2720, 1600, 0 },
    { "fader_cap", 68, 88, 0 },
    { "key_dice_down", 144, 92, 0 },
    { "key_dice_up", 144, 92, 0 },
    { "key_lane_down", 124, 88, 0 },
    { "key_lane_up", 124, 88, 0 },
    { "key_save_down", 124, 92, 0 },
    { "key_save_up", 124, 92, 0 },
    { "key_sq_down", 92, 92, 0 },
    { "key_sq_up", 92, 92, 0 },
    { "knobL", 216, 13176, 61 },
    { "knobM", 128, 7808, 61 },
    { "knobS", 100, 6100, 61 },
    { "lamp_on", 83, 83, 0 },
    { "led_off", 51, 51, 0 },
    { "led_on", 51, 51, 0 },
    { "selL", 120, 7320, 61 },
    { "selS", 100, 6100, 61 },
    { "stepkey_cream_down", 76, 116, 0 },
    { "stepkey_cream_up", 76, 116, 0 },
    { "stepkey_orange_down", 76, 116, 0 },
    { "stepkey_orange_up", 76, 116, 0 },
    { "stepkey_red_down", 76, 116, 0 },
    { "stepkey_red_up", 76, 116, 0 },
    { "stepkey_yellow_down", 76, 116, 0 },
    { "stepkey_yellow_up", 76, 116, 0 },
    { "toggle_0", 112, 112, 0 },
    { "toggle_1", 112, 112, 0 },
    { "toggle_2", 112, 112, 0 },
    { "vu_glass", 188, 120, 0 },
};
} // namespace ol::test
