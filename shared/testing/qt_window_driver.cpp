/*
 * Drives a real Qt window with key presses, mouse clicks and focus changes, and reads back what
 * its controls show. Controls are found by object name through Control, which records a test
 * failure for an unknown name and still returns nullptr, so callers check the pointer themselves.
 * Methods that need a visible or active window call ShowWindow first, which also installs the hook
 * that lets a simulated message box take the focus. The free functions at the end work on any
 * finished window without the driver: they collect its words, save its picture and find texts that
 * overlap their neighbours.
 */
#include "shared/testing/qt_window_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "shared/core/language/message_catalogue.h"
#include "shared/core/window/window_font.h"

namespace sh3::testing {
namespace {

// Also turns list entries and typed text into Qt's strings, so those are taken as UTF-8 too.
QString NameOf(std::string_view name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// A button's caption as it reads: "&" marks the access key, "&&" is one "&".
QString VisibleText(const QString& caption)
{
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skipping the mark and copying what follows handles both cases: "&Save && Quit" becomes
        // "Save & Quit". A lone "&" at the very end has nothing after it and is kept.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

}  // namespace

// The search goes through nested children as well. EXPECT_NE does not end the test, so a missing
// control comes back as nullptr after the failure is recorded.
QWidget* QtWindowDriver::Control(std::string_view name)
{
    QWidget* control = Window()->findChild<QWidget*>(NameOf(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

void QtWindowDriver::ShowWindow()
{
    // Once the window is on the screen, each box takes the focus while it
    // is shown, as a real one does.
    Toolkit().whileShown = [this] { ActAsABox(); };
    // The hook above is set before this return, so a window that is already visible gets it too.
    if (Window()->isVisible())
        return;
    Window()->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Window()));
}

void QtWindowDriver::ActAsABox()
{
    // As a modal box of the window: active, the focus on its button; at
    // its end the desktop makes the window active again.
    QDialog box(Window());
    // The button is a child of the box and is deleted with it when the box leaves the scope.
    auto* button = new QPushButton(QStringLiteral("OK"), &box);
    box.show();
    QApplication::setActiveWindow(&box);
    // The box is made active first, because focusWidget reports the focus of the active window.
    button->setFocus(Qt::ActiveWindowFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), button) << "the box has the focus while it is shown";
    box.hide();
    QApplication::setActiveWindow(Window());
    // Lets the activation events arrive before the caller goes on, so that the window has the
    // focus back by then.
    QCoreApplication::processEvents();
}

// Returns the index actually reached, which differs from `index` when the window undoes a key or
// the list ends sooner; -1 means no such box, or a box without entries.
int QtWindowDriver::MoveTo(std::string_view list, int index)
{
    auto* box = qobject_cast<QComboBox*>(Control(list));
    EXPECT_NE(box, nullptr) << list;
    if (box == nullptr)
        return -1;
    if (box->currentIndex() < 0)
        QTest::keyClick(box, Qt::Key_Home);
    // One key at a time; a key that the window undid ends the moving.
    auto press = [box](Qt::Key key) {
        // The window's own handlers run within the key click, so comparing the index before and
        // after shows whether the move was kept.
        const int before = box->currentIndex();
        QTest::keyClick(box, key);
        return box->currentIndex() != before;
    };
    // From entry 1 to entry 3 this presses Down twice and the second loop does nothing. The second
    // loop serves targets above the current entry, and a Down that the window carried past the
    // target.
    while (box->currentIndex() < index && press(Qt::Key_Down)) { }
    while (box->currentIndex() > index && press(Qt::Key_Up)) { }
    return box->currentIndex();
}

void QtWindowDriver::ClickEntry(std::string_view list, std::string_view entry)
{
    auto* l = qobject_cast<QListWidget*>(Control(list));
    ASSERT_NE(l, nullptr) << list;
    // Exactly one entry must match, so a text that stands twice in the list fails here instead of
    // clicking an arbitrary one.
    const auto items = l->findItems(NameOf(entry), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << entry;
    // An entry scrolled out of sight has its rectangle outside the viewport, where the click below
    // would miss it.
    l->scrollToItem(items[0]);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(items[0]).center());
}

void QtWindowDriver::Click(std::string_view button)
{
    QWidget* control = Control(button);
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::LeftButton);
}

void QtWindowDriver::Type(std::string_view box, std::string_view text)
{
    auto* edit = qobject_cast<QLineEdit*>(Control(box));
    ASSERT_NE(edit, nullptr) << box;
    edit->setFocus(Qt::MouseFocusReason);  // clicked into, as a player does
    // With everything selected, the first key replaces the old text. An empty `text` sends no key
    // and leaves the box as it was.
    edit->selectAll();
    QTest::keyClicks(edit, NameOf(text));
}

// The window may refuse to close, for instance over unsaved changes; the result says whether it
// closed. It is shown first, so that its visibility afterwards can be held against that answer.
bool QtWindowDriver::Close()
{
    ShowWindow();
    const bool closed = Window()->close();
    EXPECT_EQ(Window()->isVisible(), !closed);
    return closed;
}

void QtWindowDriver::LetTimersRunOut()
{
    for (QTimer* timer : Window()->findChildren<QTimer*>()) {
        if (!timer->isActive())
            continue;
        // start(0) overwrites the interval, so it is kept here and put back once the timer has
        // stopped; setting it on a stopped timer does not start it again.
        const int interval = timer->interval();
        timer->start(0);
        // A single-shot timer stops by itself, and a repeating one has to be stopped by its
        // handler. One still active after five seconds fails the test.
        EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 5000)) << "a timer runs on";
        timer->setInterval(interval);
    }
}

