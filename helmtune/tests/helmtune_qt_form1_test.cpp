// The real window, offscreen, on a copy of the sample game folder, driven
// as a user drives it: keys in the choice boxes, clicks in the lists and on
// the buttons. The scenarios it shares with the Win32 window run through
// the Qt driver; after them come the tests of what only the Qt window has.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>

#include "helmtune/core/helmtune_layout.h"
#include "helmtune/core/helmtune_window_table.h"
#include "helmtune/qt/helmtune_qt_form1.h"
#include "helmtune/tests/helmtune_qt_driver.h"
#include "helmtune/tests/helmtune_sample_game.h"
#include "helmtune/tests/helmtune_window_scenarios.h"
#include "shared/core/language/message_catalogue.h"
#include "shared/core/special_folder/special_folder.h"
#include "shared/testing/focus_frame_check.h"
#include "shared/testing/language_scope.h"
#include "shared/testing/plain_box_like.h"
#include "shared/testing/utf8_path.h"
#include "shared/testing/window_driver_test.h"

namespace sh3::helmtune {
namespace {

using namespace testing;

// --- the shared scenarios ---

SH3_RUN_WINDOW_SCENARIOS(QtWindowScenario, HelmtuneQtDriver, HelmtuneWindowDriver, HelmtuneWindowScenarios());

// The same in German, each text as the German catalogue has it.
SH3_RUN_WINDOW_SCENARIOS(QtWindowScenarioInGerman, sh3::testing::InGerman<HelmtuneQtDriver>,
                         HelmtuneWindowDriver, HelmtuneWindowScenarios());

// The title in French, whose "Saved" has an accented letter.
SH3_RUN_WINDOW_SCENARIOS(QtWindowTitleInFrench, sh3::testing::InFrench<HelmtuneQtDriver>,
                         HelmtuneWindowDriver,
                         ScenariosNamed(HelmtuneWindowScenarios(),
                                        "TheTitleMarksUnsavedChangesAndTellsASave"));

// The same in the pseudo-language, for what they show: every text of a
// message box, a wait or the terminal must have been looked up in the
// catalogue.
SH3_RUN_WINDOW_SCENARIOS_FOR_TEXTS(QtWindowScenarioInPseudoLanguage,
                                   sh3::testing::InPseudoLanguage<HelmtuneQtDriver>, HelmtuneWindowDriver,
                                   HelmtuneWindowScenarios());

// --- the Qt window only ---

using QtWindow = sh3::testing::WindowDriverTest<HelmtuneQtDriver>;

// The widgets themselves, for the tests of what only the Qt window has.
class QtWindowOnly : public QtWindow {
protected:
    template <typename T> T* Find(const char* name)
    {
        T* widget = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QComboBox* Box(const char* name) { return Find<QComboBox>(name); }
    void Click(const char* button) { driver().Click(button); }
    void Open() { driver().Open(); }
    bool DocumentsFollowHome() { return driver().DocumentsFollowHome(); }
    QStringList SelectedEntries(const char* list)
    {
        QStringList out;
        for (const std::string& entry : driver().SelectedEntries(list))
            out << QString::fromStdString(entry);
        return out;
    }

    Form1& form = driver().Form();
    sh3::testing::TempFolder& game = driver().Game();
    sh3::testing::TempFolder& home = driver().Home();
    sh3::testing::RecordingToolkit& toolkit = driver().Toolkit();
};

#ifndef _WIN32
// Under Wine's empty prefix the documents folder is $HOME/Documents, where
// the saving tests expect the documents copy.
TEST_F(QtWindowOnly, DocumentsFolderFollowsHome)
{
    EXPECT_TRUE(driver().DocumentsFollowHome()) << GetSpecialFolder(CSIDL_PERSONAL_FOLDER);
}
#endif

// Fonts, colours, alignment and the kind of each list.
TEST_F(QtWindowOnly, CaptionsAndBoxesHaveTheirLook)
{
    EXPECT_EQ(form.findChild<QLabel*>("lblTC_0")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_TRUE(form.findChild<QLabel*>("Label1_0")->font().bold());
    EXPECT_DOUBLE_EQ(form.findChild<QLabel*>("Label1_0")->font().pointSizeF(), 9.75);
    EXPECT_EQ(form.findChild<QLabel*>("lblMapUnit1_1")->palette().color(QPalette::WindowText),
              QColor(Qt::white));
    EXPECT_EQ(form.findChild<QComboBox*>("cboTC_0")->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(form.findChild<QComboBox*>("cboTC_0")->palette().color(QPalette::Text), QColor(Qt::white));
    for (const char* list : {"lstMapZoom_0", "lstMapZoom_1"})
        EXPECT_EQ(form.findChild<QListWidget*>(list)->selectionMode(), QAbstractItemView::MultiSelection)
            << list;
}

// Every box is drawn as Qt draws a box of its size, colours, font and
// entry, though the boxes of one look share their drawn faces; a box of
// other colours is not drawn with a face drawn for the others.
TEST_F(QtWindowOnly, EveryBoxLooksAsQtDrawsIt)
{
    Open();
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Find<QPushButton>("Command1")->setFocus();
    for (QComboBox* box : form.findChildren<QComboBox*>()) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->grab().toImage(), sh3::testing::PlainBoxLike(box, &form)->grab().toImage());
    }
    // And a box of other colours than the faces drawn so far.
    QComboBox* box = Box("cboUnitZoom0_1");
    const QImage black = box->grab().toImage();
    QPalette red = box->palette();
    red.setColor(QPalette::Button, Qt::red);
    box->setPalette(red);
    EXPECT_EQ(box->grab().toImage(), sh3::testing::PlainBoxLike(box, &form)->grab().toImage());
    EXPECT_NE(box->grab().toImage(), black);
}

// A keyboard player sees where the focus is: every box, list and button
// Tab reaches shows a focus frame that stands out from the black boxes and
// the sea chart, and Tab reaches every one of them.
TEST_F(QtWindowOnly, TabShowsAFocusFrameOnEveryControl)
{
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const std::vector<std::string> visited = sh3::testing::TabRoundCheckingFocusFrames(&form);
    std::vector<std::string> controls;
    for (QWidget* w : form.findChildren<QWidget*>())
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w) || qobject_cast<QPushButton*>(w))
            controls.push_back(w->objectName().toStdString());
    for (const std::string& control : controls)
        EXPECT_NE(std::find(visited.begin(), visited.end(), control), visited.end()) << control;
}

// Opens the window in the window's own font and in a wider one that a
// desktop may substitute for it, and hands it to `check` with the
// stretch's name.
template <typename Check> void InOwnAndWiderFont(Check check)
{
    const QFont desktopFont = QApplication::font();
    for (const int stretch : {QFont::Unstretched, QFont::SemiExpanded}) {
        QFont wider = desktopFont;
        wider.setStretch(stretch);
        QApplication::setFont(wider);
        {
            HelmtuneQtDriver w;
            w.Open();
            check(w.Form(), "stretch " + std::to_string(stretch));
        }
        QApplication::setFont(desktopFont);
    }
}

// The widest entry of every box fits the box's text field, short of the
// drop arrow ("4096" in the time-compression boxes): where the font is
// wider, the boxes' font shrinks a little.
TEST(QtWindowFonts, EveryEntryFitsItsBoxShortOfTheArrow)
{
    InOwnAndWiderFont([](Form1& form, const std::string& stretch) {
        for (QComboBox* box : form.findChildren<QComboBox*>()) {
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.editable = false;
            option.frame = true;
            const QRect field =
                box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
            const QFontMetricsF metrics(box->font());
            for (int i = 0; i < box->count(); ++i)
                EXPECT_LE(metrics.horizontalAdvance(box->itemText(i)), field.width())
                    << stretch << " " << box->objectName().toStdString() << " "
                    << box->itemText(i).toStdString();
        }
    });
}

// Every caption fits its label in the font it is shown in, the bold
// captions of the group frames too: where the font is wider, the caption
// shrinks a little.
TEST(QtWindowFonts, EveryCaptionFitsItsLabel)
{
    InOwnAndWiderFont([](Form1& form, const std::string& stretch) {
        for (QLabel* label : form.findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
                << stretch << " " << label->objectName().toStdString() << " " << label->text().toStdString()
                << " at " << label->font().pointSizeF() << " pt";
        }
    });
}

#ifndef _WIN32
// A read-only main.cfg (judged by its mode bits; the tests may run as
// root), a map folder gone and a documents "SH3" folder without its
// data\cfg: one message names each file and why, and the files written;
// there is no beep, and every other file is written.
TEST_F(QtWindowOnly, SaveNamesEachFileItCouldNotWrite)
{
    if (!DocumentsFollowHome())
        GTEST_SKIP() << "the documents folder does not follow HOME on this system";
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
    EXPECT_EQ(text.rfind("These files could not be saved:\n\n", 0), 0u) << text;
    for (const std::string& line :
         {sh3::testing::Utf8Of(game.Host("data/Cfg/main.cfg")) + ": read-only",
          sh3::testing::Utf8Of(game.Host("data/Menu/cfg/maps.cfg")) + ": no longer there",
          sh3::testing::Utf8Of(home.Host("Documents/SH3/data/cfg/main.cfg")) + ": missing folder"})
        EXPECT_NE(text.find("\n" + line), std::string::npos) << line << "\n" << text;
    // The files it wrote are named after them.
    EXPECT_NE(text.find("\n\nThese files were saved:\n\n" +
                        sh3::testing::Utf8Of(game.Host("data/Roster/English.cfg")) + "\n" +
                        sh3::testing::Utf8Of(game.Host("data/Roster/German.cfg"))),
              std::string::npos)
        << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9);
    EXPECT_EQ(toolkit.messages[0].icon, MsgIcon::Stop);
    EXPECT_EQ(toolkit.beeps, 0);
    EXPECT_EQ(game.Read("data/Cfg/main.cfg"), SampleFile("data/Cfg/main.cfg"));
    EXPECT_NE(game.Read("data/Roster/English.cfg"), SampleFile("data/Roster/English.cfg"));
    EXPECT_NE(game.Read("data/Roster/German.cfg"), SampleFile("data/Roster/German.cfg"));

