#include "shared/core/window/widened_layout.h"

#include <algorithm>

namespace sh3 {

namespace {

// A frame's line is a pixel wide (15 twips at 96 dots per inch): a text
// inside the frame keeps clear of it.
constexpr int kFrameLine = 15;
constexpr int kPixelTwips = 15;

int Overlap(const TwipsBounds& a, const TwipsBounds& b)
{
    const int width = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const int height = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// The part of its bounds a text may take.
TwipsBounds TextBounds(const MeasuredText& text)
{
    return text.textBounds.width > 0 ? text.textBounds : text.bounds;
}

bool Spreads(const MeasuredText& text)
{
    return text.room.width > 0 && text.readableWidth > TextBounds(text).width;
}

}  // namespace

TwipsBounds WithinFrame(const TwipsBounds& bounds, const std::vector<TwipsBounds>& frames)
{
    const TwipsBounds* holder = nullptr;
    for (const TwipsBounds& frame : frames)
        if (Overlap(bounds, frame) > (holder ? Overlap(bounds, *holder) : 0))
            holder = &frame;
    if (holder == nullptr)
        return bounds;
    const int left = std::max(bounds.left, holder->left + kFrameLine);
    const int right = std::min(bounds.left + bounds.width, holder->left + holder->width - kFrameLine);
    return {left, bounds.top, std::max(right - left, 0), bounds.height};
}

TwipsBounds TextPlace(const MeasuredText& text)
{
    return Spreads(text) ? text.room : text.bounds;
}

TwipsBounds TextSpace(const MeasuredText& text)
{
    return Spreads(text) ? text.room : TextBounds(text);
}

int TextShortfall(const MeasuredText& text)
{
    const TwipsBounds space = TextSpace(text);
    return text.readableWidth > space.width ? text.ownWidth - space.width : 0;
}

WidenedLayout::WidenedLayout(const std::vector<MeasuredText>& texts)
{
    // Each text that lacks room opens the layout at its place's right edge.
    struct Opening {
        int left;
        int right;
        int extra;
    };
    std::vector<Opening> openings;
    for (const MeasuredText& text : texts)
        if (const int extra = TextShortfall(text); extra > 0) {
            const TwipsBounds space = TextSpace(text);
            // By whole pixels: the layout is drawn on a grid of pixels (15
            // twips at 96 dots per inch, and so at any whole multiple), and
            // what moves stays on it, so that a caption and the box beside
            // it still meet on the same pixel.
            const int whole = (extra + kPixelTwips - 1) / kPixelTwips * kPixelTwips;
            openings.push_back({space.left, space.left + space.width, whole});
        }
    std::sort(openings.begin(), openings.end(),
              [](const Opening& a, const Opening& b) { return a.right < b.right; });
    // An opening whose text reaches back across the seam left of it
    // widens with that seam already: the two open as one, by the larger,
    // rather than one after the other. (A column of captions and the
    // counts beside them open once.)
    for (const Opening& opening : openings) {
        if (!seams_.empty() && opening.left < seams_.back().x) {
            seams_.back().extra = std::max(seams_.back().extra, opening.extra);
            continue;
        }
        if (!seams_.empty() && seams_.back().x == opening.right)
            seams_.back().extra = std::max(seams_.back().extra, opening.extra);
        else
            seams_.push_back({opening.right, opening.extra});
    }
}

int WidenedLayout::Shift(int x) const
{
    int shift = 0;
    for (const Seam& seam : seams_)
        if (seam.x <= x)
            shift += seam.extra;
    return shift;
}

TwipsBounds WidenedLayout::Place(const TwipsBounds& drawn) const
{
    const int left = drawn.left + Shift(drawn.left);
    const int right = drawn.left + drawn.width + Shift(drawn.left + drawn.width);
    return {left, drawn.top, right - left, drawn.height};
}

TwipsBounds WidenedLayout::PlacePicture(const TwipsBounds& drawn) const
{
    return {drawn.left + Shift(drawn.left), drawn.top, drawn.width, drawn.height};
}

int WidenedLayout::Extra() const
{
    int extra = 0;
    for (const Seam& seam : seams_)
        extra += seam.extra;
    return extra;
}

}  // namespace sh3
