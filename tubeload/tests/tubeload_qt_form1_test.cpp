// The real window, offscreen, on files in a temporary game folder, driven
// as a user drives it: keys in the drop-down lists, clicks on the buttons.
// The scenarios it shares with the Win32 window run through the Qt driver;
// after them come the tests of what only the Qt window has.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <map>

#include "shared/core/language/message_catalogue.h"
#include "shared/qt/qt_painting.h"
#include "shared/testing/focus_frame_check.h"
#include "shared/testing/language_scope.h"
#include "shared/testing/plain_box_like.h"
#include "shared/testing/recording_toolkit.h"
#include "shared/testing/scoped_environment.h"
#include "shared/testing/utf8_path.h"
#include "shared/testing/window_driver_test.h"
#include "tubeload/core/tubeload_window_look.h"
#include "tubeload/qt/tubeload_qt_form1.h"
#include "tubeload/tests/game_folder.h"
#include "tubeload/tests/tubeload_expected_files.h"
#include "tubeload/tests/tubeload_qt_driver.h"
#include "tubeload/tests/tubeload_window_scenarios.h"

namespace sh3::tubeload {
namespace {

using namespace testing;
using sh3::testing::RecordingToolkit;

// --- the shared scenarios ---

SH3_RUN_WINDOW_SCENARIOS(QtWindowScenario, TubeloadQtDriver, TubeloadWindowDriver, TubeloadWindowScenarios());

// The same in German, each text as the German catalogue has it.
SH3_RUN_WINDOW_SCENARIOS(QtWindowScenarioInGerman, sh3::testing::InGerman<TubeloadQtDriver>,
                         TubeloadWindowDriver, TubeloadWindowScenarios());

// The title in French, whose "Saved" has an accented letter.
SH3_RUN_WINDOW_SCENARIOS(QtWindowTitleInFrench, sh3::testing::InFrench<TubeloadQtDriver>,
                         TubeloadWindowDriver,
                         ScenariosNamed(TubeloadWindowScenarios(),
                                        "TheTitleMarksTheUnsavedLoadoutAndTellsASave"));

// The same in the pseudo-language, for what they show: every text of a
// message box, a wait or the terminal must have been looked up in the
// catalogue.
SH3_RUN_WINDOW_SCENARIOS_FOR_TEXTS(QtWindowScenarioInPseudoLanguage,
                                   sh3::testing::InPseudoLanguage<TubeloadQtDriver>, TubeloadWindowDriver,
                                   TubeloadWindowScenarios());

// --- the Qt window only ---

using QtWindow = sh3::testing::WindowDriverTest<TubeloadQtDriver>;

// The window's colour, the fonts, the captions' alignment, the pictures.
TEST_F(QtWindow, ControlsHaveTheirFontsAndColours)
{
    ASSERT_TRUE(driver().Open(kCatalogue, kBasicCfgText));
    Form1& form = driver().Form();
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(141, 154, 156));
    EXPECT_DOUBLE_EQ(form.findChild<QComboBox*>("cboSubList")->font().pointSizeF(), 8.25);
    EXPECT_DOUBLE_EQ(form.findChild<QComboBox*>("cboTube_0")->font().pointSizeF(), 6.75);
    EXPECT_DOUBLE_EQ(form.findChild<QPushButton*>("cmdSave")->font().pointSizeF(), 6.75);
    for (const char* name :
         {"Label1_0", "Label1_1", "Label1_2", "Label1_3", "Label1_4", "Label1_5", "Label1_7"}) {
        ASSERT_NE(form.findChild<QLabel*>(name), nullptr) << name;
        EXPECT_TRUE(form.findChild<QLabel*>(name)->alignment() & Qt::AlignRight) << name;
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("imgSubs_%1").arg(i))->pixmap().size(),
                  QSize(256, 32));
}

