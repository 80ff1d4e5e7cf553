/*
 * Shows the loadout editor in a Qt window and hands the user's input to it. The constructor builds
 * the fixed controls and the grid; Form_Load then has the editor load its data and fills the
 * widgets. After that a list choice or button click runs an editor method through Run, and
 * SyncFromEditor copies the editor's state back, so the widgets only mirror it. Typed counts go
 * straight to the editor. Revision numbers tell the sync when the years or the grid have to be
 * rebuilt.
 */
#include "form1.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include "grid_widgets.h"
#include "text_edge.h"
#include "twips_geometry.h"

// The pictures are compiled into this static library; make sure the
// linker keeps them.
static void LoadPictureResources()
{
    // The macro declares the resource's init function where it expands, so it has to stay outside
    // any namespace; inside sh3::tubeload it would name a function that does not exist.
    Q_INIT_RESOURCE(tubeload);
}

namespace sh3::tubeload {

using sh3::FromQt;
using sh3::ToQt;

namespace {

const QColor kWindowColour(141, 154, 156);
constexpr int kClientWidth = 6585;

QFont Tahoma(double points)
{
    // Where Tahoma is missing, prefer a narrow sans serif: the captions are
    // sized for Tahoma's width.
    static const bool substituted = [] {
        // Substitutions hold for the whole application and each call appends to them, so the
        // static's initialiser adds them once, however many fonts are made.
        QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                                   {QStringLiteral("Liberation Sans Narrow"),
                                    QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("DejaVu Sans Condensed")});
        return true;
    }();
    (void)substituted;
    QFont font(QStringLiteral("Tahoma"));
    // The floating-point setter keeps sizes such as 8.25 and 6.75, which the integer one cannot
    // hold.
    font.setPointSizeF(points);
    return font;
}

// White text on black, choose-only.
const char* const kListStyle = "QComboBox { color: white; background-color: black; }"
                               "QComboBox QAbstractItemView { color: white; background-color: black;"
                               " selection-background-color: rgb(60, 80, 110); }";

// The reserve counts look like labels in normal mode and like edit boxes
// in hidden mode.
const char* const kLabelLikeBoxStyle =
    "QLineEdit { color: white; background-color: rgb(141, 154, 156); border: none; padding: 0px; }";
const char* const kEditableBoxStyle =
    "QLineEdit { color: white; background-color: black; border: 1px solid rgb(210, 210, 210); padding: 0px; }";

}  // namespace

Form1::Form1(sh3::Toolkit& toolkit, QWidget* parent) : QWidget(parent), editor_(toolkit)
{
    // Has to run before the first ":/tubeload" path is opened, here for the icon and in
    // BuildFixedControls for the pictures.
    LoadPictureResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tubeload"));
    setWindowIcon(QIcon(QStringLiteral(":/tubeload/tubeload-64.png")));
    QPalette look = palette();
    look.setColor(QPalette::Window, kWindowColour);
    look.setColor(QPalette::WindowText, Qt::white);
    setPalette(look);
    setAutoFillBackground(true);
    setStyleSheet(QString::fromLatin1(kListStyle));
    BuildFixedControls();
    // Grid captions a little smaller than the fixed captions, so that the
    // longest ("Fore Extern 10:") fits beside its list.
    grid_ = std::make_unique<GridWidgets>(this, Tahoma(7.5), Tahoma(6.75), [this](int row, int position) {
        Run([&] { editor_.ChooseTorpedo(row, position); });
    });
    // Height without a grid; SyncFromEditor replaces it with the height the editor gives.
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(LoadoutEditor::kDesignedHeight));
}

// Defined here because deleting the GridWidgets held by grid_ needs its complete type, which
// grid_widgets.h supplies.
Form1::~Form1() = default;

