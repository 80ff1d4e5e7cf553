// The real window, offscreen, on files in a temporary game folder, driven
// as a user drives it: keys in the drop-down lists, clicks on the buttons.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "tubeload/qt/tubeload_qt_form1.h"
#include "tubeload/tests/game_folder.h"
#include "shared/testing/recording_toolkit.h"
#include "shared/testing/scoped_environment.h"
#include "shared/testing/utf8_path.h"

namespace sh3::tubeload {
namespace {

using sh3::testing::RecordingToolkit;
using testing::Edited;
using testing::GameFolder;
using testing::kBasicCfgText;
using testing::kCatalogue;

// A game folder, a toolkit that records messages and beeps, and the form run on them. The members
// are destroyed in reverse order, so the form goes before the toolkit it was given and the folder
// it works on.
struct Window {
    Window(std::string_view catalogue, std::string_view basicCfg, std::string commandLine = "")
        : game(catalogue, basicCfg)
    {
        // "{game}" stands for the game folder, quoted.
        if (const auto at = commandLine.find("{game}"); at != std::string::npos) {
            // The last character of the logical folder name is cut off before the quotes go round
            // it.
            const std::string folder = game.dir.Logical();
            commandLine.replace(at, 6, "\"" + folder.substr(0, folder.size() - 1) + "\"");
        }
        // The command line has to be in the toolkit before Form_Load runs, as it decides the game
        // folder and the hidden mode.
        toolkit.commandLine = std::move(commandLine);
        form = std::make_unique<Form1>(toolkit);
        // The result is kept, not asserted, so that a test can check it for itself.
        loaded = form->Form_Load();
    }

    // Gives null when no child has that name and type. Hidden children are found too, so a null
    // result means the widget does not exist, not that it is out of sight.
    template <typename T> T* Find(const QString& name) const { return form->findChild<T*>(name); }
    QComboBox* List(const QString& name) const { return Find<QComboBox>(name); }
    // Rows count from 1; row 0 would give cboTube_0, the list that belongs to "Change All".
    QComboBox* Slot(int row) const { return Find<QComboBox>(QStringLiteral("cboTube_%1").arg(row)); }
    QPushButton* Button(const QString& name) const { return Find<QPushButton>(name); }
    // The button has to exist, as the pointer is passed on unchecked.
    void Click(const QString& button) const { QTest::mouseClick(Button(button), Qt::LeftButton); }