// A screen reader hears each list and count by its caption; read-only
// counts are not visited by Tab, editable ones (hidden mode) are.
TEST_F(QtWindow, ScreenReadersNameListsAndCountsAfterTheirCaptions)
{
    for (const bool hidden : {false, true}) {
        TubeloadQtDriver w;
        ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText, hidden ? "Quiver" : ""));
        const std::pair<const char*, const char*> expected[] = {
            {"cboSubList", "Submarine"},      {"cboYear", "Year"},
            {"cboTube_1", "Fore Tube 1"},     {"txtForeReserve", "Fore Res"},
            {"txtAftExternal", "Aft Extern"}, {"lblForeTubes", "Fore Tubes"}};
        for (const auto& [name, caption] : expected) {
            QWidget* widget = w.Form().findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(widget, nullptr) << name;
            EXPECT_EQ(widget->accessibleName(), QString::fromLatin1(caption)) << name;
            // AT-SPI names a drop-down list by its value and its caption
            // through the label relation.
            const auto labels = QAccessible::queryAccessibleInterface(widget)->relations(QAccessible::Label);
            if (std::string_view(name) != "cboSubList" && std::string_view(name) != "cboYear") {
                ASSERT_EQ(labels.size(), 1) << name;
                EXPECT_TRUE(labels[0].first->text(QAccessible::Name).startsWith(QString::fromLatin1(caption)))
                    << name;
            }
        }
        for (QComboBox* list : w.Form().findChildren<QComboBox*>()) {
            EXPECT_FALSE(list->accessibleName().isEmpty()) << list->objectName().toStdString();
        }
        for (QLineEdit* count : w.Form().findChildren<QLineEdit*>())
            EXPECT_EQ(count->focusPolicy() != Qt::NoFocus, hidden) << count->objectName().toStdString();
    }
}

// The window opens with the focus on the submarine list, not on "Save to
// ALL years"; Enter in a list saves, as the default button.
TEST_F(QtWindow, OpensOnTheSubmarineListAndEnterSaves)
{
    ASSERT_TRUE(driver().Open(kCatalogue, kBasicCfgText));
    Form1& form = driver().Form();
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "cboSubList");
    EXPECT_TRUE(form.findChild<QPushButton*>("cmdSave")->isDefault());

    // Tab goes through the lists and buttons, never a read-only count.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    }

    QTest::keyClick(form.findChild<QComboBox*>("cboYear"),
                    Qt::Key_Return);  // nothing changed: nothing to save
    EXPECT_EQ(driver().Toolkit().beeps, 0);
    driver().Choose("cboTube_1", 3);
    QTest::keyClick(form.findChild<QComboBox*>("cboTube_1"), Qt::Key_Return);
    EXPECT_EQ(driver().Toolkit().beeps, 1);
    EXPECT_NE(driver().Game().BasicCfg(), kBasicCfgText);
    EXPECT_FALSE(driver().Enabled("cmdSave"));
}

// A keyboard player sees where the focus is: every list and button Tab
// reaches, the grid's included, shows a focus frame that stands out from
// the black lists, the light buttons and the window alike.
TEST_F(QtWindow, TabShowsAFocusFrameOnEveryControl)
{
    ASSERT_TRUE(driver().Open(kCatalogue, kBasicCfgText));
    Form1& form = driver().Form();
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const std::vector<std::string> visited = sh3::testing::TabRoundCheckingFocusFrames(&form);
    for (QWidget* w : form.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QComboBox*>(w) || qobject_cast<QPushButton*>(w);
        if (!control || !w->isEnabled() || !w->isVisible())
            continue;
        EXPECT_NE(std::find(visited.begin(), visited.end(), w->objectName().toStdString()), visited.end())
            << w->objectName().toStdString();
    }
}