// Creates the controls as children of the form, which deletes them with itself. The helper lambdas
// take places in twips and hold the two fonts by reference, so they must not outlive this method.
void Form1::BuildFixedControls()
{
    const QFont listFont = Tahoma(8.25);
    const QFont smallFont = Tahoma(6.75);

    auto label = [this, &listFont](const char* name, const char* text, int l, int t, int w, int h,
                                   Qt::Alignment align) {
        auto* lbl = new QLabel(QString::fromLatin1(text), this);
        lbl->setObjectName(QString::fromLatin1(name));
        lbl->setFont(listFont);
        lbl->setAlignment(align | Qt::AlignVCenter);
        PlaceInTwips(lbl, l, t, w, h);
        return lbl;
    };
    auto button = [this, &smallFont](const char* name, const char* text, int l, int t, int w, int h) {
        auto* btn = new QPushButton(QString::fromLatin1(text), this);
        btn->setObjectName(QString::fromLatin1(name));
        btn->setFont(smallFont);
        btn->setAutoDefault(false);
        PlaceInTwips(btn, l, t, w, h);
        return btn;
    };
    auto list = [this](const char* name, const QFont& font, int l, int t, int w, int h) {
        auto* cbo = new QComboBox(this);
        cbo->setObjectName(QString::fromLatin1(name));
        cbo->setEditable(false);
        cbo->setFont(font);
        PlaceInTwips(cbo, l, t, w, h);
        return cbo;
    };
    auto countBox = [this, &listFont](int block, const char* name, int l, int t) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setFont(listFont);
        box->setReadOnly(true);
        box->setFrame(false);
        box->setStyleSheet(QString::fromLatin1(kLabelLikeBoxStyle));
        PlaceInTwips(box, l, t, 615, 270);
        // Filed under its block number, so that the count text at the same index belongs to it.
        // The two tube blocks, 0 and 4, get no box: labels show their counts.
        countBoxes_[block] = box;
        // textEdited reports typing only, not setText, so the texts written by SyncFromEditor do
        // not come back as typed counts. Typing bypasses Run, so no sync follows a keystroke.
        connect(box, &QLineEdit::textEdited, this,
                [this, block](const QString& text) { editor_.TypeCount(block, FromQt(text)); });
    };

    imbSub_ = new QLabel(this);
    imbSub_->setObjectName(QStringLiteral("imbSub"));
    PlaceInTwips(imbSub_, 0, 0, 3840, 480);
    const int storeTops[4] = {5625, 6150, 6750, 7275};
    for (int i = 0; i < 4; ++i) {
        auto* store = new QLabel(this);
        store->setObjectName(QStringLiteral("imgSubs_%1").arg(i));
        store->setPixmap(QPixmap(QStringLiteral(":/tubeload/sub%1.png").arg(i)));
        PlaceInTwips(store, 75, storeTops[i], 3840, 480);
        // The hidden labels only keep the four pixmaps loaded; SyncFromEditor copies the one to
        // show into imbSub_.
        store->hide();
        imgSubs_[i] = store;
    }

    cmdSave_ = button("cmdSave", "Save", 4275, 75, 765, 315);
    auto* command1 = button("Command1", "Save to ALL years", 5175, 75, 1365, 315);
    label("lblTube_0", "Fore Tube 1:", 4275, 0, 1005, 195, Qt::AlignRight)->hide();
    cboSubList_ = list("cboSubList", listFont, 75, 600, 1215, 315);
    cboYear_ = list("cboYear", listFont, 1350, 600, 1215, 315);
    cboTube0_ = list("cboTube_0", smallFont, 3075, 600, 1965, 285);
    auto* cmdChangeAll = button("cmdChangeAll", "Change All", 5250, 600, 915, 315);
    label("Label1_0", "Fore Tubes:", 0, 975, 1005, 195, Qt::AlignRight);
    lblForeTubes_ = label("lblForeTubes", "0", 1050, 975, 405, 195, Qt::AlignLeft);
    label("Label1_1", "Aft Tubes:", 3150, 975, 1005, 195, Qt::AlignRight);
    lblAftTubes_ = label("lblAftTubes", "0", 4200, 975, 405, 195, Qt::AlignLeft);
    auto* cmdResetAll = button("cmdResetAll", "Default All", 5250, 975, 915, 315);
    label("Label1_2", "Fore Res:", 0, 1200, 1005, 195, Qt::AlignRight);
    countBox(kForeReserve, "txtForeReserve", 1050, 1200);
    label("Label1_5", "Aft Res:", 3150, 1200, 1005, 195, Qt::AlignRight);
    countBox(kAftReserve, "txtAftReserve", 4200, 1200);
    label("Label1_3", "Fore Extra:", 0, 1425, 1005, 195, Qt::AlignRight);
    countBox(kForeExtra, "txtForeExtra", 1050, 1425);
    label("Label1_7", "Aft Extern:", 3150, 1425, 1005, 195, Qt::AlignRight);
    countBox(kAftExternal, "txtAftExternal", 4200, 1425);
    label("Label1_4", "Fore Extern:", 0, 1650, 1005, 195, Qt::AlignRight);
    countBox(kForeExternal, "txtForeExternal", 1050, 1650);

    // Qt also reports selections made by code; only the user's choices
    // (activated) run the click procedures, the editor runs the rest.
    connect(cboSubList_, &QComboBox::activated, this,
            [this](int i) { Run([&] { editor_.ChooseSubmarine(i); }); });
    connect(cboYear_, &QComboBox::activated, this, [this](int i) { Run([&] { editor_.ChooseYear(i); }); });
    // Row 0 stands for this list, the torpedo that "Change All" uses; the grid's lists report
    // their own row through the callback given to GridWidgets.
    connect(cboTube0_, &QComboBox::activated, this,
            [this](int i) { Run([&] { editor_.ChooseTorpedo(0, i); }); });
    connect(cmdSave_, &QPushButton::clicked, this, [this] { Run([&] { editor_.cmdSave_Click(); }); });
    connect(command1, &QPushButton::clicked, this, [this] { Run([&] { editor_.Command1_Click(); }); });
    connect(cmdResetAll, &QPushButton::clicked, this, [this] { Run([&] { editor_.cmdResetAll_Click(); }); });
    connect(cmdChangeAll, &QPushButton::clicked, this,
            [this] { Run([&] { editor_.cmdChangeAll_Click(); }); });
}