    // Not saved: closing still asks.
    toolkit.answers.push_back(MsgAnswer::Cancel);
    EXPECT_FALSE(form.close());
    EXPECT_EQ(toolkit.messages.back().buttons, MsgButtons::SaveDiscardCancel);
}
#endif

// A press on one zoom level and a drag across others toggles the one
// pressed, as a click does.
TEST_F(QtWindowOnly, PressAndDragTogglesOneZoomLevel)
{
    Open();
    QListWidget* list = Find<QListWidget>("lstMapZoom_0");
    ASSERT_NE(list, nullptr);
    list->scrollToTop();
    const QPoint from = list->visualItemRect(list->item(1)).center();  // "2"
    const QPoint to = list->visualItemRect(list->item(3)).center();    // "10"
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
    for (int y = from.y(); y <= to.y(); y += 2) {
        QMouseEvent move(QEvent::MouseMove, QPointF(from.x(), y),
                         list->viewport()->mapToGlobal(QPointF(from.x(), y)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
    }
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, to);
    EXPECT_EQ(SelectedEntries("lstMapZoom_0"),
              QStringList({"1", "5", "10", "20", "50", "100", "200", "500", "1000", "2000", "4000"}));
}

// A screen reader hears each box by its caption, never by its value.
TEST_F(QtWindowOnly, ScreenReadersNameEveryBoxAfterItsCaption)
{
    Open();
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
    qsizetype tableBoxes = 0;
    for (const BoundControl<HelmtuneControls>& row : HelmtuneWindowTable())
        if (row.control.kind == ControlKind::ChoiceBox || row.control.kind == ControlKind::MultiList)
            ++tableBoxes;
    EXPECT_EQ(boxes.size(), tableBoxes) << "the boxes and lists of the window's table, and no other";
    for (QWidget* box : boxes) {
        const std::string name = box->objectName().toStdString();
        EXPECT_FALSE(box->accessibleName().isEmpty()) << name;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(accessible, nullptr) << name;
        const auto labels = accessible->relations(QAccessible::Label);
        if (qobject_cast<QListWidget*>(box)) {
            EXPECT_EQ(accessible->text(QAccessible::Name), box->accessibleName()) << name;
            continue;
        }
        ASSERT_EQ(labels.size(), 1) << name;
        EXPECT_TRUE(box->accessibleName().endsWith(labels[0].first->text(QAccessible::Name))) << name;
        // The chosen entry as the box's text and as the chosen one of its
        // entries, read without building the list the box opens.
        auto* combo = static_cast<QComboBox*>(box);
        QAccessibleTextInterface* text = accessible->textInterface();
        ASSERT_NE(text, nullptr) << name;
        EXPECT_EQ(text->text(0, text->characterCount()), combo->currentText()) << name;
        ASSERT_EQ(accessible->childCount(), 1) << name;
        QAccessibleInterface* entries = accessible->child(0);
        ASSERT_EQ(entries->childCount(), combo->count()) << name;
        for (int i = 0; i < combo->count(); ++i) {
            EXPECT_EQ(entries->child(i)->text(QAccessible::Name), combo->itemText(i)) << name;
            EXPECT_EQ(entries->child(i)->state().selected, i == combo->currentIndex()) << name << " " << i;
        }
        EXPECT_EQ(box->findChild<QAbstractItemView*>(), nullptr) << name << ": its open list was built";
    }
}

// Enter in a box saves, as the window's default button; on a focused
// button Enter presses that button.
TEST_F(QtWindowOnly, EnterSavesUnlessAnotherButtonHasTheFocus)
{
    if (!DocumentsFollowHome())
        GTEST_SKIP() << "the documents folder does not follow HOME on this system";
    home.MakeFolder("Documents/SH3/data/cfg");
    Open();
    EXPECT_TRUE(Find<QPushButton>("Command1")->isDefault());
    QComboBox* box = Box("cboTC_2");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);  // 256 -> 512
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(toolkit.beeps, 1);
    EXPECT_NE(game.Read("data/Cfg/main.cfg").find("CrewEfficiency=512"), std::string::npos);

    QTest::keyClick(box, Qt::Key_Down);  // 512 -> 1024, not saved
    auto* reload = Find<QPushButton>("Command2");
    reload->setFocus();
    QTest::keyClick(reload, Qt::Key_Return);
    EXPECT_EQ(toolkit.beeps, 1);
    EXPECT_EQ(box->currentText(), "512");
    EXPECT_NE(game.Read("data/Cfg/main.cfg").find("CrewEfficiency=512"), std::string::npos);
}