// An open list shows its entries white on black, in the list's own font,
// and the entry the player is on (the pointer's, or the one the arrow keys
// reach) in the chosen-entry colour, in every list: the window's own, the
// Change All list and the grid's.
TEST_F(QtWindow, OpenListsShowTheEntryThePlayerIsOn)
{
    ASSERT_TRUE(driver().Open(kCatalogue, kBasicCfgText));
    Form1& form = driver().Form();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const std::string chosen = ToQColor(layout::kChosenEntryColour).name().toStdString();
    const std::string list = ToQColor(layout::kListColour).name().toStdString();
    for (const char* name : {"cboSubList", "cboYear", "cboTube_0", "cboTube_1"}) {
        SCOPED_TRACE(name);
        auto* box = form.findChild<QComboBox*>(name);
        ASSERT_NE(box, nullptr);
        ASSERT_GE(box->count(), 2);
        box->setCurrentIndex(0);
        box->showPopup();
        QAbstractItemView* view = box->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        EXPECT_EQ(view->font().family(), box->font().family());
        EXPECT_DOUBLE_EQ(view->font().pointSizeF(), box->font().pointSizeF());
        // The colour filling most of entry `row`'s strip.
        auto entryColour = [&](int row) {
            const QImage shot = view->viewport()->grab().toImage();
            const QRect entry = view->visualRect(view->model()->index(row, 0));
            const double scale = shot.devicePixelRatio();
            const QRect strip =
                QRect((QPointF(entry.topLeft()) * scale).toPoint(), (QSizeF(entry.size()) * scale).toSize())
                    .intersected(shot.rect());
            std::map<QRgb, int> counts;
            for (int x = strip.left(); x <= strip.right(); ++x)
                ++counts[shot.pixel(x, strip.center().y() - strip.height() / 4)];
            const auto most = std::max_element(counts.begin(), counts.end(),
                                               [](auto a, auto b) { return a.second < b.second; });
            return QColor(most->first).name().toStdString();
        };
        EXPECT_EQ(entryColour(0), chosen);
        EXPECT_EQ(entryColour(1), list);
        QTest::keyClick(view, Qt::Key_Down);
        EXPECT_EQ(entryColour(0), list);
        EXPECT_EQ(entryColour(1), chosen);
        box->hidePopup();
    }
}

// Every list is drawn as Qt draws a list of its size, colours, font and
// entry, though the lists share their drawn faces.
TEST_F(QtWindow, EveryListLooksAsQtDrawsIt)
{
    ASSERT_TRUE(driver().Open(kCatalogue, kBasicCfgText));
    Form1& form = driver().Form();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QList<QComboBox*> lists = form.findChildren<QComboBox*>();
    ASSERT_GE(lists.size(), 8);
    for (QComboBox* list : lists) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_EQ(list->grab().toImage(), sh3::testing::PlainBoxLike(list, &form)->grab().toImage());
    }
}

// Each count stands on the same line as its caption: the lowest row of
// its text (the digits' baseline) is the caption's.
TEST_F(QtWindow, CountsStandOnTheirCaptionsLine)
{
    for (const bool hidden : {false, true}) {
        TubeloadQtDriver w;
        ASSERT_TRUE(w.Open(kCatalogue, kBasicCfgText, hidden ? "Quiver" : ""));
        Form1& form = w.Form();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const QImage shot = form.grab().toImage();
        const QColor window = form.palette().color(QPalette::Window);
        // The lowest row within `widget` (inside any frame) with a pixel
        // of something drawn on the window's colour.
        auto baseline = [&](const QWidget* widget) {
            const QRect r = widget->geometry().adjusted(2, 2, -2, -2);
            for (int y = r.bottom(); y >= r.top(); --y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (QColor(shot.pixel(x, y)) != window && QColor(shot.pixel(x, y)) != QColor(Qt::black))
                        return y;
            return -1;
        };
        const char* pairs[][2] = {{"Label1_0", "lblForeTubes"},  {"Label1_2", "txtForeReserve"},
                                  {"Label1_3", "txtForeExtra"},  {"Label1_4", "txtForeExternal"},
                                  {"Label1_5", "txtAftReserve"}, {"Label1_7", "txtAftExternal"}};
        for (const auto& [caption, count] : pairs) {
            if (hidden && std::string_view(count) != "lblForeTubes")
                continue;  // edit boxes with a frame of their own
            const int captionLine = baseline(form.findChild<QWidget*>(caption));
            const int countLine = baseline(form.findChild<QWidget*>(count));
            ASSERT_GE(captionLine, 0) << caption;
            ASSERT_GE(countLine, 0) << count;
            EXPECT_EQ(countLine, captionLine) << count;
        }
    }
}

// On a screen of two pixels per window pixel the submarine picture is
// drawn at that scale, smoothly, not as blocks of four pixels. (Run with
// QT_SCALE_FACTOR=2 by ctest; skipped at scale 1.)
TEST_F(QtWindow, AtScreenScaleSubmarinePictureIsSmooth)
{
    ASSERT_TRUE(driver().Open(kCatalogue, kBasicCfgText));
    Form1& form = driver().Form();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const double ratio = form.devicePixelRatioF();
    if (ratio < 1.5)
        GTEST_SKIP() << "screen scale " << ratio;
    const QPixmap picture = form.findChild<QLabel*>("imbSub")->pixmap();
    EXPECT_EQ(picture.devicePixelRatio(), ratio);
    EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(256, 32));
    // Smooth: many 2 by 2 blocks of the drawn picture are not one colour.
    const QImage shot = form.findChild<QLabel*>("imbSub")->grab().toImage();
    int mixed = 0;
    for (int y = 0; y + 1 < shot.height(); y += 2)
        for (int x = 0; x + 1 < shot.width(); x += 2)
            if (shot.pixel(x, y) != shot.pixel(x + 1, y) || shot.pixel(x, y) != shot.pixel(x, y + 1))
                ++mixed;
    EXPECT_GT(mixed, 100);
}

