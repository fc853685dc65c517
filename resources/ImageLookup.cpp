// Finds an embedded panel image by its resource name ("knobL_png"). The name's hash alone
// decides: a switch on the hashes of the 31 names, which are all distinct.

#include "editor/Assets.h"

#include "EmbeddedImages.h" // generated at build time: the PNG bytes and their sizes
#include "ResourceNameHash.h"

#include <iterator>

namespace ol::assets
{
namespace
{
// Every embedded image, as X (resource name).
#define OL_PANEL_IMAGES(X)                                                                           \
    X (crt_glass_png) X (face_png) X (fader_cap_png)                                                 \
    X (key_dice_down_png) X (key_dice_up_png) X (key_lane_down_png) X (key_lane_up_png)              \
    X (key_save_down_png) X (key_save_up_png) X (key_sq_down_png) X (key_sq_up_png)                  \
    X (knobL_png) X (knobM_png) X (knobS_png) X (lamp_on_png) X (led_off_png) X (led_on_png)         \
    X (selL_png) X (selS_png)                                                                        \
    X (stepkey_cream_down_png) X (stepkey_cream_up_png) X (stepkey_orange_down_png)                  \
    X (stepkey_orange_up_png) X (stepkey_red_down_png) X (stepkey_red_up_png)                        \
    X (stepkey_yellow_down_png) X (stepkey_yellow_up_png)                                            \
    X (toggle_0_png) X (toggle_1_png) X (toggle_2_png) X (vu_glass_png)

#define OL_NAME(resource) #resource,
constexpr const char* resourceNames[] = { OL_PANEL_IMAGES (OL_NAME) };
#undef OL_NAME

constexpr bool hashesDistinct() noexcept
{
    for (auto a : resourceNames)
        for (auto b : resourceNames)
            if (a != b && resourceNameHash (a) == resourceNameHash (b))
                return false;

    return true;
}

static_assert (std::size (resourceNames) == 31);
static_assert (hashesDistinct());
} // namespace

const char* findImageData (const char* resourceName, int& numBytes) noexcept
{
    numBytes = 0;

    if (resourceName == nullptr || *resourceName == 0)
        return nullptr;

    switch (resourceNameHash (resourceName))
    {
#define OL_CASE(resource)                  \
    case resourceNameHash (#resource):     \
        numBytes = images::resource##Size; \
        return images::resource;

        OL_PANEL_IMAGES (OL_CASE)
#undef OL_CASE

        default:
            return nullptr;
    }
}

#undef OL_PANEL_IMAGES
} // namespace ol::assets