    GameFolder game;
    RecordingToolkit toolkit;
    std::unique_ptr<Form1> form;
    bool loaded = false;
};

// Moves a drop-down list to `index` with the arrow keys, as a user does.
void Choose(QComboBox* list, int index)
{
    // A failure here leaves Choose but not the test that called it.
    ASSERT_NE(list, nullptr);
    // From a blank list Home goes to entry 0, which gives the loops below a place to start.
    if (list->currentIndex() < 0)
        QTest::keyClick(list, Qt::Key_Home);
    // Each key press is a pick of its own and runs the click procedure: going from 0 to 3 also
    // chooses 1 and 2 on the way. The index has to be an entry of the list, or the loop would not
    // end.
    while (list->currentIndex() < index)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index)
        QTest::keyClick(list, Qt::Key_Up);
}

QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

TEST(Form1Test, OpensOnTheFirstSubmarineAndYear)
{
    Window w(kCatalogue, kBasicCfgText);
    ASSERT_TRUE(w.loaded);
    // No change has been made yet, so the title carries no unsaved mark.
    EXPECT_EQ(w.form->windowTitle(), "Tubeload");
    EXPECT_EQ(w.form->palette().color(QPalette::Window), QColor(141, 154, 156));
    EXPECT_EQ(Items(w.List("cboSubList")), (QStringList{"Small boat", "Medium boat"}));
    EXPECT_EQ(w.List("cboSubList")->currentIndex(), 0);
    EXPECT_EQ(Items(w.List("cboYear")), (QStringList{"1939", "1940", "1941"}));
    EXPECT_EQ(w.List("cboYear")->currentIndex(), 0);
    // Five torpedo names; the grid's lists offer the same number, checked row by row below.
    EXPECT_EQ(w.List("cboTube_0")->count(), 5);
    EXPECT_EQ(w.List("cboTube_0")->currentIndex(), 0);
    EXPECT_EQ(w.Find<QLabel>("lblForeTubes")->text(), "2");
    EXPECT_EQ(w.Find<QLabel>("lblAftTubes")->text(), "1");
    EXPECT_EQ(w.Find<QLineEdit>("txtForeReserve")->text(), "1");
    EXPECT_EQ(w.Find<QLineEdit>("txtAftExternal")->text(), "1");
    EXPECT_FALSE(w.Button("cmdSave")->isEnabled());
    EXPECT_TRUE(w.Find<QLabel>("lblTube_0")->isHidden());
    // Checked first because two null pictures would compare as equal in the next line.
    EXPECT_FALSE(w.Find<QLabel>("imbSub")->pixmap().isNull());
    EXPECT_EQ(w.Find<QLabel>("imbSub")->pixmap().toImage(), w.Find<QLabel>("imgSubs_0")->pixmap().toImage());

    // Five grid rows: three bow rows on the left, two stern rows on the right.
    const std::vector<std::pair<QString, QRect>> captions = {{"Fore Tube 1:", QRect(3, 133, 67, 13)},
                                                             {"Fore Tube 2:", QRect(3, 153, 67, 13)},
                                                             {"Fore Res 1:", QRect(3, 173, 67, 13)},
                                                             {"Aft Tube 1:", QRect(210, 133, 67, 13)},
                                                             {"Aft Extern 1:", QRect(210, 153, 67, 13)}};
    // In row order these are ForeTube00=0, ForeTube01=1, ForeResIntern00=1, AftTubes00=2 and
    // AftResExtern00=-1; the -1 leaves the list blank.
    const std::vector<int> selections = {0, 1, 1, 2, -1};
    for (int r = 1; r <= 5; ++r) {
        auto* caption = w.Find<QLabel>(QStringLiteral("lblTube_%1").arg(r));
        ASSERT_NE(caption, nullptr) << r;
        EXPECT_EQ(caption->text(), captions[r - 1].first);
        EXPECT_EQ(caption->geometry(), captions[r - 1].second) << r;
        EXPECT_FALSE(caption->isHidden());
        ASSERT_NE(w.Slot(r), nullptr) << r;
        EXPECT_EQ(w.Slot(r)->currentIndex(), selections[r - 1]) << r;
        // A list starts where its 67 pixel wide caption ends: at 70 in the left column, at 277 in
        // the right one.
        EXPECT_EQ(w.Slot(r)->x(), caption->x() + 67);
        EXPECT_EQ(w.Slot(r)->count(), 5);
    }
    EXPECT_EQ(w.Slot(6), nullptr);
    // The height is 2000 + 5 * 300 = 3500 twips; at 15 twips to a pixel the whole-number division
    // gives 233.
    EXPECT_EQ(w.form->size(), QSize(439, (2000 + 5 * 300) / 15));
}

TEST(Form1Test, FixedControlsSitInPlaceWithTheirFonts)
{
    Window w(kCatalogue, kBasicCfgText);
    EXPECT_EQ(w.Button("cmdSave")->geometry(), QRect(285, 5, 51, 21));
    EXPECT_EQ(w.Button("Command1")->text(), "Save to ALL years");
    EXPECT_EQ(w.Button("Command1")->geometry(), QRect(345, 5, 91, 21));
    EXPECT_EQ(w.Button("cmdChangeAll")->text(), "Change All");
    EXPECT_EQ(w.Button("cmdResetAll")->text(), "Default All");
    EXPECT_EQ(w.List("cboSubList")->geometry(), QRect(5, 40, 81, 21));
    EXPECT_EQ(w.List("cboTube_0")->geometry(), QRect(205, 40, 131, 19));
    // The submarine list has the larger caption font set on it, while cboTube_0 has the small one.
    EXPECT_DOUBLE_EQ(w.List("cboSubList")->font().pointSizeF(), 8.25);
    EXPECT_DOUBLE_EQ(w.List("cboTube_0")->font().pointSizeF(), 6.75);
    // BuildFixedControls sets no font on a button, so this also shows that the window's own font
    // reaches its children.
    EXPECT_DOUBLE_EQ(w.Button("cmdSave")->font().pointSizeF(), 6.75);
    EXPECT_FALSE(w.List("cboYear")->isEditable());
    const std::vector<std::pair<const char*, const char*>> labels = {
        {"Label1_0", "Fore Tubes:"}, {"Label1_1", "Aft Tubes:"},   {"Label1_2", "Fore Res:"},
        {"Label1_3", "Fore Extra:"}, {"Label1_4", "Fore Extern:"}, {"Label1_5", "Aft Res:"},
        {"Label1_7", "Aft Extern:"}};
    for (const auto& [name, text] : labels) {
        ASSERT_NE(w.Find<QLabel>(name), nullptr) << name;
        EXPECT_EQ(w.Find<QLabel>(name)->text(), text);
        // The alignment also holds the vertical flag, so the right-hand flag is tested alone and
        // not by equality.
        EXPECT_TRUE(w.Find<QLabel>(name)->alignment() & Qt::AlignRight) << name;
    }
    // All four pictures are loaded at the start, whichever submarine is shown.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.Find<QLabel>(QStringLiteral("imgSubs_%1").arg(i))->pixmap().size(), QSize(256, 32));
}

TEST(Form1Test, ChoosingYearAndSlotThenSavingWritesThatYear)
{
    Window w(kCatalogue, kBasicCfgText);
    Choose(w.List("cboYear"), 1);
    // Row 4 is the stern tube: AftTubes10=1 in this year, where the first year had 2.
    EXPECT_EQ(w.Slot(4)->currentIndex(), 1);
    // Going to another year is not a change of the loadout, so there is nothing to save yet.
    EXPECT_FALSE(w.Button("cmdSave")->isEnabled());
    Choose(w.Slot(1), 3);
    EXPECT_TRUE(w.Button("cmdSave")->isEnabled());
    w.Click("cmdSave");
    // Besides the chosen slot, the save affects ForeResIntern11: the entry for a second bow
    // reserve, where the boat has a count of 1.
    EXPECT_EQ(w.game.BasicCfg(),
              Edited(Edited(kBasicCfgText, "ForeTube10=1", "ForeTube10=3"), "ForeResIntern11=2", ""));
    // One year written, one beep; saving to all three years gives three.
    EXPECT_EQ(w.toolkit.beeps, 1);
    EXPECT_FALSE(w.Button("cmdSave")->isEnabled());
}

TEST(Form1Test, ChoosingASubmarineRebuildsTheGrid)
{
    Window w(kCatalogue, kBasicCfgText);
    // Starting from the last year shows that the new submarine's year list goes back to its first
    // entry.
    Choose(w.List("cboYear"), 2);
    Choose(w.List("cboSubList"), 1);
    EXPECT_EQ(Items(w.List("cboYear")), QStringList{"1942"});
    EXPECT_EQ(w.List("cboYear")->currentIndex(), 0);
    // The count box shows the editor's text as it stands, which need not be a number.
    EXPECT_EQ(w.Find<QLineEdit>("txtForeReserve")->text(), "x");
    // The first row's caption was "Fore Tube 1:" before; this boat's one row is a stern tube.
    EXPECT_EQ(w.Find<QLabel>("lblTube_1")->text(), "Aft Tube 1:");
    EXPECT_EQ(w.Slot(1)->currentIndex(), 4);
    // Rows 2 to 5 of the first boat must be deleted, not hidden, for both lookups to give null.
    EXPECT_EQ(w.Slot(2), nullptr);
    EXPECT_EQ(w.Find<QLabel>("lblTube_2"), nullptr);
    EXPECT_EQ(w.Find<QLabel>("imbSub")->pixmap().toImage(), w.Find<QLabel>("imgSubs_1")->pixmap().toImage());
    // 2600 twips make 173 pixels, down from 233 for the first boat's five rows.
    EXPECT_EQ(w.form->height(), 2600 / 15);
    // Neither choice may write to the file.
    EXPECT_EQ(w.game.BasicCfg(), kBasicCfgText);
}

// The parameter is the answer given to the question whether to overwrite all years.
class Form1SaveAllTest : public ::testing::TestWithParam<sh3::MsgAnswer> { };

TEST_P(Form1SaveAllTest, AsksBeforeWritingEveryYear)
{
    Window w(kCatalogue, kBasicCfgText);
    Choose(w.List("cboYear"), 2);
    Choose(w.Slot(2), 4);
    // The answer has to be waiting before the click, because the question is asked and answered
    // while the click is being handled.
    w.toolkit.answers.push_back(GetParam());
    w.Click("Command1");
    // Asserted, since the lines below read the first message.
    ASSERT_EQ(w.toolkit.messages.size(), 1u);
    EXPECT_EQ(w.toolkit.messages[0].text, "REALLY overwrite ALL years?");
    EXPECT_EQ(w.toolkit.messages[0].title, "Overwrite Warning!");
    EXPECT_EQ(w.toolkit.messages[0].icon, sh3::MsgIcon::Question);
    EXPECT_EQ(w.toolkit.messages[0].buttons, sh3::MsgButtons::OkCancel);
    // After Cancel the file is as it was, there is no beep, and the change still counts as
    // unsaved.
    if (GetParam() == sh3::MsgAnswer::Cancel) {
        EXPECT_EQ(w.game.BasicCfg(), kBasicCfgText);
        EXPECT_EQ(w.toolkit.beeps, 0);
        EXPECT_TRUE(w.Button("cmdSave")->isEnabled());
        return;
    }
    // Year 2's loadout, bow tube 2 set to 4, in all three years.
    std::string expected = kBasicCfgText;
    // Entries that already hold the right value are not in the table: AftTubes00 is 2 from the
    // start, and in the last year just bow tube 2 differs.
    for (const auto& [from, to] :
         std::vector<std::pair<const char*, const char*>>{{"ForeTube00=0", "ForeTube00=2"},
                                                          {"ForeTube01=1", "ForeTube01=4"},
                                                          {"ForeResIntern00=1", "ForeResIntern00=2"},
                                                          {"AftResExtern00=-1", "AftResExtern00=2"},
                                                          {"ForeTube10=1", "ForeTube10=2"},
                                                          {"ForeTube11=1", "ForeTube11=4"},
                                                          {"AftTubes10=1", "AftTubes10=2"},
                                                          {"ForeResIntern10=1", "ForeResIntern10=2"},
                                                          {"ForeResIntern11=2", ""},
                                                          {"AftResExtern10=0", "AftResExtern10=2"},
                                                          {"ForeTube21=2", "ForeTube21=4"}})
        expected = Edited(expected, from, to);
    EXPECT_EQ(w.game.BasicCfg(), expected);
    // One beep for each of the three years.
    EXPECT_EQ(w.toolkit.beeps, 3);
    EXPECT_FALSE(w.Button("cmdSave")->isEnabled());
}

// The names given here become part of the test names, in place of the bare index.
INSTANTIATE_TEST_SUITE_P(Answers, Form1SaveAllTest,
                         ::testing::Values(sh3::MsgAnswer::Ok, sh3::MsgAnswer::Cancel),
                         [](const auto& info) { return info.param == sh3::MsgAnswer::Ok ? "Ok" : "Cancel"; });

TEST(Form1Test, DefaultAllThenSaveChangesOnlyTheFirstYear)
{
    Window w(kCatalogue, kBasicCfgText);
    // A year other than the first is chosen, so that the save below can be seen to go to the first
    // year and not to this one.
    Choose(w.List("cboYear"), 1);
    w.Click("cmdResetAll");
    // The year list now names the default loadouts, two of them, and starts again at its first
    // entry.
    EXPECT_EQ(Items(w.List("cboYear")), (QStringList{"Default 39", "Default 40"}));
    EXPECT_EQ(w.List("cboYear")->currentIndex(), 0);
    // The defaults have no external stern slot, which leaves 2 + 1 + 1 = 4 rows and no fifth list.
    EXPECT_EQ(w.Find<QLineEdit>("txtAftExternal")->text(), "0");
    EXPECT_EQ(w.Slot(1)->currentText(), "Falke");
    EXPECT_EQ(w.Slot(5), nullptr);
    // Showing the defaults counts as a change, though the file is untouched until Save.
    EXPECT_TRUE(w.Button("cmdSave")->isEnabled());
    EXPECT_EQ(w.game.BasicCfg(), kBasicCfgText);

    w.Click("cmdSave");
    std::string expected = kBasicCfgText;
    // The four slots become 3, the position of "Falke" in the lists. The fifth edit is the entry
    // of the external slot that the defaults do not have.
    for (const auto& [from, to] :
         std::vector<std::pair<const char*, const char*>>{{"ForeTube00=0", "ForeTube00=3"},
                                                          {"ForeTube01=1", "ForeTube01=3"},
                                                          {"AftTubes00=2", "AftTubes00=3"},
                                                          {"ForeResIntern00=1", "ForeResIntern00=3"},
                                                          {"AftResExtern00=-1", ""}})
        expected = Edited(expected, from, to);
    EXPECT_EQ(w.game.BasicCfg(), expected);
}

TEST(Form1Test, ChangeAllSetsEverySlotWithoutWriting)
{
    Window w(kCatalogue, kBasicCfgText);
    // A pick in cboTube_0 changes no slot by itself, so Save stays disabled until "Change All" is
    // clicked.
    Choose(w.List("cboTube_0"), 2);
    EXPECT_FALSE(w.Button("cmdSave")->isEnabled());
    w.Click("cmdChangeAll");
    // Row 5 was blank before, so this also covers a slot that had no torpedo.
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(w.Slot(r)->currentText(), "FAT") << r;
    EXPECT_TRUE(w.Button("cmdSave")->isEnabled());
    EXPECT_EQ(w.game.BasicCfg(), kBasicCfgText);
}

// A corrupted count of 32767 slots: the window opens with the rows the
// screen can show, no taller than the screen, and saves as usual.
TEST(Form1Test, ACorruptedCountOpensWithTheRowsTheScreenShows)
{
    // Two bow tubes, 32767 reserves and one stern tube would come to 32770 rows; the grid is
    // expected to hold 32767.
    const std::string basic =
        testing::Lines({"[SUBMARINE_AMMO0]", "Type=0", "Version=0", "ForeTubes=2", "ForeResIntern=32767",
                        "AftTubes=1", "NbYears=1", "Year0=1939", "ForeTube00=1", "ForeResIntern00=2"});
    Window w(kCatalogue, basic);
    ASSERT_TRUE(w.loaded);
    // The editor keeps the whole grid; the limit to what the screen shows applies to the widgets.
    EXPECT_EQ(w.form->Editor().Grid().size(), 32767u);
    w.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form.get()));
    EXPECT_LE(w.form->height(), w.form->screen()->availableGeometry().height());
    const int lists = static_cast<int>(w.form->findChildren<QComboBox*>().size());
    // Three lists are fixed, so more than three means that grid rows were built. The upper bound
    // is loose because the number depends on the screen's height.
    EXPECT_GT(lists, 3);
    EXPECT_LT(lists, 200);
    ASSERT_NE(w.Slot(3), nullptr);
    // Row 3 is the first reserve after the two bow tubes, ForeResIntern00=2.
    EXPECT_EQ(w.Slot(3)->currentIndex(), 2);
    EXPECT_EQ(w.Slot(32767), nullptr);
    // The bottom row that has widgets lies inside the window.
    const auto* last = w.Slot(lists - 3);  // besides cboSubList, cboYear and cboTube_0
    // The rows with widgets run from 1 without a gap here, so their number is also the number of
    // the last one.
    ASSERT_NE(last, nullptr);
    // The last list may pass the window's lower edge by as much as its own height, which allows
    // for a row that is partly in view.
    EXPECT_LE(last->geometry().bottom(), w.form->height() + last->height());

    Choose(w.Slot(1), 3);
    w.Click("cmdSave");
    // The one edit is the chosen tube; the count of 32767 stays in the file as it was.
    EXPECT_EQ(w.game.BasicCfg(), Edited(basic, "ForeTube00=1", "ForeTube00=3"));
}

