#include "shared/core/window/widened_layout.h"

#include <algorithm>

namespace sh3 {

TwipsBounds TextPlace(const MeasuredText& text)
{
    const bool spreads = text.room.width > 0 && text.readableWidth > text.bounds.width;
    return spreads ? text.room : text.bounds;
}

int TextShortfall(const MeasuredText& text)
{
    const TwipsBounds place = TextPlace(text);
    return text.readableWidth > place.width ? text.ownWidth - place.width : 0;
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
            const TwipsBounds place = TextPlace(text);
            openings.push_back({place.left, place.left + place.width, extra});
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