// Where the lists cut holes in the region to draw, every part of it shows
// what drawing the whole window shows there, and nothing is drawn in the
// holes.
TEST_F(QtWindowOnly, PictureFillsEveryPartOfARegionWithHoles)
{
    Open();
    const QRect all = form.rect();
    QRegion region(all);
    for (const char* list : {"lstMapZoom_0", "lstMapZoom_1"})
        region -= Find<QListWidget>(list)->geometry();
    ASSERT_GT(region.rectCount(), 2);
    const QColor untouched(Qt::magenta);
    auto draw = [&](const QRegion& what) {
        QImage image(all.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(untouched);
        form.render(&image, QPoint(), what, QWidget::DrawWindowBackground);
        return image;
    };
    const QImage whole = draw(QRegion(all));
    const QImage cut = draw(region);
    int wrong = 0;
    for (int y = 0; y < all.height(); ++y)
        for (int x = 0; x < all.width(); ++x)
            wrong += cut.pixel(x, y) != (region.contains(QPoint(x, y)) ? whole.pixel(x, y) : untouched.rgb());
    EXPECT_EQ(wrong, 0);
}

// Draws the window on the sample game into the build folder, for a look.
TEST_F(QtWindowOnly, Screenshot)
{
    Open();
    const std::filesystem::path path(HELMTUNE_SCREENSHOT);
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(form.grab().save(QString::fromStdString(path.string())));
}

// The window in each language, at the screen scale the test runs at (1,
// and 2 in helmtune_tests_at_scale_2): every caption and button whole,
// none shrunk below kReadableCaptionPoints, the pseudo-language (longer
// than any translation) too, where the layout opens up; in it every word
// from the catalogue. Leaves a screenshot helmtune-<code>.png beside the
// English one and a list of the captions shrunk to fit,
// fit-helmtune-<code>.txt.
class QtWindowInLanguage : public ::testing::TestWithParam<std::string> { };

TEST_P(QtWindowInLanguage, ShowsEveryCaptionWholeAndFromTheCatalogue)
{
    sh3::testing::InLanguage<HelmtuneQtDriver> language(GetParam());
    HelmtuneQtDriver& w = language;
    w.Open();
    Form1& window = w.Form();
    const std::string cut = CaptionsCut(w);
    EXPECT_EQ(cut, "");
    EXPECT_EQ(sh3::testing::TextsRunningIntoNeighbours(window), "");
    std::string shrunk = cut;
    for (const Placement& p : Placements()) {
        if (!p.caption || p.name.rfind("Command", 0) == 0)
            continue;
        const auto* label = window.findChild<QLabel*>(QString::fromStdString(p.name));
        const bool group = p.name.rfind("Label1_", 0) == 0 || p.name == "Label3";
        const double designed = group ? helmtune::layout::kGroupFontPoints : helmtune::layout::kFontPoints;
        if (label->font().pointSizeF() < designed)
            shrunk += p.name + " \"" + w.Text(p.name) + "\" " + std::to_string(label->font().pointSizeF()) +
                " pt of " + std::to_string(designed) + "\n";
    }
    sh3::testing::KeepWindowInLanguage(window, "helmtune", GetParam(),
                                       std::filesystem::path(HELMTUNE_SCREENSHOT).parent_path().string(),
                                       shrunk);
}

INSTANTIATE_TEST_SUITE_P(Languages, QtWindowInLanguage, ::testing::ValuesIn(CataloguedLanguages()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace sh3::helmtune