#ifndef _WIN32
// A save that could not be written leaves "Save" enabled.
TEST(Form1Test, SaveStaysEnabledWhenTheFileCannotBeWritten)
{
    Window w(kCatalogue, kBasicCfgText);
    // Made read-only after the window has loaded the file, so that loading works and the save is
    // what fails.
    std::filesystem::permissions(w.game.dir.Host(testing::kBasicCfg),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    Choose(w.Slot(1), 3);
    w.Click("cmdSave");
    ASSERT_EQ(w.toolkit.messages.size(), 1u);
    // The failure is told by a stop message and no beep, and the change remains unsaved.
    EXPECT_EQ(w.toolkit.messages[0].icon, sh3::MsgIcon::Stop);
    EXPECT_EQ(w.toolkit.beeps, 0);
    EXPECT_TRUE(w.Button("cmdSave")->isEnabled());
    EXPECT_EQ(w.game.BasicCfg(), kBasicCfgText);
}
#endif

// An answer to the closing question and what must follow. Closing and saving are separate results:
// Discard closes without saving, Cancel does neither.
struct CloseAnswer {
    const char* name;
    sh3::MsgAnswer answer;
    bool closes;
    bool saved;
};

// GoogleTest finds this by the argument's type and prints the case by its name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const CloseAnswer& c, std::ostream* os)
{
    *os << c.name;
}

class Form1CloseTest : public ::testing::TestWithParam<CloseAnswer> { };

// Closing with an unsaved loadout asks; the answer decides.
TEST_P(Form1CloseTest, AnUnsavedLoadoutIsAskedFor)
{
    const CloseAnswer& c = GetParam();
    Window w(kCatalogue, kBasicCfgText);
    // The window has to be visible first, or the check after closing could not tell a closed
    // window from one that was not yet shown.
    w.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form.get()));
    Choose(w.Slot(1), 3);
    // Queued beforehand, as the question comes up inside close().
    w.toolkit.answers.push_back(c.answer);
    // close() gives false when closeEvent ignores the event, which is how Cancel keeps the window
    // open.
    EXPECT_EQ(w.form->close(), c.closes);
    EXPECT_EQ(w.form->isVisible(), !c.closes);
    ASSERT_EQ(w.toolkit.messages.size(), 1u);
    EXPECT_EQ(w.toolkit.messages[0].buttons, sh3::MsgButtons::SaveDiscardCancel);
    // A save on closing writes the chosen tube and also affects AftResExtern00, the entry of the
    // slot that was blank.
    EXPECT_EQ(w.game.BasicCfg(),
              c.saved ? Edited(Edited(kBasicCfgText, "ForeTube00=0", "ForeTube00=3"), "AftResExtern00=-1", "")
                      : kBasicCfgText);
    // Discard closes the window but does not undo the change, so Save stays enabled there as it
    // does after Cancel.
    EXPECT_EQ(w.Button("cmdSave")->isEnabled(), !c.saved);
}

