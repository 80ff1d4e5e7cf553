/*
 * Drives the settings window as a user would, with mouse and key events, against a throwaway copy
 * of a sample game folder, then checks what the window shows, what the files hold and which
 * messages were raised. The fixture points the program's folder and the home folder at temporary
 * places before a test body starts, so loading and saving stay inside them. Most tests load and
 * show the window first, change controls by object name, press a button and compare whole files
 * with the sample's text after the expected edits. Questions and beeps go to a recording toolkit,
 * and an answer has to be queued there before the action that asks for it. Tests that save are
 * skipped where the documents folder lies outside the temporary home.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "form1.h"
#include "recording_toolkit.h"
#include "scoped_environment.h"
#include "special_folder.h"
#include "temp_folder.h"
#include "test_hooks.h"
#include "utf8_path.h"

namespace sh3::helmtune {
namespace {

using sh3::testing::RecordingToolkit;
using sh3::testing::ScopedEnvironment;
using sh3::testing::TempFolder;

// Paths are relative to the game folder, so the same entry serves for the test's copy and for the
// sample it was copied from.
const char* const kGameFiles[] = {"data/Cfg/main.cfg", "data/Menu/cfg/maps.cfg", "data/Roster/English.cfg",
                                  "data/Roster/German.cfg"};

// Reads from the sample folder itself, which the tests do not write to, so the result is the text
// from before any save.
std::string SampleFile(const std::string& relative)
{
    // Binary mode keeps the \r\n line ends as they are; the comparisons are byte for byte and
    // would fail on converted ones.
    std::ifstream in(std::filesystem::path(HELMTUNE_SAMPLE_GAME) / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Changes the first match only, so the search text must be long enough to pick out the right line.
// The text is taken by value and the caller's string stays as it was.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    // A search text that is not found fails the test here. Otherwise an outdated sample would give
    // an unedited expectation and a confusing mismatch later.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// A copy of the sample game folder beside the program (SH3.EXE included), a
// home folder of its own with an empty Wine prefix, so the documents copy
// goes to $HOME/Documents/SH3/data/cfg/main.cfg.
class Form1Test : public ::testing::Test {
protected:
    // The members, the form among them, are built before this body runs, so the form is
    // constructed while the game folder is still empty. That works because the files are read in
    // Form_Load, not in the constructor.
    Form1Test()
        : home_("HOME", sh3::testing::Utf8Of(home.Host(""))),
          prefix_("WINEPREFIX", sh3::testing::Utf8Of(home.Host("wine"))),
          xdgConfig_("XDG_CONFIG_HOME", std::nullopt), xdgDocuments_("XDG_DOCUMENTS_DIR", std::nullopt)
    {
        // Tests edit and delete files in this copy, and the sample stays fit for use as the
        // expected text.
        std::filesystem::copy(HELMTUNE_SAMPLE_GAME, game.Host(""), std::filesystem::copy_options::recursive);
        home.MakeFolder("wine");
        // The folder must exist before a test asks DocumentsFollowHome, since a comparison with a
        // missing folder counts as "does not follow".
        home.MakeFolder("Documents");
        sh3::testing::OverrideAppFolder(game.Logical());
    }
    // This body runs before the members are destroyed, so the override stops naming the test's
    // game folder while that folder is still there.
    ~Form1Test() override { sh3::testing::OverrideAppFolder(""); }

    // Looks a control up by object name and by type; a control of another type counts as not
    // found. A miss is recorded without stopping the test and null is returned, so a test that
    // goes on to use the pointer needs its own ASSERT_NE.
    template <typename T> T* Find(const char* name)
    {
        T* widget = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QComboBox* Box(const char* name) { return Find<QComboBox>(name); }

    // Sends a real press and release, so the button's own signal path is tested. The handler has
    // finished when this returns, and the next line can check its results.
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }

    // Toggles one entry of a multi-selection list with the mouse.
    void ClickEntry(const char* list, const char* entry)
    {
        QListWidget* l = Find<QListWidget>(list);
        // The exact match matters: "1" would otherwise also find "10", "100" and others.
        const auto items = l->findItems(QString::fromLatin1(entry), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        // The list is too low to show its 15 entries at once. The click position is in viewport
        // coordinates, so the entry has to be scrolled into view first.
        l->scrollToItem(items[0]);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(items[0]).center());
    }

    // Walks the rows from top to bottom, so the result is in list order whatever the order of the
    // clicks, and can be compared with a fixed list.
    QStringList SelectedEntries(const char* list)
    {
        QStringList out;
        QListWidget* l = Find<QListWidget>(list);
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->isSelected())
                out << l->item(i)->text();
        return out;
    }

    // Takes a snapshot of the four files, keyed by path, so that two moments can be compared with
    // one equality check.
    std::map<std::string, std::string> GameFiles()
    {
        std::map<std::string, std::string> files;
        for (const char* f : kGameFiles)
            files[f] = game.Read(f);
        return files;
    }

    // Saving writes a copy into the user's documents folder. Where that
    // folder does not follow HOME (the shell's own folder on Windows), the
    // tests that save are skipped rather than touch the user's files.
    bool DocumentsFollowHome() const
    {
        // With an error code, a folder that does not exist gives false and a skipped test instead
        // of an exception.
        std::error_code error;
        return std::filesystem::equivalent(GetSpecialFolder(CSIDL_PERSONAL_FOLDER), home.Host("Documents"),
                                           error);
    }

    // Loads before showing, in the order the program's main uses. A failing ASSERT leaves this
    // helper but not the test that called it.
    void Open()
    {
        form.Form_Load();
        ASSERT_TRUE(form.IsLoaded());
        form.show();
        // Mouse and key events need a window that is really on the screen, so the tests wait for
        // that here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // The order of these members matters. The environment entries take their paths from home, and
    // the form keeps a reference to the toolkit, so both must come first. Destruction runs the
    // other way: the form goes before the toolkit, and the environment entries before the folders.
    TempFolder game;
    TempFolder home;
    ScopedEnvironment home_;
    ScopedEnvironment prefix_;
    ScopedEnvironment xdgConfig_;
    ScopedEnvironment xdgDocuments_;
    RecordingToolkit toolkit;
    Form1 form{toolkit};
};

// The name is a std::string because some rows are made in a loop with a number at the end, while
// the captions are literals that outlive the table.
struct Placement {
    std::string name;
    const char* caption;  // "" for boxes and lists
    QRect pixels;
};

#ifndef _WIN32
// Under Wine's empty prefix the documents folder is $HOME/Documents, where
// the saving tests expect the documents copy.
TEST_F(Form1Test, DocumentsFolderFollowsHome)
{
    // The saving tests skip themselves when this is false. Failing here keeps a broken setup from
    // passing unnoticed as a row of skips.
    EXPECT_TRUE(DocumentsFollowHome()) << GetSpecialFolder(CSIDL_PERSONAL_FOLDER);
}
#endif

// Every control of the window, at its place (twips / 15), with its caption.
TEST_F(Form1Test, EveryControlAtItsPlace)
{
    // Rectangles are x, y, width, height. Boxes are 21 pixels high but their rows are 20 apart, so
    // neighbours overlap by one pixel: the box at 145 reaches down to 165, where the next one
    // starts.
    std::vector<Placement> table = {
        {"Label1_0", "Speed Settings", {5, 5, 161, 231}},
        {"Label1_1", "Map Zoom Settings", {175, 5, 336, 226}},
        {"Label3", "Target Auto Identify", {5, 240, 161, 46}},
        {"Label2_0", "Navigation Map", {230, 25, 75, 13}},
        {"Label2_1", "Attack Map", {415, 25, 55, 13}},
        {"lblMap1_0", "Zoom Levels", {145, 45, 101, 16}},
        {"lblMap1_1", "Zoom Levels", {330, 45, 101, 16}},
        {"lblMap1_2", "Initial Zoom", {145, 120, 101, 16}},
        {"lblMap1_3", "Initial Zoom", {330, 120, 101, 16}},
        {"lstMapZoom_0", "", {250, 45, 71, 77}},
        {"lstMapZoom_1", "", {435, 45, 71, 77}},
        {"cboMapZoom_0", "", {250, 120, 71, 21}},
        {"cboMapZoom_1", "", {435, 120, 71, 21}},
        {"lblMapUnit0_0", "Symbol Zoom", {145, 150, 101, 16}},
        {"lblMapUnit0_1", "Groups Zoom", {145, 170, 101, 16}},
        {"lblMapUnit0_2", "City Zoom", {145, 190, 101, 16}},
        {"lblMapUnit0_3", "Krieg Zoom", {145, 210, 101, 16}},
        {"lblMapUnit1_0", "Symbol Zoom", {330, 150, 101, 16}},
        {"lblMapUnit1_1", "Groups Zoom", {330, 170, 101, 16}},
        {"cboUnitZoom0_0", "", {250, 145, 71, 21}},
        {"cboUnitZoom0_1", "", {250, 165, 71, 21}},
        {"cboUnitZoom0_2", "", {250, 185, 71, 21}},
        {"cboUnitZoom0_3", "", {250, 205, 71, 21}},
        {"cboUnitZoom1_0", "", {435, 145, 71, 21}},
        {"cboUnitZoom1_1", "", {435, 165, 71, 21}},
        {"cboAutoIdent", "", {55, 260, 51, 21}},
        {"Command2", "Reload", {345, 265, 81, 21}},
        {"Command1", "Save", {430, 265, 81, 21}},
    };
    // The order is that of the control numbers: entry 0 belongs to lblTC_0 and cboTC_0, entry 9 to
    // lblTC_9 and cboTC_9.
    const char* tc[] = {"Land Proximity", "Critical Damage", "Crew Efficiency", "Air Enemy Detected",
                        "Enemy Detected", "Radio Report",    "Pray State",      "Hunter State",
                        "3D Render",      "Maximum"};
    for (int i = 0; i < 10; ++i) {
        // The label sits 5 pixels below the top of its box. For row 9 that is 35 + 180 = 215 for
        // the label and 30 + 180 = 210 for the box.
        table.push_back({"lblTC_" + std::to_string(i), tc[i], {10, 35 + 20 * i, 96, 16}});
        table.push_back({"cboTC_" + std::to_string(i), "", {110, 30 + 20 * i, 51, 21}});
    }

    EXPECT_EQ(form.windowTitle(), "Helmtune");
    EXPECT_EQ(form.size(), QSize(516, 290));
    for (const Placement& p : table) {
        SCOPED_TRACE(p.name);
        // Asking for a plain QWidget accepts a control of any kind; the casts below then decide
        // which check fits it.
        QWidget* w = Find<QWidget>(p.name.c_str());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), p.pixels);
        if (auto* label = qobject_cast<QLabel*>(w))
            EXPECT_EQ(label->text(), p.caption);
        else if (auto* button = qobject_cast<QPushButton*>(w))
            EXPECT_EQ(button->text(), p.caption);
        else if (auto* box = qobject_cast<QComboBox*>(w))
            EXPECT_FALSE(box->isEditable());
        else if (auto* list = qobject_cast<QListWidget*>(w))
            EXPECT_EQ(list->selectionMode(), QAbstractItemView::MultiSelection);
        else
            ADD_FAILURE() << "unexpected kind of control";
    }
    // The mask leaves the vertical alignment out, so only the right alignment is tested.
    EXPECT_EQ(Find<QLabel>("lblTC_0")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_TRUE(Find<QLabel>("Label1_0")->font().bold());
    // 9.75 points are 13 pixels at 96 dots per inch.
    EXPECT_DOUBLE_EQ(Find<QLabel>("Label1_0")->font().pointSizeF(), 9.75);
    EXPECT_EQ(Find<QLabel>("lblMapUnit1_1")->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(Box("cboTC_0")->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(Box("cboTC_0")->palette().color(QPalette::Text), QColor(Qt::white));
}

// The expected values are those stored in the sample's files, so an edit to the sample has to be
// followed here.
TEST_F(Form1Test, LoadShowsTheGameSettings)
{
    Open();
    const char* tc[] = {"32", "1", "256", "1", "1", "32", "8", "8", "32", "1024"};
    for (int i = 0; i < 10; ++i) {
        QComboBox* box = Box(("cboTC_" + std::to_string(i)).c_str());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->count(), 14);
        EXPECT_EQ(box->currentText(), tc[i]) << i;
    }
    // The selected entries come from the map's ZoomLevels line, while the list offers 15 levels.
    // Of those, 3 stay unselected for the navigation map and 6 for the attack map.
    EXPECT_EQ(SelectedEntries("lstMapZoom_0"),
              QStringList({"1", "2", "5", "10", "20", "50", "100", "200", "500", "1000", "2000", "4000"}));
    EXPECT_EQ(SelectedEntries("lstMapZoom_1"),
              QStringList({"1", "2", "5", "10", "20", "50", "100", "200", "500"}));
    EXPECT_EQ(Find<QListWidget>("lstMapZoom_1")->count(), 15);
    EXPECT_EQ(Box("cboMapZoom_0")->currentText(), "200");
    EXPECT_EQ(Box("cboMapZoom_1")->currentText(), "20");
    EXPECT_EQ(Box("cboUnitZoom0_0")->currentText(), "100");
    EXPECT_EQ(Box("cboUnitZoom0_1")->currentText(), "2000");
    EXPECT_EQ(Box("cboUnitZoom0_2")->currentText(), "500");
    EXPECT_EQ(Box("cboUnitZoom0_3")->currentText(), "1000");
    EXPECT_EQ(Box("cboUnitZoom1_0")->currentText(), "50");
    EXPECT_EQ(Box("cboUnitZoom1_1")->currentText(), "200");
    EXPECT_EQ(Box("cboAutoIdent")->currentText(), "ON");
    EXPECT_TRUE(toolkit.messages.empty());
}

// A value that is none of the zoom choices leaves its box blank; saving
// keeps the stored value instead of deleting the key.
TEST_F(Form1Test, BlankZoomBoxKeepsItsStoredValue)
{
    if (!DocumentsFollowHome())
        GTEST_SKIP() << "the documents folder does not follow HOME on this system";
    // Neither 3 nor 750 is on offer as a zoom level. The file also lacks the other unit zoom keys
    // and the whole [Map1] section, which shows what a save does about missing keys.
    game.Write("data/Menu/cfg/maps.cfg", "[Map0]\r\nZoomLevels=1,2\r\nInitialZoom=3\r\nCityZoom=750\r\n");
    Open();
    EXPECT_EQ(Box("cboMapZoom_0")->currentIndex(), -1);
    // The box is blank but complete: the odd value is not added to its choices.
    EXPECT_EQ(Box("cboMapZoom_0")->count(), 15);
    EXPECT_EQ(Box("cboUnitZoom0_2")->currentIndex(), -1);
    Click("Command1");
    // InitialZoom=3 and CityZoom=750 survive, the keys that were missing are added with the value
    // 1, and the missing section is added after the existing one.
    EXPECT_EQ(game.Read("data/Menu/cfg/maps.cfg"),
              "[Map0]\r\nZoomLevels=1,2\r\nInitialZoom=3\r\nCityZoom=750\r\nSymbolZoom=1\r\nGroupsZoom=1\r\n"
              "KriegZoom=1\r\n[Map1]\r\nZoomLevels=1\r\nInitialZoom=1\r\nSymbolZoom=1\r\nGroupsZoom=1\r\n");
}

// The user changes boxes and list entries and saves: every file ends byte
// for byte as expected, the documents copy included, and one beep sounds.
TEST_F(Form1Test, SaveWritesTheUsersChoices)
{
    if (!DocumentsFollowHome())
        GTEST_SKIP() << "the documents folder does not follow HOME on this system";
    // The documents copy is written into an existing folder; a save does not create the folder, so
    // the test has to.
    home.MakeFolder("Documents/SH3/data/cfg");
    Open();
    // Each key press moves a box by one choice and raises the same change signal as a user's key
    // would.
    QTest::keyClick(Box("cboTC_2"), Qt::Key_Down);        // 256 -> 512
    QTest::keyClick(Box("cboTC_9"), Qt::Key_Up);          // 1024 -> 512
    QTest::keyClick(Box("cboMapZoom_1"), Qt::Key_Down);   // 20 -> 50
    QTest::keyClick(Box("cboUnitZoom0_3"), Qt::Key_End);  // 1000 -> 40000
    QTest::keyClick(Box("cboAutoIdent"), Qt::Key_Up);     // ON -> OFF
    ClickEntry("lstMapZoom_0", "1");                      // deselect
    ClickEntry("lstMapZoom_0", "20000");                  // select
    ClickEntry("lstMapZoom_1", "4000");                   // select
    ClickEntry("lstMapZoom_1", "500");                    // deselect
    Click("Command1");

    // The expected text is the sample with just the changed values replaced, so any other byte the
    // save touched would show up as a difference.
    std::string mainCfg = SampleFile("data/Cfg/main.cfg");
    mainCfg = Replaced(mainCfg, "CrewEfficiency=256", "CrewEfficiency=512");
    mainCfg = Replaced(mainCfg, "Maximum=1024", "Maximum=512");
    // Unchanged settings keep their lines, comments included.
    EXPECT_EQ(game.Read("data/Cfg/main.cfg"), mainCfg);
    // There was no documents copy before, so the new file holds the one section with its ten keys
    // and none of the comments from the game's main.cfg.
    EXPECT_EQ(home.Read("Documents/SH3/data/cfg/main.cfg"),
              "[TIME COMPRESSION]\r\nLandProximity=32\r\nCriticalDamage=1\r\nCrewEfficiency=512\r\n"
              "AirEnemyDetected=1\r\nEnemyDetected=1\r\nRadioReport=32\r\nPrayState=8\r\nHunterState=8\r\n"
              "3DRender=32\r\nMaximum=512\r\n");

    std::string maps = SampleFile("data/Menu/cfg/maps.cfg");
    // The new level 20000 stands at its place in the list's order, not in the order of the clicks.
    maps = Replaced(maps, "ZoomLevels=1,2,5,10,20,50,100,200,500,1000,2000,4000",
                    "ZoomLevels=2,5,10,20,50,100,200,500,1000,2000,4000,20000");
    // A changed line is written anew, so the remark after the semicolon goes with the old value.
    maps = Replaced(maps, "ZoomLevels=1,2,5,10,20,50,100,200,500;the attack map stays close",
                    "ZoomLevels=1,2,5,10,20,50,100,200,4000");
    // The line end is part of the search text because the navigation map's InitialZoom=200 comes
    // first and begins with the same characters.
    maps = Replaced(maps, "InitialZoom=20\r\n", "InitialZoom=50\r\n");
    maps = Replaced(maps, "KriegZoom=1000", "KriegZoom=40000");
    EXPECT_EQ(game.Read("data/Menu/cfg/maps.cfg"), maps);

    for (const char* roster : {"data/Roster/English.cfg", "data/Roster/German.cfg"}) {
        std::string expected = SampleFile(roster);
        // 14 is the length of the section header with its line end: 12 characters and \r\n.
        const auto from = expected.find("[ClassNames]\r\n") + 14;
        // The end is set before the last entry's own line end, which stays in the file. That is
        // why the dash lines below are joined without one after the last.
        const auto to = expected.find("\r\n\r\n[Ranks]");
        std::string dashes;
        // Switching identification off gives every ship class a dash for its name, in the order of
        // the class table, in both rosters.
        for (const ShipClass& c : kShipClasses)
            dashes += (dashes.empty() ? "" : "\r\n") + std::string(c.key) + "=-";
        expected.replace(from, to - from, dashes);
        EXPECT_EQ(game.Read(roster), expected) << roster;
    }
    EXPECT_EQ(toolkit.beeps, 1);
    EXPECT_TRUE(toolkit.messages.empty());
    EXPECT_EQ(Box("cboTC_2")->currentText(), "512");
}

// Saving again with nothing changed leaves every byte as the first save
// did; each save beeps once.
TEST_F(Form1Test, SecondSaveChangesNothingMore)
{
    if (!DocumentsFollowHome())
        GTEST_SKIP() << "the documents folder does not follow HOME on this system";
    home.MakeFolder("Documents/SH3/data/cfg");
    Open();
    Click("Command1");
    const auto first = GameFiles();
    const std::string copy = home.Read("Documents/SH3/data/cfg/main.cfg");
    // Identification stays ON here, and even the first save leaves this roster byte for byte as it
    // was.
    EXPECT_EQ(first.at("data/Roster/German.cfg"), SampleFile("data/Roster/German.cfg"));
    Click("Command1");
    EXPECT_EQ(GameFiles(), first);
    EXPECT_EQ(home.Read("Documents/SH3/data/cfg/main.cfg"), copy);
    EXPECT_EQ(toolkit.beeps, 2);
}

// With no SH3 folder in the documents at all, the copy is left out silently. An SH3 folder that
// lacks data/cfg is reported instead, as SaveNamesEachFileItCouldNotWrite shows.
TEST_F(Form1Test, SaveWithoutTheDocumentsGameFolderStillWritesTheGame)
{
    if (!DocumentsFollowHome())
        GTEST_SKIP() << "the documents folder does not follow HOME on this system";
    Open();
    QTest::keyClick(Box("cboTC_0"), Qt::Key_Down);  // 32 -> 64
    Click("Command1");
    EXPECT_EQ(game.Read("data/Cfg/main.cfg"),
              Replaced(SampleFile("data/Cfg/main.cfg"), "LandProximity=32", "LandProximity=64"));
    // The save must not make the folder on its own.
    EXPECT_FALSE(home.Exists("Documents/SH3"));
    EXPECT_EQ(toolkit.beeps, 1);
    EXPECT_TRUE(toolkit.messages.empty()) << "no documents copy is no failure";
}

TEST_F(Form1Test, ReloadDropsUnsavedChanges)
{
    Open();
    QTest::keyClick(Box("cboTC_5"), Qt::Key_Home);
    QTest::keyClick(Box("cboAutoIdent"), Qt::Key_Up);
    // One entry is selected and another deselected, so the reload has to undo a change in each
    // direction.
    ClickEntry("lstMapZoom_1", "40000");
    ClickEntry("lstMapZoom_0", "2");
    // Makes sure the key press took effect; otherwise the checks after the reload would prove
    // nothing.
    ASSERT_EQ(Box("cboTC_5")->currentText(), "0");
    Click("Command2");
    EXPECT_EQ(Box("cboTC_5")->currentText(), "32");
    // Loading a second time must refill the choices, not append them to the ones already there.
    EXPECT_EQ(Box("cboTC_5")->count(), 14);
    EXPECT_EQ(Box("cboAutoIdent")->currentText(), "ON");
    EXPECT_EQ(Box("cboAutoIdent")->count(), 2);
    EXPECT_EQ(SelectedEntries("lstMapZoom_1"),
              QStringList({"1", "2", "5", "10", "20", "50", "100", "200", "500"}));
    EXPECT_EQ(Find<QListWidget>("lstMapZoom_0")->count(), 15);
    EXPECT_TRUE(SelectedEntries("lstMapZoom_0").contains("2"));
    for (const char* f : kGameFiles)
        EXPECT_EQ(game.Read(f), SampleFile(f)) << f;
    EXPECT_EQ(toolkit.beeps, 0);
}

// Reload reads the files afresh: what changed on disk shows.
TEST_F(Form1Test, ReloadShowsFilesChangedMeanwhile)
{
    Open();
    // One roster with a dash is enough for OFF: German.cfg still holds its own entries.
    game.Write("data/Roster/English.cfg", "[ClassNames]\r\nType0=-\r\n");
    game.Write("data/Cfg/main.cfg", "[TIME COMPRESSION]\r\nMaximum=4096\r\n");
    Click("Command2");
    EXPECT_EQ(Box("cboAutoIdent")->currentText(), "OFF");
    EXPECT_EQ(Box("cboTC_9")->currentText(), "4096");
    // LandProximity is no longer in the file, and a missing time compression key shows as 1.
    EXPECT_EQ(Box("cboTC_0")->currentText(), "1");
}

TEST_F(Form1Test, ReloadWithoutMapsCfgEndsWithTheMissingFileMessage)
{
    Open();
    // The file goes after a successful load, so it is the reload that has to notice.
    std::filesystem::remove(game.Host("data/Menu/cfg/maps.cfg"));
    Click("Command2");
    // The count is asserted because the lines below read the first message.
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].title, "SH3 CFG file not found");
    EXPECT_EQ(toolkit.messages[0].text,
              "Silent Hunter III folder not correct, missing " +
                  sh3::testing::Utf8Of(game.Host("data/Menu/cfg/maps.cfg")) + "!");
    EXPECT_EQ(toolkit.messages[0].icon, MsgIcon::Stop);
    // The toolkit records the request to end the program, so the test can go on checking.
    EXPECT_TRUE(toolkit.ended);
    EXPECT_NE(toolkit.exitStatus, 0);
    EXPECT_EQ(toolkit.beeps, 0);
}

TEST_F(Form1Test, MissingGameFileAtStartLeavesTheWindowUnloaded)
{
    std::filesystem::remove(game.Host("data/Roster/German.cfg"));
    // Calls Form_Load directly because Open would fail on a form that did not load.
    form.Form_Load();
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_TRUE(toolkit.ended);
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].text,
              "Silent Hunter III folder not correct, missing " +
                  sh3::testing::Utf8Of(game.Host("data/Roster/German.cfg")) + "!");
}

#ifndef _WIN32
// A read-only main.cfg (judged by its mode bits; the tests may run as
// root), a map folder gone and a documents "SH3" folder without its
// data\cfg: one message names each file and why, there is no beep, and
// every other file is written.
TEST_F(Form1Test, SaveNamesEachFileItCouldNotWrite)
{
    if (!DocumentsFollowHome())
        GTEST_SKIP() << "the documents folder does not follow HOME on this system";
    // This makes the documents copy a failure, not a silent omission: SH3 is there but data/cfg
    // below it is not.
    home.MakeFolder("Documents/SH3");
    Open();
    QTest::keyClick(Box("cboTC_0"), Qt::Key_Down);     // 32 -> 64
    QTest::keyClick(Box("cboAutoIdent"), Qt::Key_Up);  // ON -> OFF
    std::filesystem::permissions(game.Host("data/Cfg/main.cfg"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    std::filesystem::remove_all(game.Host("data/Menu/cfg"));
    Click("Command1");

    // The map file went with its folder: it is named as gone (no question
    // about overwriting it, and no new file in its place).
    ASSERT_EQ(toolkit.messages.size(), 1u);
    const std::string& text = toolkit.messages[0].text;
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // message begins with the heading.
    EXPECT_EQ(text.rfind("These files could not be saved:\n\n", 0), 0u) << text;
    // The leading line break in the search makes sure that each entry starts a line of its own.
    for (const std::string& line :
         {sh3::testing::Utf8Of(game.Host("data/Cfg/main.cfg")) + ": read-only",
          sh3::testing::Utf8Of(game.Host("data/Menu/cfg/maps.cfg")) + ": no longer there",
          sh3::testing::Utf8Of(home.Host("Documents/SH3/data/cfg/main.cfg")) + ": missing folder"})
        EXPECT_NE(text.find("\n" + line), std::string::npos) << line << "\n" << text;
    // Two line breaks after the heading and two between the three entries make four, so there is
    // no further entry and no trailing break.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
    EXPECT_EQ(toolkit.messages[0].icon, MsgIcon::Stop);
    EXPECT_EQ(toolkit.beeps, 0);
    EXPECT_EQ(game.Read("data/Cfg/main.cfg"), SampleFile("data/Cfg/main.cfg"));
    // The failed files do not stop the save: both rosters still got their dashes.
    EXPECT_NE(game.Read("data/Roster/English.cfg"), SampleFile("data/Roster/English.cfg"));
    EXPECT_NE(game.Read("data/Roster/German.cfg"), SampleFile("data/Roster/German.cfg"));

    // Not saved: closing still asks.
    toolkit.answers.push_back(MsgAnswer::Cancel);
    // The queued Cancel keeps the window open, and the last message must be the question about
    // closing, not the report from the save.
    EXPECT_FALSE(form.close());
    EXPECT_EQ(toolkit.messages.back().buttons, MsgButtons::SaveDiscardCancel);
}
#endif

// One row per answer: what main.cfg holds afterwards, what the box shows and whether a beep told
// of a save.
struct ChangedOnDiskCase {
    const char* name;
    MsgAnswer answer;
    const char* landProximityOnDisk;
    const char* maximumOnDisk;
    const char* landProximityShown;
    int beeps;
};

// GoogleTest finds this through the type's namespace and prints the case's name in place of its
// raw bytes.
void PrintTo(const ChangedOnDiskCase& c, std::ostream* os)
{
    *os << c.name;
}

// Form1Test is already a test class, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class Form1ChangedOnDiskTest : public Form1Test, public ::testing::WithParamInterface<ChangedOnDiskCase> { };

// Another program changes main.cfg after the window read it: "Save" asks
// whether to overwrite it or reload the settings.
TEST_P(Form1ChangedOnDiskTest, SaveAsksFirst)
{
    const ChangedOnDiskCase& c = GetParam();
    if (!DocumentsFollowHome())
        GTEST_SKIP() << "the documents folder does not follow HOME on this system";
    Open();
    QTest::keyClick(Box("cboTC_0"), Qt::Key_Down);  // 32 -> 64
    // The file now says 2048 for Maximum while the window still shows 1024, and the window has an
    // unsaved 64 for LandProximity. The two values tell whose version won.
    game.Write("data/Cfg/main.cfg",
               Replaced(SampleFile("data/Cfg/main.cfg"), "Maximum=1024", "Maximum=2048"));
    // The question is asked while the click is being handled, so its answer must be waiting by
    // then.
    toolkit.answers.push_back(c.answer);
    Click("Command1");
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].text,
              "Another program changed this file since Helmtune read it:\n\n" +
                  sh3::testing::Utf8Of(game.Host("data/Cfg/main.cfg")) +
                  "\n\nOverwrite it with what this window shows, or reload it?");
    EXPECT_EQ(toolkit.messages[0].title, "Helmtune");
    EXPECT_EQ(toolkit.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(toolkit.messages[0].buttons, MsgButtons::OverwriteReloadCancel);
    // Overwrite leaves 64 and 1024, losing the other program's 2048. Reload and Cancel both leave
    // 32 and 2048 in the file; they differ in the box, which goes back to 32 on Reload and keeps
    // the unsaved 64 on Cancel.
    std::string mainCfg = SampleFile("data/Cfg/main.cfg");
    mainCfg = Replaced(mainCfg, "LandProximity=32", std::string("LandProximity=") + c.landProximityOnDisk);
    mainCfg = Replaced(mainCfg, "Maximum=1024", std::string("Maximum=") + c.maximumOnDisk);
    EXPECT_EQ(game.Read("data/Cfg/main.cfg"), mainCfg);
    EXPECT_EQ(Box("cboTC_0")->currentText(), c.landProximityShown);
    EXPECT_EQ(toolkit.beeps, c.beeps);
}

// The last argument turns the row's name into part of the test's name, so names must be plain
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Answers, Form1ChangedOnDiskTest,
    ::testing::Values(ChangedOnDiskCase{"Overwrite", MsgAnswer::Overwrite, "64", "1024", "64", 1},
                      ChangedOnDiskCase{"Reload", MsgAnswer::Reload, "32", "2048", "32", 0},
                      ChangedOnDiskCase{"Cancel", MsgAnswer::Cancel, "32", "2048", "64", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The change flag says whether settings differ when the window is closed; closes and saved are the
// expected outcome.
struct CloseCase {
    const char* name;
    bool change;
    std::optional<MsgAnswer> answer;  // nothing: no question expected
    bool closes;
    bool saved;
};

void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

class Form1CloseTest : public Form1Test, public ::testing::WithParamInterface<CloseCase> { };

// Closing the window: unchanged settings close at once; changed ones ask
// whether to save, discard or stay.
TEST_P(Form1CloseTest, AsksOnlyWithUnsavedChanges)
{
    const CloseCase& c = GetParam();
    // Of the four cases only Save writes anything, so the others can run wherever the documents
    // folder lies.
    if (c.saved && !DocumentsFollowHome())
        GTEST_SKIP() << "the documents folder does not follow HOME on this system";
    // With the folder in place a save would leave a copy there, which gives the later check for a
    // missing copy its meaning.
    home.MakeFolder("Documents/SH3/data/cfg");
    Open();
    if (c.change) {
        QTest::keyClick(Box("cboTC_1"), Qt::Key_Down);  // 1 -> 2
        ClickEntry("lstMapZoom_0", "1");
    } else {
        // Changed and changed back is unchanged.
        QTest::keyClick(Box("cboTC_1"), Qt::Key_Down);
        QTest::keyClick(Box("cboTC_1"), Qt::Key_Up);
        // Each of the two entries is toggled twice and ends as it began, although both differ from
        // the file halfway through.
        for (const char* entry : {"1", "2", "1", "2"})
            ClickEntry("lstMapZoom_0", entry);
    }
    if (c.answer)
        toolkit.answers.push_back(*c.answer);
    // close() returns whether the window accepted the close event, which is false after Cancel.
    EXPECT_EQ(form.close(), c.closes);
    EXPECT_EQ(form.isVisible(), !c.closes);
    if (c.answer) {
        ASSERT_EQ(toolkit.messages.size(), 1u);
        EXPECT_EQ(toolkit.messages[0].text, "Save the changed settings before closing?");
        EXPECT_EQ(toolkit.messages[0].title, "Helmtune");
        EXPECT_EQ(toolkit.messages[0].icon, MsgIcon::Question);
        EXPECT_EQ(toolkit.messages[0].buttons, MsgButtons::SaveDiscardCancel);
    } else {
        EXPECT_TRUE(toolkit.messages.empty());
    }
    if (c.saved) {
        EXPECT_EQ(game.Read("data/Cfg/main.cfg"),
                  Replaced(SampleFile("data/Cfg/main.cfg"), "CriticalDamage=1", "CriticalDamage=2"));
        EXPECT_EQ(toolkit.beeps, 1);
    } else {
        for (const char* f : kGameFiles)
            EXPECT_EQ(game.Read(f), SampleFile(f)) << f;
        // Discard, Cancel and the unchanged case must leave no documents copy either.
        EXPECT_FALSE(home.Exists("Documents/SH3/data/cfg/main.cfg"));
        EXPECT_EQ(toolkit.beeps, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, Form1CloseTest,
                         ::testing::Values(CloseCase{"Unchanged", false, std::nullopt, true, false},
                                           CloseCase{"Save", true, MsgAnswer::Save, true, true},
                                           CloseCase{"Discard", true, MsgAnswer::Discard, true, false},
                                           CloseCase{"Cancel", true, MsgAnswer::Cancel, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A press on one zoom level and a drag across others toggles the one
// pressed, as a click does.
TEST_F(Form1Test, PressAndDragTogglesOneZoomLevel)
{
    Open();
    QListWidget* list = Find<QListWidget>("lstMapZoom_0");
    ASSERT_NE(list, nullptr);
    // The positions below are in viewport coordinates, so rows 1 and 3 must be in view before they
    // are measured.
    list->scrollToTop();
    const QPoint from = list->visualItemRect(list->item(1)).center();  // "2"
    const QPoint to = list->visualItemRect(list->item(3)).center();    // "10"
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
    // Steps of 2 pixels make the pointer pass over the "5" between the two rows instead of jumping
    // across it.
    for (int y = from.y(); y <= to.y(); y += 2) {
        // A move event has no button of its own; the held left button is given in the button
        // state, which is what makes the view see a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(from.x(), y),
                         list->viewport()->mapToGlobal(QPointF(from.x(), y)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
    }
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, to);
    // Only "2" is gone. The "5" passed on the way and the "10" under the release keep their
    // selection.
    EXPECT_EQ(SelectedEntries("lstMapZoom_0"),
              QStringList({"1", "5", "10", "20", "50", "100", "200", "500", "1000", "2000", "4000"}));
}

// A screen reader hears each box by its caption, never by its value.
TEST_F(Form1Test, ScreenReadersNameEveryBoxAfterItsCaption)
{
    Open();
    // Captions such as "Initial Zoom" occur once for each map, so the expected names of those
    // boxes begin with the map's heading.
    const std::pair<const char*, QString> expected[] = {
        {"cboTC_0", Find<QLabel>("lblTC_0")->text()},
        {"cboTC_9", Find<QLabel>("lblTC_9")->text()},
        {"lstMapZoom_0", QStringLiteral("Navigation Map Zoom Levels")},
        {"lstMapZoom_1", QStringLiteral("Attack Map Zoom Levels")},
        {"cboMapZoom_1", QStringLiteral("Attack Map Initial Zoom")},
        {"cboUnitZoom0_0", QStringLiteral("Navigation Map ") + Find<QLabel>("lblMapUnit0_0")->text()},
        {"cboUnitZoom1_1", QStringLiteral("Attack Map ") + Find<QLabel>("lblMapUnit1_1")->text()},
        {"cboAutoIdent", QStringLiteral("Target Auto Identify")},
    };
    for (const auto& [name, caption] : expected)
        EXPECT_EQ(Find<QWidget>(name)->accessibleName(), caption) << name;
    EXPECT_EQ(Find<QLabel>("lblTC_4")->buddy(), Box("cboTC_4"));

    // Every box and list, as the accessibility interface reports it: named
    // (Windows) and labelled by its caption (AT-SPI names a drop-down list
    // by its value and its caption through this relation).
    QList<QWidget*> boxes;
    for (QComboBox* box : form.findChildren<QComboBox*>())
        boxes << box;
    for (QListWidget* list : form.findChildren<QListWidget*>())
        boxes << list;
    // Ten time compression boxes, two lists, two initial zoom boxes, the unit zoom rows of both
    // maps and the identification box. The count catches a new control that the loop below would
    // otherwise miss or a lookup that found too few.
    EXPECT_EQ(boxes.size(), 10 + 2 + 2 + kNavigationUnitZoomRows + kAttackUnitZoomRows + 1);
    for (QWidget* box : boxes) {
        const std::string name = box->objectName().toStdString();
        EXPECT_FALSE(box->accessibleName().isEmpty()) << name;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(accessible, nullptr) << name;
        const auto labels = accessible->relations(QAccessible::Label);
        // Lists are checked by name alone; the label relation is tested for the drop-down boxes.
        if (qobject_cast<QListWidget*>(box)) {
            EXPECT_EQ(accessible->text(QAccessible::Name), box->accessibleName()) << name;
            continue;
        }
        ASSERT_EQ(labels.size(), 1) << name;
        // The label holds the row's caption and the box's name may put the map before it, as in
        // "Attack Map Initial Zoom", so the name has to end with the label's text.
        EXPECT_TRUE(box->accessibleName().endsWith(labels[0].first->text(QAccessible::Name))) << name;
    }
}

// Enter in a box saves, as the window's default button; on a focused
// button Enter presses that button.
TEST_F(Form1Test, EnterSavesUnlessAnotherButtonHasTheFocus)
{
    if (!DocumentsFollowHome())
        GTEST_SKIP() << "the documents folder does not follow HOME on this system";
    home.MakeFolder("Documents/SH3/data/cfg");
    Open();
    // Return in a box reaches this button because it is the window's default.
    EXPECT_TRUE(Find<QPushButton>("Command1")->isDefault());
    QComboBox* box = Box("cboTC_2");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);  // 256 -> 512
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(toolkit.beeps, 1);
    EXPECT_NE(game.Read("data/Cfg/main.cfg").find("CrewEfficiency=512"), std::string::npos);

    // Leaves an unsaved 1024 in the box, so that a save and a reload would have different results.
    QTest::keyClick(box, Qt::Key_Down);  // 512 -> 1024, not saved
    auto* reload = Find<QPushButton>("Command2");
    reload->setFocus();
    QTest::keyClick(reload, Qt::Key_Return);
    EXPECT_EQ(toolkit.beeps, 1);
    // 512 is the value saved before. Together with the unchanged beep count it shows that Return
    // reloaded and did not save.
    EXPECT_EQ(box->currentText(), "512");
    EXPECT_NE(game.Read("data/Cfg/main.cfg").find("CrewEfficiency=512"), std::string::npos);
}

// Draws the window on the sample game into the build folder, for a look.
TEST_F(Form1Test, Screenshot)
{
    Open();
    const std::filesystem::path path(HELMTUNE_SCREENSHOT);
    // Saving a picture does not create missing folders, so they are made first.
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(form.grab().save(QString::fromStdString(path.string())));
}

}  // namespace
}  // namespace sh3::helmtune