// The window works on the folder named on the command line, or chosen by
// the player when nothing is found, and finds the chosen one again.
TEST_F(QtWindow, NamedOrChosenGameFolderIsTheOneSaved)
{
    GameFolder program(kCatalogue, kBasicCfgText);
    sh3::testing::TempFolder other;
    other.Write("SH3.EXE", "");
    other.Write("data/Cfg/basic.cfg", kBasicCfgText);
    sh3::testing::TempFolder scratch;
    sh3::testing::ScopedEnvironment prefix{"WINEPREFIX", sh3::testing::Utf8Of(scratch.Host("prefix"))};
    sh3::testing::ScopedEnvironment home{"HOME", sh3::testing::Utf8Of(scratch.Host(""))};
    sh3::testing::ScopedEnvironment config{"XDG_CONFIG_HOME", sh3::testing::Utf8Of(scratch.Host("config"))};
    const std::string otherFolder = other.Logical().substr(0, other.Logical().size() - 1);

    auto saveFirstSlot = [](Form1& form) {
        QComboBox* slot = form.findChild<QComboBox*>("cboTube_1");
        ASSERT_NE(slot, nullptr);
        while (slot->currentIndex() < 3)
            QTest::keyClick(slot, Qt::Key_Down);
        QTest::mouseClick(form.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
    };
    {
        // The program's own folder holds a game, yet the named one is used.
        RecordingToolkit toolkit;
        toolkit.commandLine = "--game-folder \"" + otherFolder + "\"";
        Form1 form(toolkit);
        ASSERT_TRUE(form.Form_Load());
        saveFirstSlot(form);
        EXPECT_EQ(program.BasicCfg(), kBasicCfgText);
        EXPECT_NE(other.Read("data/Cfg/basic.cfg"), kBasicCfgText);
    }
    other.Write("data/Cfg/basic.cfg", kBasicCfgText);
    std::filesystem::remove(program.dir.Host("SH3.EXE"));
    for (int run = 0; run < 2; ++run) {
        RecordingToolkit toolkit;
        if (run == 0)
            toolkit.chosenFolders = {other.Logical()};
        Form1 form(toolkit);
        ASSERT_TRUE(form.Form_Load()) << run;
        EXPECT_EQ(toolkit.messages.size(), run == 0 ? 1u : 0u) << "asked on the first start only";
        saveFirstSlot(form);
        EXPECT_NE(other.Read("data/Cfg/basic.cfg"), kBasicCfgText) << run;
        other.Write("data/Cfg/basic.cfg", kBasicCfgText);
    }
    EXPECT_EQ(program.BasicCfg(), kBasicCfgText);
}

std::string FileBytes(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll().toStdString();
}

// The shipped catalogue on the sample game files; leaves a screenshot.
TEST_F(QtWindow, ShippedCatalogueNamesEverySampleSubmarine)
{
    TubeloadQtDriver& w = driver();
    ASSERT_TRUE(w.Open(FileBytes(TUBELOAD_CATALOGUE), FileBytes(TUBELOAD_SAMPLE_BASIC_CFG)));
    const int submarines = static_cast<int>(w.Entries("cboSubList").size());
    ASSERT_GE(submarines, 4);
    int longest = 0;
    int mostYears = 0;
    for (int i = 0; i < submarines; ++i) {
        w.Choose("cboSubList", i);
        const int years = static_cast<int>(w.Entries("cboYear").size());
        EXPECT_GT(years, 0) << w.ChosenEntry("cboSubList");
        EXPECT_TRUE(w.Has("cboTube_1"));
        if (years > mostYears) {
            mostYears = years;
            longest = i;
        }
    }
    w.Choose("cboSubList", longest);
    EXPECT_GE(w.Entries("cboYear").size(), 12u);
    w.Choose("cboYear", 5);
    w.Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.Form()));
    const std::filesystem::path path(TUBELOAD_SCREENSHOT);
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(w.Form().grab().save(QStringLiteral(TUBELOAD_SCREENSHOT)));
}