void QtWindowDriver::PressAccessKey(char key)
{
    // Access keys work in the active window.
    ShowWindow();
    QApplication::setActiveWindow(Window());
    EXPECT_TRUE(QTest::qWaitForWindowActive(Window()));
    // Qt's letter keys follow each other like the letters: 's' becomes 'S', 18 after 'A', which
    // gives Key_A + 18, that is Key_S.
    const auto letter = static_cast<Qt::Key>(Qt::Key_A + (QChar::fromLatin1(key).toUpper().unicode() - 'A'));
    // To the control with the focus, where the keyboard sends it.
    QWidget* focus = QApplication::focusWidget();
    // When nothing has the focus, or something in another window has it, the key goes to the
    // window itself.
    QTest::keyClick(focus && focus->window() == Window() ? focus : Window(), letter, Qt::AltModifier);
    // A button reached by its key shows itself pressed for a moment
    // (animateClick, 100 ms), then clicks.
    QTest::qWait(250);
}

void QtWindowDriver::FocusOn(std::string_view name)
{
    QWidget* control = Control(name);
    ASSERT_NE(control, nullptr);
    ShowWindow();
    QApplication::setActiveWindow(Window());
    EXPECT_TRUE(QTest::qWaitForWindowActive(Window()));
    // The Tab reason makes the control react as it does when reached by keyboard, which may differ
    // from a click. A control that is disabled or passes its focus on fails the check below.
    control->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), control) << name;
}

void QtWindowDriver::PressEnter(std::string_view name)
{
    FocusOn(name);
    QTest::keyClick(Control(name), Qt::Key_Return);
}

// Gives "" when the focus is nowhere or in another window, such as an open box.
std::string QtWindowDriver::Focused()
{
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && focus->window() == Window() ? focus->objectName().toStdString()
                                                           : std::string();
}

// Searches directly instead of through Control, so that a missing name is an answer and not a test
// failure.
bool QtWindowDriver::Has(std::string_view name)
{
    return Window()->findChild<QWidget*>(NameOf(name)) != nullptr;
}

std::string QtWindowDriver::Title()
{
    // The native window carries the title as shown, Qt's mark for unsaved
    // changes ("[*]") put in or left out.
    Window()->winId();
    // windowHandle is null until the native window exists; the winId call above creates it.
    return Window()->windowHandle()->title().toStdString();
}

// What Title gives for a window with unsaved changes when its mark stands at the end: "Plan"
// becomes "Plan*".
std::string QtWindowDriver::UnsavedTitle(std::string_view caption)
{
    return std::string(caption) + "*";
}

bool QtWindowDriver::WindowVisible()
{
    return Window()->isVisible();
}

// Starts at 0, 0, in the same coordinates as Place, so the two can be compared directly.
ControlPlace QtWindowDriver::ClientArea()
{
    return {0, 0, Window()->width(), Window()->height()};
}

bool QtWindowDriver::FitsTheScreen()
{
    ShowWindow();
    const QScreen* screen = Window()->screen();
    // The window sizes its client area; the desktop adds its frame.
    return screen != nullptr && Window()->height() <= screen->availableGeometry().height();
}

