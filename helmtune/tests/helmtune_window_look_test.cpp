// Every text of Helmtune's windows can be read: each colour pair the look
// declares, and each caption against every pixel of the picture behind it
// (the bitmap the Win32 window shows, made from the same JPEG as the Qt
// window's).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "helmtune/core/helmtune_layout.h"
#include "helmtune/core/helmtune_window_look.h"
#include "helmtune/core/helmtune_window_table.h"
#include "shared/core/window/contrast_ratio.h"

namespace sh3::helmtune {
namespace {

// A 24-bit Windows bitmap, rows bottom up, each padded to 4 bytes.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bytes;
    std::size_t pixels = 0;  // where the pixels start

    RgbColour At(int x, int y) const
    {
        const std::size_t row = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
        const std::size_t at =
            pixels + row * static_cast<std::size_t>(height - 1 - y) + 3 * static_cast<std::size_t>(x);
        return {bytes[at + 2], bytes[at + 1], bytes[at]};
    }
};

std::uint32_t Number(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
        (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

Bitmap ReadBitmap(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    Bitmap bitmap;
    bitmap.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bitmap.bytes.size() < 54 || bitmap.bytes[0] != 'B' || bitmap.bytes[1] != 'M' ||
        (bitmap.bytes[28] | (bitmap.bytes[29] << 8)) != 24)
        return {};
    bitmap.pixels = Number(bitmap.bytes, 10);
    bitmap.width = static_cast<int>(Number(bitmap.bytes, 18));
    bitmap.height = static_cast<int>(Number(bitmap.bytes, 22));
    return bitmap;
}

struct Caption {
    std::string name;
    TwipsBounds bounds;  // where its text can lie
};

// Every caption on the picture; a group frame's caption lies in a strip at
// its top, as high as a row caption.
std::vector<Caption> Captions()
{
    std::vector<Caption> captions;
    for (const ControlLayout& group : layout::kGroupFrames)
        captions.push_back(
            {std::string(group.name), {group.bounds.left, group.bounds.top, group.bounds.width, 240}});
    for (const ControlLayout& heading : layout::kColumnHeadings)
        captions.push_back({std::string(heading.name), heading.bounds});
    for (const ControlLayout& row : layout::kMapRowLabels)
        captions.push_back({std::string(row.name), row.bounds});
    for (std::size_t i = 0; i < kTimeCompressionCaptions.size(); ++i)
        captions.push_back({layout::kTimeCompressionLabels.NameAt(i), layout::kTimeCompressionLabels.At(i)});
    for (std::size_t i = 0; i < kNavigationUnitZoomRows; ++i)
        captions.push_back({layout::kUnitZoomLabels[0].NameAt(i), layout::kUnitZoomLabels[0].At(i)});
    for (std::size_t i = 0; i < kAttackUnitZoomRows; ++i)
        captions.push_back({layout::kUnitZoomLabels[1].NameAt(i), layout::kUnitZoomLabels[1].At(i)});
    return captions;
}

TEST(HelmtuneWindowLook, EveryCaptionStandsOutFromEveryPixelOfThePictureBehindIt)
{
    const Bitmap picture = ReadBitmap(HELMTUNE_BACKGROUND_BMP);
    ASSERT_EQ(picture.width, 640) << HELMTUNE_BACKGROUND_BMP;
    ASSERT_EQ(picture.height, 559);
    double worst = 21;
    std::string worstCaption;
    for (const Caption& caption : Captions()) {
        // At 96 dots per inch, 15 twips to the pixel.
        const int left = caption.bounds.left / 15;
        const int top = caption.bounds.top / 15;
        const int right = (caption.bounds.left + caption.bounds.width) / 15;
        const int bottom = (caption.bounds.top + caption.bounds.height) / 15;
        double least = 21;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                least = std::min(least, ContrastRatio(layout::kTextColour, picture.At(x, y)));
        EXPECT_GE(least, kReadableContrast) << caption.name;
        if (least < worst) {
            worst = least;
            worstCaption = caption.name;
        }
    }
    RecordProperty("worst_caption_contrast", std::to_string(worst) + " (" + worstCaption + ")");
}

TEST(HelmtuneWindowLook, EveryTextOnAPlainColourStandsOut)
{
    for (const layout::TextOnColour& pair : layout::kTextsOnColours)
        EXPECT_GE(ContrastRatio(pair.text, pair.behind), kReadableContrast) << pair.what;
}

// The Tab key goes through the speed settings, then one map's column from
// top to bottom, then the other's, then the rest; a screen reader tells
// each control from every other by its name.
TEST(HelmtuneWindowLook, TabGoesThroughOneMapThenTheOtherAndEveryNameIsUnique)
{
    const std::vector<NamedControl> order = layout::FocusOrder();
    std::vector<std::string> controls;
    std::set<std::string> names;
    for (const NamedControl& stop : order) {
        controls.push_back(stop.control);
        EXPECT_TRUE(names.insert(stop.name).second) << stop.name << " is not unique";
    }
    const std::vector<std::string> expected = {
        "cboTC_0",        "cboTC_1",      "cboTC_2",        "cboTC_3",        "cboTC_4",
        "cboTC_5",        "cboTC_6",      "cboTC_7",        "cboTC_8",        "cboTC_9",
        "lstMapZoom_0",   "cboMapZoom_0", "cboUnitZoom0_0", "cboUnitZoom0_1", "cboUnitZoom0_2",
        "cboUnitZoom0_3", "lstMapZoom_1", "cboMapZoom_1",   "cboUnitZoom1_0", "cboUnitZoom1_1",
        "cboAutoIdent",   "Command2",     "Command1"};
    EXPECT_EQ(controls, expected);
}

}  // namespace
}  // namespace sh3::helmtune
