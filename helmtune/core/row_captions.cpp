/*
 * Makes profile keys from captions: "3D Render" becomes "3DRender", its case kept.
 */
#include "helmtune/core/row_captions.h"

namespace sh3::helmtune {

std::string RowKey(std::string_view caption)
{
    std::string key;
    key.reserve(caption.size());
    for (const char c : caption)
        if (c != ' ')
            key += c;
    return key;
}

}  // namespace sh3::helmtune