// Mapped to the window, so a control nested in another one also gets window coordinates. A missing
// control gives an empty place.
ControlPlace QtWindowDriver::Place(std::string_view name)
{
    QWidget* control = Control(name);
    if (control == nullptr)
        return {};
    const QPoint at = control->mapTo(Window(), QPoint(0, 0));
    return {at.x(), at.y(), control->width(), control->height()};
}

// Button captions come without their access-key marks, while a label's text is returned unchanged.
// A control of another kind fails the test.
std::string QtWindowDriver::Text(std::string_view name)
{
    QWidget* control = Control(name);
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return VisibleText(button->text()).toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text().toStdString();
    if (auto* box = qobject_cast<QComboBox*>(control))
        return box->currentText().toStdString();
    ADD_FAILURE() << name << " shows no text";
    return {};
}

bool QtWindowDriver::TextFits(std::string_view name)
{
    QWidget* control = Control(name);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // The button's face, inside its frame and the margin the style
        // keeps from it.
        const int room = button->contentsRect().width() - 4;
        // The caption is measured without its access-key mark. Of the face, 2 pixels are left free
        // on either side: with 80 pixels of contents the text may take 76.
        return QFontMetrics(button->font()).horizontalAdvance(VisibleText(button->text())) <= room;
    }
    auto* label = qobject_cast<QLabel*>(control);
    EXPECT_NE(label, nullptr) << name;
    // The whole text is measured as one line, so a label that wraps its text would be judged too
    // narrow.
    return label &&
        QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->contentsRect().width();
}

// Holds for labels; other controls count as readable. A font sized in pixels reports -1 points and
// so fails.
bool QtWindowDriver::TextReadable(std::string_view name)
{
    auto* label = qobject_cast<QLabel*>(Control(name));
    return label == nullptr || label->font().pointSizeF() >= kReadableCaptionPoints;
}

std::string QtWindowDriver::AccessibleName(std::string_view name)
{
    QWidget* control = Control(name);
    // Asks Qt's accessibility interface, the source a screen reader gets the name from, rather
    // than the property set on the control.
    QAccessibleInterface* accessible = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    EXPECT_NE(accessible, nullptr) << name;
    return accessible ? accessible->text(QAccessible::Name).toStdString() : std::string();
}

std::vector<std::string> QtWindowDriver::TabOrder()
{
    // The focus chain, as Tab follows it: controls that take the focus by
    // Tab, shown and enabled.
    std::vector<std::string> order;
    QWidget* window = Window();
    // The chain is a ring, so the walk ends on coming back to the window; the limit of 1000 names
    // bounds the list. Visibility is judged relative to the window, so this works before it is
    // shown. Unnamed widgets, such as the inner parts of Qt's own controls, are left out, as are
    // those that hand their focus to another.
    for (QWidget* w = window->nextInFocusChain(); w != window && order.size() < 1000;
         w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled() &&
            !w->objectName().isEmpty() && w->focusProxy() == nullptr)
            order.push_back(w->objectName().toStdString());
    return order;
}

std::vector<std::string> QtWindowDriver::Entries(std::string_view list)
{
    std::vector<std::string> entries;
    QWidget* control = Control(list);
    if (auto* box = qobject_cast<QComboBox*>(control)) {
        for (int i = 0; i < box->count(); ++i)
            entries.push_back(box->itemText(i).toStdString());
    } else if (auto* l = qobject_cast<QListWidget*>(control)) {
        for (int i = 0; i < l->count(); ++i)
            entries.push_back(l->item(i)->text().toStdString());
    } else {
        ADD_FAILURE() << list << " is no list";
    }
    return entries;
}

// -1 stands both for a box with no entry chosen and for a control that is no drop-down box; the
// latter also fails the test.
int QtWindowDriver::Selection(std::string_view list)
{
    auto* box = qobject_cast<QComboBox*>(Control(list));
    EXPECT_NE(box, nullptr) << list;
    return box ? box->currentIndex() : -1;
}

std::vector<std::string> QtWindowDriver::SelectedEntries(std::string_view list)
{
    std::vector<std::string> selected;
    auto* l = qobject_cast<QListWidget*>(Control(list));
    EXPECT_NE(l, nullptr) << list;
    // The pointer is tested in the loop condition because the failed expectation above does not
    // return. Entries come in list order, not in the order they were selected.
    for (int i = 0; l && i < l->count(); ++i)
        if (l->item(i)->isSelected())
            selected.push_back(l->item(i)->text().toStdString());
    return selected;
}

bool QtWindowDriver::Enabled(std::string_view name)
{
    QWidget* control = Control(name);
    return control && control->isEnabled();
}

