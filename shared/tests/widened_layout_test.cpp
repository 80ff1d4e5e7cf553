// How a window's layout opens up for texts longer than it was drawn for.
#include <gtest/gtest.h>

#include "shared/core/window/widened_layout.h"

namespace sh3 {
namespace {

// A column of right-aligned captions before their boxes, as both tools
// draw their rows: captions 150..1590, boxes from 1650.
constexpr TwipsBounds kCaption0 = {150, 525, 1440, 240};
constexpr TwipsBounds kCaption1 = {150, 825, 1440, 240};
constexpr TwipsBounds kBox0 = {1650, 450, 765, 315};
constexpr TwipsBounds kFrame = {75, 75, 2415, 1000};
constexpr TwipsBounds kRightColumn = {2625, 450, 1000, 315};

MeasuredText Text(TwipsBounds bounds, int ownWidth, int readableWidth, TwipsBounds room = {})
{
    return {bounds, room, ownWidth, readableWidth};
}

TEST(WidenedLayoutTest, WhereEveryTextFitsNothingMoves)
{
    // One fits as it is, one only shrunk to the readable size: shrinking
    // is the answer there, not a wider window.
    const WidenedLayout layout({Text(kCaption0, 1200, 1000), Text(kCaption1, 1700, 1440)});
    EXPECT_EQ(layout.Extra(), 0);
    for (const TwipsBounds& drawn : {kCaption0, kCaption1, kBox0, kFrame, kRightColumn})
        EXPECT_EQ(layout.Place(drawn), drawn);
    EXPECT_EQ(layout.Width(7740), 7740);
}

TEST(WidenedLayoutTest, ALongCaptionWidensItsColumnAndMovesWhatLiesRightOfIt)
{
    // Too long even shrunk: it takes what it lacks at its own size.
    const WidenedLayout layout({Text(kCaption0, 1440, 1200), Text(kCaption1, 1900, 1600)});
    // It lacks 460 twips: the layout opens by whole pixels, 31 of them.
    EXPECT_EQ(layout.Extra(), 465);
    // The whole column keeps one right edge beside its boxes.
    EXPECT_EQ(layout.Place(kCaption0), (TwipsBounds{150, 525, 1905, 240}));
    EXPECT_EQ(layout.Place(kCaption1), (TwipsBounds{150, 825, 1905, 240}));
    EXPECT_EQ(layout.Place(kBox0), (TwipsBounds{2115, 450, 765, 315}));
    // The frame around them widens, the next column moves, the window widens.
    EXPECT_EQ(layout.Place(kFrame), (TwipsBounds{75, 75, 2880, 1000}));
    EXPECT_EQ(layout.Place(kRightColumn).left, 3090);
    EXPECT_EQ(layout.Width(7740), 8205);
    // What lies wholly left of the column's edge stays.
    EXPECT_EQ(layout.Place({0, 0, 100, 100}), (TwipsBounds{0, 0, 100, 100}));
}

TEST(WidenedLayoutTest, ATextTakesItsRoomFirstAndOpensAtTheRoomsEdge)
{
    const TwipsBounds heading = {3450, 375, 1125, 195};
    const TwipsBounds room = {2700, 375, 2175, 195};
    const MeasuredText fitsRoom = Text(heading, 2000, 1800, room);
    EXPECT_EQ(TextPlace(fitsRoom), room);
    EXPECT_EQ(TextShortfall(fitsRoom), 0);
    EXPECT_EQ(WidenedLayout({fitsRoom}).Extra(), 0);

    const MeasuredText beyondRoom = Text(heading, 2500, 2300, room);
    EXPECT_EQ(TextShortfall(beyondRoom), 325);
    const WidenedLayout layout({beyondRoom});
    EXPECT_EQ(layout.Seams().size(), 1u);
    EXPECT_EQ(layout.Seams()[0].x, 4875);
    EXPECT_EQ(layout.Place(room), (TwipsBounds{2700, 375, 2505, 195}));
    // A text that fits its bounds keeps them, room or not.
    EXPECT_EQ(TextPlace(Text(heading, 1000, 900, room)), heading);
}

TEST(WidenedLayoutTest, ColumnsReachingAcrossOneAnotherOpenOnceByTheLarger)
{
    // Counts' captions (0..1005, counts from 1050) above the grid's
    // captions (50..1055, lists from 1055): one opening serves both.
    const TwipsBounds count = {0, 975, 1005, 195};
    const TwipsBounds grid = {50, 2000, 1005, 195};
    const WidenedLayout layout({Text(count, 1300, 1100), Text(grid, 1400, 1200)});
    EXPECT_EQ(layout.Seams().size(), 1u);
    EXPECT_EQ(layout.Extra(), 405);
    EXPECT_EQ(layout.Place({1050, 975, 405, 195}).left, 1455);
    EXPECT_EQ(layout.Place({1055, 1960, 1965, 285}).left, 1460);
    EXPECT_EQ(layout.Place(grid).width, 1410);

    // Side by side, each opening moves what lies right of it: the window
    // takes both.
    const TwipsBounds stern = {3150, 2000, 1005, 195};
    const WidenedLayout twoColumns({Text(grid, 1400, 1200), Text(stern, 1100, 1050)});
    EXPECT_EQ(twoColumns.Seams().size(), 2u);
    EXPECT_EQ(twoColumns.Extra(), 405 + 105);
    EXPECT_EQ(twoColumns.Place(stern), (TwipsBounds{3555, 2000, 1110, 195}));
    EXPECT_EQ(twoColumns.Place({4200, 1960, 1965, 285}).left, 4710);
}

TEST(WidenedLayoutTest, ACaptionReachingAcrossAFrameKeepsItsTextInsideItsFrame)
{
    // A right-aligned caption of the right frame whose bounds reach back
    // under the left frame's boxes (to 2415) and across both frames' lines.
    const std::vector<TwipsBounds> frames = {kFrame, {2625, 75, 5040, 3390}};
    const TwipsBounds caption = {2175, 675, 1515, 240};
    // Clear of the frame's line, a pixel wide.
    EXPECT_EQ(WithinFrame(caption, frames), (TwipsBounds{2640, 675, 1050, 240}));
    // Inside its frame, or in none, it keeps all of its bounds.
    EXPECT_EQ(WithinFrame(kCaption0, frames), kCaption0);
    EXPECT_EQ(WithinFrame({5175, 3975, 1215, 315}, frames), (TwipsBounds{5175, 3975, 1215, 315}));

    // It fits its bounds, but not the frame's part of them: the layout
    // opens at its right edge, and the control keeps its place.
    MeasuredText text = Text(caption, 1400, 1200);
    text.textBounds = WithinFrame(caption, frames);
    EXPECT_EQ(TextPlace(text), caption);
    EXPECT_EQ(TextSpace(text), text.textBounds);
    EXPECT_EQ(TextShortfall(text), 350);
    const WidenedLayout layout({text});
    EXPECT_EQ(layout.Seams().size(), 1u);
    EXPECT_EQ(layout.Seams()[0].x, 3690);
    EXPECT_EQ(layout.Place(caption), (TwipsBounds{2175, 675, 1875, 240}));
    EXPECT_EQ(layout.Place({3750, 675, 1065, 1155}).left, 4110);
    EXPECT_EQ(layout.Place(kBox0), kBox0);

    // Fitting the frame's part, even shrunk, nothing moves.
    text.readableWidth = 1000;
    EXPECT_EQ(WidenedLayout({text}).Extra(), 0);
}

TEST(WidenedLayoutTest, APictureMovesButKeepsItsWidth)
{
    const TwipsBounds picture = {0, 0, 3840, 480};
    const WidenedLayout layout({Text({0, 975, 1005, 195}, 1300, 1100)});
    EXPECT_EQ(layout.PlacePicture(picture), picture);
    EXPECT_EQ(layout.PlacePicture({4275, 75, 765, 315}).left, 4575);
    EXPECT_EQ(layout.Place(picture).width, 4140);
}

}  // namespace
}  // namespace sh3
