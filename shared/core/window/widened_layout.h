// A window's layout as it opens up for texts longer than it was drawn for
// (a longer language): a caption or a button whose text fits neither its
// place, shrunk to the readable size, nor the empty room the layout gives
// it, opens the layout at its text's right edge by what it lacks at its
// own size.
// Whatever lies at or right of that edge moves right, what reaches across
// it widens with it (a frame, the column of captions beside it, the
// window), and the rest stays. Where every text fits, nothing moves: the
// window is the one it was drawn as.
//
// The kits measure (each in its own fonts, in twips at the window's
// scale); the layout decides, once for both.
#pragma once

#include <vector>

#include "shared/core/window/control_layout.h"

namespace sh3 {

// A text as a kit measured it in its control.
struct MeasuredText {
    TwipsBounds bounds{};   // where the layout puts the control
    TwipsBounds room{};     // the empty space it may take instead; no width: none
    int ownWidth = 0;       // the width the text needs at its own size, margins included
    int readableWidth = 0;  // the same at the smallest readable size (its own, where smaller)
    // The part of its bounds its text may stand in, where that is less
    // than all of them (a caption whose bounds reach across a frame's
    // line: WithinFrame); no width: all of them.
    TwipsBounds textBounds{};
};

// The part of `bounds` inside the group frame (one of `frames`) that
// holds the most of it, clear of the frame's line; all of `bounds` where
// no frame holds any of it. A
// caption keeps its text there: its bounds may reach across the frame's
// line, under what lies beside the frame.
TwipsBounds WithinFrame(const TwipsBounds& bounds, const std::vector<TwipsBounds>& frames);

// Where a control with that text is placed before the layout opens up:
// its bounds, or its room where its text does not fit its bounds even at
// the readable size.
TwipsBounds TextPlace(const MeasuredText& text);

// Where its text stands in that place: its room, or the part of its
// bounds its text may take (textBounds).
TwipsBounds TextSpace(const MeasuredText& text);

// What a text still lacks, in twips, at its own size within its space;
// 0 where it fits there at the readable size.
int TextShortfall(const MeasuredText& text);

class WidenedLayout {
public:
    WidenedLayout() = default;  // as drawn
    explicit WidenedLayout(const std::vector<MeasuredText>& texts);

    // Where a control drawn at `drawn` now lies. A picture keeps its
    // width (it would show stretched): it only moves.
    TwipsBounds Place(const TwipsBounds& drawn) const;
    TwipsBounds PlacePicture(const TwipsBounds& drawn) const;
    // The window's width (or a frame's right edge) drawn as `drawn` twips.
    int Width(int drawn) const { return drawn + Extra(); }
    // How much wider the window is than drawn; 0 where every text fits.
    int Extra() const;

    struct Seam {
        int x;      // the right edge the layout opens at, in twips as drawn
        int extra;  // by how much
    };
    const std::vector<Seam>& Seams() const { return seams_; }

private:
    // How far a coordinate drawn at `x` moves: by every seam at or left of it.
    int Shift(int x) const;
    std::vector<Seam> seams_;  // from left to right
};

}  // namespace sh3