bool QtWindowDriver::Shown(std::string_view name)
{
    QWidget* control = Control(name);
    // isHidden rather than isVisible: a control counts as shown even while the window itself is
    // not on the screen yet.
    return control && !control->isHidden();
}

// Tells whether the user could change the text in the control itself; a disabled box still counts
// as editable. Kinds other than line edits and drop-down boxes give false.
bool QtWindowDriver::Editable(std::string_view name)
{
    QWidget* control = Control(name);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return !edit->isReadOnly();
    if (auto* box = qobject_cast<QComboBox*>(control))
        return box->isEditable();
    return false;
}

bool QtWindowDriver::Framed(std::string_view name)
{
    auto* edit = qobject_cast<QLineEdit*>(Control(name));
    EXPECT_NE(edit, nullptr) << name;
    return edit && edit->hasFrame();
}

// Looks at the focus policy alone, so a hidden or disabled control can be in the order here and
// still be absent from TabOrder.
bool QtWindowDriver::InTabOrder(std::string_view name)
{
    QWidget* control = Control(name);
    return control && (control->focusPolicy() & Qt::TabFocus) != 0;
}

std::uint32_t QtWindowDriver::Background(std::string_view name)
{
    QWidget* control = Control(name);
    if (control == nullptr)
        return 0;
    // Right of a short text, half way down.
    const QImage drawn = control->grab().toImage();
    // Four pixels in from the right edge stays clear of a thin frame. The mask drops the alpha
    // byte: 0xFF102030 gives 0x102030.
    return QColor(drawn.pixel(drawn.width() - 4, drawn.height() / 2)).rgb() & 0xFFFFFFu;
}

// Compares the pictures' pixels, not their names or origin. Two labels without a picture do not
// count as the same.
bool QtWindowDriver::SamePicture(std::string_view a, std::string_view b)
{
    auto* first = qobject_cast<QLabel*>(Control(a));
    auto* second = qobject_cast<QLabel*>(Control(b));
    if (first == nullptr || second == nullptr || first->pixmap().isNull())
        return false;
    return first->pixmap().toImage() == second->pixmap().toImage();
}

// Checks the words when the language is the pseudo-language, then writes the window's picture and
// the caller's report to `folder` in any language, so the files are there to look at even when the
// check failed.
void KeepWindowInLanguage(QWidget& window, const std::string& tool, const std::string& language,
                          const std::string& folder, const std::string& report)
{
    if (language == kPseudoLanguage) {
        for (const auto& [name, text] : ShownWords(window)) {
            // Looked-up texts begin with a bracket in this language; a caption whose access-key
            // mark comes first begins with "&[".
            EXPECT_TRUE(text.startsWith(QLatin1Char('[')) || text.startsWith(QStringLiteral("&[")))
                << name.toStdString() << ": " << text.toStdString();
        }
    }
    std::filesystem::create_directories(folder);
    const std::string scale = window.devicePixelRatio() > 1 ? "@2x" : "";
    const std::filesystem::path shot =
        std::filesystem::path(folder) / (tool + "-" + language + scale + ".png");
    EXPECT_TRUE(window.grab().save(QString::fromStdString(shot.string())));
    std::ofstream(std::filesystem::path(folder) / ("fit-" + tool + "-" + language + scale + ".txt"))
        << report;
}

// Pairs of object name and text, with the access-key marks still in the button captions. Labels
// without a letter, such as bare numbers or empty ones, are skipped; visible buttons are taken
// whatever they say.
std::vector<std::pair<QString, QString>> ShownWords(const QWidget& window)
{
    std::vector<std::pair<QString, QString>> words;
    const auto isWord = [](const QString& text) {
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    };
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisibleTo(&window) && isWord(label->text()))
            words.emplace_back(label->objectName(), label->text());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&window))
            words.emplace_back(button->objectName(), button->text());
    return words;
}