// Call it after construction and before the window is used: the first sync fills the lists. When
// the editor cannot load, no sync runs, the lists stay empty and the caller gets false.
bool Form1::Form_Load()
{
    if (!editor_.Form_Load())
        return false;
    SyncFromEditor();
    return true;
}

// The action runs first, because the sync reads whatever the editor has become. Going through here
// for each choice and click means that no handler has to know which widgets its action affects.
template <typename Action> void Form1::Run(Action action)
{
    action();
    SyncFromEditor();
}

// Turns the five reserve counts from label lookalikes into edit boxes. Nothing here turns them
// back, so the change lasts as long as the form.
void Form1::ApplyHiddenModeLook()
{
    const int order[5] = {kForeReserve, kForeExtra, kForeExternal, kAftReserve, kAftExternal};
    for (int b : order)
        countBoxes_[b]->setReadOnly(false);
    for (int b : order)
        countBoxes_[b]->setFrame(true);
    for (int b : order)
        countBoxes_[b]->setStyleSheet(QString::fromLatin1(kEditableBoxStyle));
}

// Copies state one way, from the editor to the widgets, and can be called at any time after
// loading. Signals of the lists are blocked while they are filled or set, so that an update by
// code is not taken for a choice.
void Form1::SyncFromEditor()
{
    // Torpedo and submarine names are read on the first sync only; a later change to them in the
    // editor would not show. This must come before the selections below, which need the entries to
    // exist.
    if (!listsFilled_) {
        QStringList names;
        for (const TorpedoEntry& t : editor_.Torpedoes())
            names << ToQt(t.name);
        QSignalBlocker blockTubes(cboTube0_);
        cboTube0_->addItems(names);
        grid_->SetTorpedoNames(names);
        QSignalBlocker blockSubs(cboSubList_);
        for (const SubmarineEntry& s : editor_.Submarines())
            cboSubList_->addItem(ToQt(s.name), s.typeCode);
        listsFilled_ = true;
    }
    if (editor_.HiddenMode() && !hiddenLookApplied_) {
        ApplyHiddenModeLook();
        hiddenLookApplied_ = true;
    }

    {
        QSignalBlocker block(cboSubList_);
        // Set after filling, since Qt selects the first entry by itself when one is added to an
        // empty list. An index of -1 shows no selection.
        cboSubList_->setCurrentIndex(editor_.SelectedSubmarine());
    }
    if (editor_.ShownPicture() != shownPicture_) {
        shownPicture_ = editor_.ShownPicture();
        // The number indexes the four stored pictures, so the editor has to give 0 to 3.
        imbSub_->setPixmap(imgSubs_[shownPicture_]->pixmap());
    }

    const auto& counts = editor_.CountTexts();
    lblForeTubes_->setText(ToQt(counts[kForeTubes]));
    lblAftTubes_->setText(ToQt(counts[kAftTubes]));
    for (std::size_t b = 0; b < counts.size(); ++b) {
        if (countBoxes_[b] == nullptr)
            continue;
        const QString text = ToQt(counts[b]);
        // setText moves the cursor to the end and drops the undo history, so a box that already
        // shows the right text is left alone.
        if (countBoxes_[b]->text() != text)
            countBoxes_[b]->setText(text);
    }

    {
        QSignalBlocker block(cboYear_);
        // Rebuilding only on a new revision avoids refilling the list after every action. Clearing
        // loses the selection, which is why the index is set afterwards in either case.
        if (editor_.YearsRevision() != shownYearsRevision_) {
            shownYearsRevision_ = editor_.YearsRevision();
            cboYear_->clear();
            for (const std::string& year : editor_.Years())
                cboYear_->addItem(ToQt(year));
        }
        cboYear_->setCurrentIndex(editor_.SelectedYear());
    }
    {
        QSignalBlocker block(cboTube0_);
        cboTube0_->setCurrentIndex(editor_.TorpedoSelection());
    }

    // Laying out is needed only when the rows themselves change. The selections are shown after
    // each action, and after the layout, so that they go to the current rows.
    if (editor_.GridRevision() != shownGridRevision_) {
        shownGridRevision_ = editor_.GridRevision();
        grid_->LayOut(editor_.Grid());
    }
    grid_->ShowSelections(editor_.Grid());

    cmdSave_->setEnabled(editor_.LoadoutChanged());
    // The height follows the grid, so it is set again here; a fixed size also keeps the user from
    // resizing the window.
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(editor_.WindowHeight()));
}

}  // namespace sh3::tubeload