INSTANTIATE_TEST_SUITE_P(Answers, Form1CloseTest,
                         ::testing::Values(CloseAnswer{"Save", sh3::MsgAnswer::Save, true, true},
                                           CloseAnswer{"Discard", sh3::MsgAnswer::Discard, true, false},
                                           CloseAnswer{"Cancel", sh3::MsgAnswer::Cancel, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Form1Test, AnUnchangedLoadoutClosesWithoutAQuestion)
{
    Window w(kCatalogue, kBasicCfgText);
    w.form->show();
    // Another year is shown but no slot is changed, so closing has nothing to ask about.
    Choose(w.List("cboYear"), 1);
    EXPECT_TRUE(w.form->close());
    EXPECT_TRUE(w.toolkit.messages.empty());
    EXPECT_EQ(w.game.BasicCfg(), kBasicCfgText);
}

// A command line and whether it must turn on the hidden mode; "{game}" in it is filled in by
// Window.
struct CommandLineCase {
    const char* name;
    const char* commandLine;
    bool hidden;
};

void PrintTo(const CommandLineCase& c, std::ostream* os)
{
    *os << c.name;
}

class Form1HiddenModeTest : public ::testing::TestWithParam<CommandLineCase> { };

TEST_P(Form1HiddenModeTest, OnlyTheExactWordMakesTheCountsEditable)
{
    Window w(kCatalogue, kBasicCfgText, GetParam().commandLine);
    const bool hidden = GetParam().hidden;
    for (const char* name :
         {"txtForeReserve", "txtForeExtra", "txtForeExternal", "txtAftReserve", "txtAftExternal"}) {
        auto* box = w.Find<QLineEdit>(name);
        ASSERT_NE(box, nullptr) << name;
        // The same five boxes exist in both modes; the mode decides whether they can be edited and
        // how they look.
        EXPECT_EQ(box->isReadOnly(), !hidden) << name;
        EXPECT_EQ(box->hasFrame(), hidden) << name;
        // The background as drawn, right of the short count text.
        const QImage drawn = box->grab().toImage();
        // Four pixels in from the right edge and halfway down, the point is clear of both the
        // border and the text. Reading the drawn image covers the palette of the plain look and
        // the style sheet of the hidden one alike.
        EXPECT_EQ(QColor(drawn.pixel(drawn.width() - 4, drawn.height() / 2)),
                  hidden ? QColor(Qt::black) : QColor(141, 154, 156))
            << name;
    }
}

// The word has to be all that is left once --game-folder and its folder are set aside, on
// whichever side of it they stand. Case and blanks count, and a Qt option such as -style is not
// set aside.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, Form1HiddenModeTest,
    ::testing::Values(CommandLineCase{"Exact", "Quiver", true}, CommandLineCase{"LowerCase", "quiver", false},
                      CommandLineCase{"TrailingBlank", "Quiver ", false},
                      CommandLineCase{"FurtherArgument", "Quiver x", false},
                      CommandLineCase{"AfterGameFolder", "--game-folder {game} Quiver", true},
                      CommandLineCase{"BeforeGameFolder", "Quiver --game-folder {game}", true},
                      CommandLineCase{"GameFolderOnly", "--game-folder {game}", false},
                      CommandLineCase{"GameFolderAndAnother", "--game-folder {game} Quiver x", false},
                      CommandLineCase{"Empty", "", false},
                      CommandLineCase{"QtOptionsBefore", "-style Fusion Quiver", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Form1Test, ACountTypedInHiddenModeShapesTheGridAndIsSaved)
{
    Window w(kCatalogue, kBasicCfgText, "Quiver");
    auto* box = w.Find<QLineEdit>("txtAftExternal");
    // With the old text selected, typing replaces it: the count becomes 3, not 13.
    box->selectAll();
    QTest::keyClicks(box, "3");
    EXPECT_EQ(w.Slot(6), nullptr) << "the count takes effect at the next build";
    // Choosing a year builds the grid anew with the typed count: 2 bow tubes, 1 bow reserve, 1
    // stern tube and 3 external slots make 7 rows.
    Choose(w.List("cboYear"), 1);
    ASSERT_NE(w.Slot(7), nullptr);
    EXPECT_EQ(w.Find<QLabel>("lblTube_7")->text(), "Aft Extern 3:");
    EXPECT_EQ(w.Slot(8), nullptr);
    Choose(w.Slot(1), 0);
    w.Click("cmdSave");
    // The typed count is saved along with the slots. The two rows it added have no entries in the
    // expected text.
    EXPECT_EQ(w.game.BasicCfg(),
              Edited(Edited(Edited(kBasicCfgText, "AftResExtern=1", "AftResExtern=3"), "ForeTube10=1",
                            "ForeTube10=0"),
                     "ForeResIntern11=2", ""));
}

// A file missing at the start and the stop message it must lead to. The message text is textStart,
// the full path of the file, then textEnd.
struct StartFailure {
    const char* name;
    const char* removed;  // also the file the message names
    const char* title;
    const char* textStart;
    const char* textEnd;
};

void PrintTo(const StartFailure& c, std::ostream* os)
{
    *os << c.name;
}

class Form1StartFailureTest : public ::testing::TestWithParam<StartFailure> { };

TEST_P(Form1StartFailureTest, ShowsTheStopMessageAndEnds)
{
    // Window is not used here, because the file has to be removed after the folder is made and
    // before Form_Load runs.
    GameFolder game(kCatalogue, kBasicCfgText);
    std::filesystem::remove(game.dir.Host(GetParam().removed));
    RecordingToolkit toolkit;
    Form1 form(toolkit);
    EXPECT_FALSE(form.Form_Load());
    ASSERT_EQ(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].title, GetParam().title);
    EXPECT_EQ(toolkit.messages[0].text,
              GetParam().textStart + sh3::testing::Utf8Of(game.dir.Host(GetParam().removed)) +
                  GetParam().textEnd);
    EXPECT_EQ(toolkit.messages[0].icon, sh3::MsgIcon::Stop);
    EXPECT_EQ(toolkit.messages[0].buttons, sh3::MsgButtons::Ok);
    // The toolkit records the request to end with its status, so the test goes on after it.
    EXPECT_TRUE(toolkit.ended);
    EXPECT_EQ(toolkit.exitStatus, 1);
    EXPECT_FALSE(form.isVisible());
    // Form_Load returns before it calls SyncFromEditor, so the lists have not been filled.
    EXPECT_EQ(form.findChild<QComboBox*>("cboSubList")->count(), 0);
    // With basic.cfg itself removed, the start must not create a new one; with the catalogue
    // removed, basic.cfg must stay as it was.
    EXPECT_EQ(game.BasicCfg(), std::string(GetParam().removed) == "xref.ini" ? kBasicCfgText : "<missing>");
}

INSTANTIATE_TEST_SUITE_P(
    Files, Form1StartFailureTest,
    ::testing::Values(StartFailure{"Catalogue", "xref.ini", "xref.ini file not found",
                                   "My XREF.INI is missing!  Put it in the same folder as this EXE, ",
                                   ", where is it?"},
                      StartFailure{"BasicCfg", "data/Cfg/basic.cfg", "SH3 CFG file not found",
                                   "Silent Hunter III folder not correct, missing ", "!"}),
    [](const auto& info) { return std::string(info.param.name); });

// A screen reader hears each list and count by its caption; read-only
// counts are not visited by Tab, editable ones (hidden mode) are.
TEST(Form1Test, ScreenReadersNameListsAndCountsAfterTheirCaptions)
{
    // Both modes go through the same checks of the names; they differ in the focus of the count
    // boxes at the end.
    for (const bool hidden : {false, true}) {
        Window w(kCatalogue, kBasicCfgText, hidden ? "Quiver" : "");
        const std::pair<const char*, const char*> expected[] = {
            {"cboSubList", "Submarine"},      {"cboYear", "Year"},
            {"cboTube_1", "Fore Tube 1"},     {"txtForeReserve", "Fore Res"},
            {"txtAftExternal", "Aft Extern"}, {"lblForeTubes", "Fore Tubes"}};
        for (const auto& [name, caption] : expected) {
            QWidget* widget = w.Find<QWidget>(QString::fromLatin1(name));
            ASSERT_NE(widget, nullptr) << name;
            EXPECT_EQ(widget->accessibleName(), QString::fromLatin1(caption)) << name;
            // AT-SPI names a drop-down list by its value and its caption
            // through the label relation.
            const auto labels = QAccessible::queryAccessibleInterface(widget)->relations(QAccessible::Label);
            // These two lists have no caption label beside them and get their names directly, so
            // there is no relation to look for.
            if (std::string_view(name) != "cboSubList" && std::string_view(name) != "cboYear") {
                ASSERT_EQ(labels.size(), 1) << name;
                // The label's text keeps its colon, "Fore Tube 1:", while the accessible name is
                // "Fore Tube 1"; hence the comparison of the beginning.
                EXPECT_TRUE(labels[0].first->text(QAccessible::Name).startsWith(QString::fromLatin1(caption)))
                    << name;
            }
        }
        // Covers the lists that are not in the table above, cboTube_0 and the other grid rows
        // among them.
        for (QComboBox* list : w.form->findChildren<QComboBox*>()) {
            EXPECT_FALSE(list->accessibleName().isEmpty()) << list->objectName().toStdString();
        }
        // The count boxes take no focus in the plain mode and must take it in the hidden one.
        for (QLineEdit* count : w.form->findChildren<QLineEdit*>())
            EXPECT_EQ(count->focusPolicy() != Qt::NoFocus, hidden) << count->objectName().toStdString();
    }
}

// The window opens with the focus on the submarine list, not on "Save to
// ALL years"; Enter in a list saves, as the default button.
TEST(Form1Test, OpensOnTheSubmarineListAndEnterSaves)
{
    Window w(kCatalogue, kBasicCfgText);
    w.form->show();
    // There is a focus widget only while one of the program's windows is active, so the window is
    // made active and waited for.
    QApplication::setActiveWindow(w.form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "cboSubList");
    EXPECT_TRUE(w.Button("cmdSave")->isDefault());

    // Tab goes through the lists and buttons, never a read-only count.
    for (int i = 0; i < 12; ++i) {
        // The keys go to whatever has the focus at the time. Eight lists and three enabled buttons
        // can take it, so twelve presses go all the way round.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    }

    QTest::keyClick(w.List("cboYear"), Qt::Key_Return);  // nothing changed: nothing to save
    EXPECT_EQ(w.toolkit.beeps, 0);
    Choose(w.Slot(1), 3);
    // Return is sent to the list, not the button, to show that the default button answers from
    // there.
    QTest::keyClick(w.Slot(1), Qt::Key_Return);
    EXPECT_EQ(w.toolkit.beeps, 1);
    EXPECT_NE(w.game.BasicCfg(), kBasicCfgText);
    EXPECT_FALSE(w.Button("cmdSave")->isEnabled());
}

// The window works on the folder named on the command line, or chosen by
// the player when nothing is found, and finds the chosen one again.
TEST(Form1Test, NamedOrChosenGameFolderIsTheOneSaved)
{
    GameFolder program(kCatalogue, kBasicCfgText);
    // Holds the game but no catalogue; that still comes from the program's folder.
    sh3::testing::TempFolder other;
    other.Write("SH3.EXE", "");
    other.Write("data/Cfg/basic.cfg", kBasicCfgText);
    sh3::testing::TempFolder scratch;
    // These variables point into the scratch folder, which keeps the settings and game folders of
    // the machine out of the test. Both starts below share it, so the second can find what the
    // first one stored.
    sh3::testing::ScopedEnvironment prefix{"WINEPREFIX", sh3::testing::Utf8Of(scratch.Host("prefix"))};
    sh3::testing::ScopedEnvironment home{"HOME", sh3::testing::Utf8Of(scratch.Host(""))};
    sh3::testing::ScopedEnvironment config{"XDG_CONFIG_HOME", sh3::testing::Utf8Of(scratch.Host("config"))};
    const std::string otherFolder = other.Logical().substr(0, other.Logical().size() - 1);

    auto saveFirstSlot = [](Form1& form) {
        Choose(form.findChild<QComboBox*>("cboTube_1"), 3);
        QTest::mouseClick(form.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
    };
    {
        // The program's own folder holds a game, yet the named one is used.
        RecordingToolkit toolkit;
        toolkit.commandLine = "--game-folder \"" + otherFolder + "\"";
        Form1 form(toolkit);
        ASSERT_TRUE(form.Form_Load());
        saveFirstSlot(form);
        // The file that changed tells which folder was used: the program's own is untouched, the
        // named one is not.
        EXPECT_EQ(program.BasicCfg(), kBasicCfgText);
        EXPECT_NE(other.Read("data/Cfg/basic.cfg"), kBasicCfgText);
    }
    // Put back so that the next comparison cannot be met by the save just made.
    other.Write("data/Cfg/basic.cfg", kBasicCfgText);
    // Without SH3.EXE the program's own folder no longer passes for a game, and the player has to
    // be asked.
    std::filesystem::remove(program.dir.Host("SH3.EXE"));
    for (int run = 0; run < 2; ++run) {
        RecordingToolkit toolkit;
        // A folder is supplied on the first start only; the second has to get by without asking.
        if (run == 0)
            toolkit.chosenFolders = {other.Logical()};
        Form1 form(toolkit);
        ASSERT_TRUE(form.Form_Load()) << run;
        EXPECT_EQ(toolkit.messages.size(), run == 0 ? 1u : 0u) << "asked on the first start only";
        saveFirstSlot(form);
        EXPECT_NE(other.Read("data/Cfg/basic.cfg"), kBasicCfgText) << run;
        // Restored after each start, or the second would pass on what the first one saved.
        other.Write("data/Cfg/basic.cfg", kBasicCfgText);
    }
    EXPECT_EQ(program.BasicCfg(), kBasicCfgText);
}

std::string FileBytes(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. The file is
    // opened without text mode, so its line ends are read as they are on disk.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll().toStdString();
}

// The shipped catalogue on the sample game files; leaves a screenshot.
TEST(Form1Test, ShippedCatalogueNamesEverySampleSubmarine)
{
    Window w(FileBytes(TUBELOAD_CATALOGUE), FileBytes(TUBELOAD_SAMPLE_BASIC_CFG));
    ASSERT_TRUE(w.loaded);
    QComboBox* subs = w.List("cboSubList");
    // At least four submarines, so the loop below cannot pass by having nothing to go through.
    ASSERT_GE(subs->count(), 4);
    int longest = 0;
    int mostYears = 0;
    // Each submarine has to offer a year and at least one grid row.
    for (int i = 0; i < subs->count(); ++i) {
        Choose(subs, i);
        EXPECT_GT(w.List("cboYear")->count(), 0) << subs->itemText(i).toStdString();
        EXPECT_NE(w.Slot(1), nullptr);
        // Strictly greater, so among submarines with the same number of years the first one is
        // kept.
        if (w.List("cboYear")->count() > mostYears) {
            mostYears = w.List("cboYear")->count();
            longest = i;
        }
    }
    Choose(subs, longest);
    // Twelve years or more also means that entry 5, chosen next, exists.
    EXPECT_GE(w.List("cboYear")->count(), 12);
    Choose(w.List("cboYear"), 5);
    w.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form.get()));
    EXPECT_TRUE(w.form->grab().save(QStringLiteral(TUBELOAD_SCREENSHOT)));
}

}  // namespace
}  // namespace sh3::tubeload