namespace {

// A control of the window, and where its text is drawn (none for a box, a
// list or a picture).
struct Neighbour {
    // Not owned: valid as long as the window keeps the control.
    const QWidget* control;
    // In window coordinates; emptied for a plain caption, whose label may be much wider than its
    // words.
    QRect place;
    QRect text;
    bool frame;  // a framed group: the others lie within it or outside it
};

// The space one line of text takes across `inside`, over its full height. With `inside` starting
// at 10 and 100 wide, a text of 40 starts at 10, at 70 when right-aligned and at 40 when centred.
// A centred text of 120 starts at 0 and spills over both sides, which is how an overflow becomes
// visible to the checks below.
QRect TextRect(const QRect& inside, const QFontMetrics& metrics, const QString& text, Qt::Alignment align)
{
    const int width = metrics.horizontalAdvance(text);
    int left = inside.left();
    // QRect's right() is the last pixel inside, hence the 1 added to get the edge.
    if (align & Qt::AlignRight)
        left = inside.right() + 1 - width;
    else if (align & Qt::AlignHCenter)
        left = inside.left() + (inside.width() - width) / 2;
    return QRect(left, inside.top(), width, inside.height());
}

// Its name and where it lies (a frame) or its text does.
std::string Describe(const Neighbour& n)
{
    // Ends are printed one past the last pixel, so the difference of the two numbers is the width
    // or height.
    const QRect& r = n.text.isNull() || n.frame ? n.place : n.text;
    return n.control->objectName().toStdString() + " (" + std::to_string(r.left()) + ".." +
        std::to_string(r.right() + 1) + ", " + std::to_string(r.top()) + ".." +
        std::to_string(r.bottom() + 1) + ")";
}

}  // namespace

// Returns one line for each collision found, or "" when there is none. First the rectangles of the
// visible named controls are gathered, then each is held against the window's sides and against
// the others.
std::string TextsRunningIntoNeighbours(const QWidget& window)
{
    std::vector<Neighbour> neighbours;
    // Direct children alone: their geometry is already in window coordinates, and the inner
    // widgets of lists and boxes stay out of it.
    for (const QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->objectName().isEmpty() || !control->isVisibleTo(&window))
            continue;
        Neighbour n{control, control->geometry(), QRect(), false};
        const QPoint at = control->geometry().topLeft();
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            // A label with a box-shaped frame is a group drawn around other controls, so
            // overlapping its area is normal and it gets rules of its own below.
            n.frame = label->frameShape() == QFrame::Box;
            if (!label->text().isEmpty())
                n.text = TextRect(label->contentsRect().translated(at), QFontMetrics(label->font()),
                                  label->text(), label->alignment())
                             .intersected(n.frame ? n.place : QRect(0, 0, 1 << 20, 1 << 20));
            if (n.frame)  // its caption is at its top, a line high
                n.text.setHeight(QFontMetrics(label->font()).height());
            if (!n.text.isNull() && !n.frame)
                n.place = QRect();  // a caption is where its text is
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            // Within its face, inside its frame and the style's margin.
            n.text = TextRect(button->contentsRect().adjusted(2, 0, -2, 0).translated(at),
                              QFontMetrics(button->font()), VisibleText(button->text()), Qt::AlignHCenter);
        }
        neighbours.push_back(n);
    }
    std::string found;
    const QRect client = window.rect();
    for (const Neighbour& a : neighbours) {
        // A control is judged by its text where it has one; boxes, lists and pictures by their
        // whole area.
        const QRect aRect = a.text.isNull() ? a.place : a.text;
        // (A window no taller than the screen may show its last rows cut.)
        if (aRect.left() < client.left() || aRect.right() > client.right())
            found += Describe(a) + " runs out of the window\n";
        // Both orders of a pair are visited, because a's text running into b's area is a different
        // finding from b's text running into a's.
        for (const Neighbour& b : neighbours) {
            if (&a == &b)
                continue;
            if (b.frame) {
                // Within the frame's lines or outside them.
                const QRect inside = b.place.adjusted(1, 1, -1, -1);
                // The inner area leaves out the one-pixel line: a frame covering 10 to 109 has 11
                // to 108 inside. A control that overlaps the frame must lie wholly in there.
                // Frames are not held against each other's lines, so groups may nest.
                if (!a.frame && aRect.intersects(b.place) && !inside.contains(aRect))
                    found += Describe(a) + " crosses the frame of " + Describe(b) + "\n";
                if (!a.text.isNull() && a.text.intersects(b.text))
                    found += Describe(a) + " runs into the caption of " + Describe(b) + "\n";
                continue;
            }
            // A text into another's text or control; a button's text lies
            // on its own face.
            if (!a.text.isNull() && &a < &b && a.text.intersects(b.text))
                found += Describe(a) + " runs into the text of " + Describe(b) + "\n";
            // Plain captions have an empty place and are met by the text check above instead. Two
            // controls without text are not compared with each other.
            if (!a.text.isNull() && !b.place.isNull() && a.text.intersects(b.place))
                found += Describe(a) + " runs into " + Describe(b) + "\n";
        }
    }
    return found;
}

}  // namespace sh3::testing