// The window in each language, on the sample game with the shipped
// catalogue: every caption whole, in the pseudo-language every word from
// the catalogue; leaves a screenshot tubeload-<code>.png beside the
// English one and a list of the captions shrunk to fit or cut,
// fit-tubeload-<code>.txt.
class QtWindowInLanguage : public ::testing::TestWithParam<std::string> { };

TEST_P(QtWindowInLanguage, ShowsEveryCaptionWholeAndFromTheCatalogue)
{
    sh3::testing::InLanguage<TubeloadQtDriver> language(GetParam());
    TubeloadQtDriver& w = language;
    ASSERT_TRUE(w.Open(FileBytes(TUBELOAD_CATALOGUE), FileBytes(TUBELOAD_SAMPLE_BASIC_CFG)));
    // The submarine with the longest grid: the sample's Type VIIC.
    int most = 0;
    int rows = 0;
    for (int i = 0; i < static_cast<int>(w.Entries("cboSubList").size()); ++i) {
        w.Choose("cboSubList", i);
        int grid = 0;
        while (w.Has("lblTube_" + std::to_string(grid + 1)))
            ++grid;
        if (grid > rows) {
            rows = grid;
            most = i;
        }
    }
    w.Choose("cboSubList", most);
    Form1& window = w.Form();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    std::vector<std::string> captions = {"Label1_0", "Label1_1", "Label1_2", "Label1_3",
                                         "Label1_4", "Label1_5", "Label1_7"};
    for (int row = 1; row <= rows; ++row)
        captions.push_back("lblTube_" + std::to_string(row));
    std::string report;
    {
        // Every kind of slot, up to the tenth.
        sh3::testing::InLanguage<TubeloadQtDriver> everySlot(GetParam());
        report += CaptionsCut(everySlot);
    }
    for (const std::string& name : captions)
        if (!w.TextFits(name))
            report += name + " \"" + w.Text(name) + "\" cut\n";
        else if (!w.TextReadable(name))
            report += name + " \"" + w.Text(name) + "\" shrunk below the readable size\n";
    // The pseudo-language is longer than any translation: the layout
    // opens up for it too.
    EXPECT_EQ(report, "");
    EXPECT_EQ(sh3::testing::TextsRunningIntoNeighbours(window), "");
    sh3::testing::KeepWindowInLanguage(window, "tubeload", GetParam(),
                                       std::filesystem::path(TUBELOAD_SCREENSHOT).parent_path().string(),
                                       report);
}

INSTANTIATE_TEST_SUITE_P(Languages, QtWindowInLanguage, ::testing::ValuesIn(CataloguedLanguages()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace sh3::tubeload
