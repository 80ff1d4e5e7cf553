#include "tubeload/qt/tubeload_qt_form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "shared/qt/choice_box_accessible.h"
#include "shared/qt/focus_frame.h"
#include "shared/qt/installed_font.h"
#include "shared/qt/qt_colour.h"
#include "shared/qt/raw_picture.h"
#include "shared/qt/saved_sign_timer.h"
#include "shared/qt/text_edge.h"
#include "shared/qt/twips_geometry.h"
#include "shared/qt/window_conventions.h"
#include "tubeload/core/tubeload_layout.h"
#include "tubeload/core/tubeload_window_look.h"
#include "tubeload/qt/tubeload_grid_widgets.h"
#include "tubeload/qt/tubeload_list_box.h"

// The pictures are compiled into this static library; make sure the
// linker keeps them.
static void LoadPictureResources()
{
    Q_INIT_RESOURCE(tubeload);
}

namespace sh3::tubeload {

using sh3::FromQt;
using sh3::ToQt;

namespace {

// Tahoma, or where it is missing the first of the other families the
// window is laid out for that this system has.
QFont Tahoma(double points)
{
    return InstalledFont(layout::kFontFamilies, points);
}

// The colours of the desktop, set on a control as its own, so that it
// keeps them where the window has others: the buttons look as a button
// anywhere else on the desktop does.
QPalette DesktopPalette(const QWidget* control)
{
    QPalette desktop = QApplication::palette(control);
    desktop.setResolveMask(~QPalette::ResolveMask(0));
    return desktop;
}

// The submarine pictures and the program's icon, in pixels.
constexpr QSize kSubmarinePictureSize(256, 32);
constexpr QSize kIconSize(64, 64);

QString EditableBoxStyle()
{
    return QStringLiteral(
               "QLineEdit { color: %1; background-color: %2; border: 1px solid %3; padding: 0px; }")
        .arg(StyleSheetColour(layout::kListTextColour), StyleSheetColour(layout::kListColour),
             StyleSheetColour(layout::kEditableBoxFrameColour));
}

}  // namespace

Form1::Form1(sh3::Toolkit& toolkit, QWidget* parent) : QWidget(parent), editor_(toolkit)
{
    LoadPictureResources();
    AnnounceChoiceBoxesByName();
    setObjectName(QStringLiteral("Form1"));
    ShowTitle();
    setWindowIcon(QIcon(
        QPixmap::fromImage(RawPicture(QStringLiteral(":/tubeload/tubeload-64.bgra"), kIconSize, true))));
    QPalette look = palette();
    look.setColor(QPalette::Window, ToQColor(layout::kWindowColour));
    look.setColor(QPalette::WindowText, ToQColor(layout::kTextColour));
    setPalette(look);
    setAutoFillBackground(true);
    // The font of the buttons and of most lists, which they take from the
    // window: a font set on a drop-down box itself makes it build its open
    // list at once, and most lists are never opened.
    setFont(Tahoma(layout::kSmallFontPoints));
    BuildFixedControls();
    grid_ = std::make_unique<GridWidgets>(
        this, Tahoma(layout::kGridCaptionFontPoints), Tahoma(layout::kSmallFontPoints),
        [this](int Index, int position) { cboTube_Click(Index, position); });
    setFixedSize(TwipsToPixels(layout::kClientWidth), TwipsToPixels(layout::kDesignedHeight));
    savedSign_ = new sh3::SavedSignTimer(this, [this] {
        editor_.SavedSignTimeUp();
        ShowTitle();
    });
    new FocusFrame(this);
}

Form1::~Form1() = default;

void Form1::ShowTitle()
{
    setWindowTitle(ToQt(editor_.Title(sh3::UnsavedMark::QtPlaceholder)));
    setWindowModified(editor_.LoadoutChanged());
}

void Form1::BuildFixedControls()
{
    const QFont listFont = Tahoma(layout::kCaptionFontPoints);
    const QFont smallFont = Tahoma(layout::kSmallFontPoints);

    auto label = [this, &listFont](const ControlLayout& place, Qt::Alignment align) {
        auto* lbl = new QLabel(CaptionToQt(place.caption), this);
        lbl->setObjectName(ToQt(place.name));
        lbl->setFont(listFont);
        lbl->setAlignment(align | Qt::AlignVCenter);
        PlaceInTwips(lbl, place.bounds);
        return lbl;
    };
    auto button = [this](const ControlLayout& place) {
        auto* btn = new QPushButton(CaptionToQt(place.caption), this);
        btn->setObjectName(ToQt(place.name));
        btn->setAutoDefault(false);
        btn->setPalette(DesktopPalette(btn));
        PlaceInTwips(btn, place.bounds);
        return btn;
    };
    auto list = [this](const ControlLayout& place, const QFont& font) {
        auto* cbo = new ListBox(this);
        cbo->setObjectName(ToQt(place.name));
        if (cbo->font() != font)
            cbo->setFont(font);
        PlaceInTwips(cbo, place.bounds);
        return cbo;
    };
    auto countCaption = [&label](int block) { label(layout::kCountCaptions[block], Qt::AlignRight); };
    auto countLabel = [&label](int block) { return label(layout::kCounts[block], Qt::AlignLeft); };
    auto countBox = [this, &listFont](int block) {
        const ControlLayout& place = layout::kCounts[block];
        auto* box = new QLineEdit(this);
        box->setObjectName(ToQt(place.name));
        box->setFont(listFont);
        box->setReadOnly(true);
        // A count that cannot be edited is read out with its caption, not
        // visited by Tab.
        box->setFocusPolicy(Qt::NoFocus);
        // It looks like a label: no frame, the window's colours (hidden
        // mode gives it the look of an edit box, EditableBoxStyle).
        box->setFrame(false);
        box->setPalette(BoxPalette(box->palette(), layout::kWindowColour, layout::kTextColour));
        // Its text at the top, less the edit box's own margin of a pixel,
        // where the caption's (a box no higher) has it: the count stands on
        // the caption's line. Hidden mode centres it in its edit box again.
        box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        box->setTextMargins(0, -1, 0, 0);
        PlaceInTwips(box, place.bounds);
        countBoxes_[block] = box;
        // The core keeps a count it takes and marks the loadout unsaved;
        // the box shows its count again otherwise.
        connect(box, &QLineEdit::textEdited, this,
                [this, block](const QString& text) { Run([&] { editor_.TypeCount(block, FromQt(text)); }); });
    };

    imbSub_ = new QLabel(this);
    imbSub_->setObjectName(ToQt(layout::kSubmarinePicture.name));
    PlaceInTwips(imbSub_, layout::kSubmarinePicture.bounds);
    for (int i = 0; i < 4; ++i) {
        auto* store = new QLabel(this);
        store->setObjectName(ToQt(layout::kPictureStore[i].name));
        subPictures_[i] =
            RawPicture(QStringLiteral(":/tubeload/sub%1.bgra").arg(i), kSubmarinePictureSize, true);
        store->setPixmap(QPixmap::fromImage(subPictures_[i]));
        PlaceInTwips(store, layout::kPictureStore[i].bounds);
        store->hide();
        imgSubs_[i] = store;
    }

    cmdSave_ = button(layout::kSaveButton);
    auto* command1 = button(layout::kSaveAllYearsButton);
    label(layout::kHiddenTubeCaption, Qt::AlignRight)->hide();
    cboSubList_ = list(layout::kSubmarineList, listFont);
    cboYear_ = list(layout::kYearList, listFont);
    cboTube0_ = list(layout::kChangeAllTorpedoList, smallFont);
    auto* cmdChangeAll = button(layout::kChangeAllButton);
    countCaption(kForeTubes);
    lblForeTubes_ = countLabel(kForeTubes);
    countCaption(kAftTubes);
    lblAftTubes_ = countLabel(kAftTubes);
    auto* cmdResetAll = button(layout::kDefaultAllButton);
    for (const int block : layout::kCountBoxTabOrder) {
        countCaption(block);
        countBox(block);
    }

    // Screen readers announce each count by its caption, the lists and
    // buttons by their names.
    for (std::size_t block = 0; block < layout::kCounts.size(); ++block)
        NameAfterCaption(findChild<QLabel*>(ToQt(layout::kCountCaptions[block].name)),
                         findChild<QWidget*>(ToQt(layout::kCounts[block].name)));
    for (const layout::AccessibleName& named : layout::kAccessibleNames)
        if (auto* control = findChild<QWidget*>(ToQt(named.control)))
            control->setAccessibleName(CaptionToQt(named.name));
    // The window opens on the submarine list; Enter saves.
    cboSubList_->setFocus();
    MakeDefaultButton(this, cmdSave_);

    // Qt also reports selections made by code; only the user's choices
    // (activated) run the click procedures, the editor runs the rest.
    connect(cboSubList_, &QComboBox::activated, this, &Form1::cboSubList_Click);
    connect(cboYear_, &QComboBox::activated, this, &Form1::cboYear_Click);
    connect(cboTube0_, &QComboBox::activated, this, [this](int position) { cboTube_Click(0, position); });
    connect(cmdSave_, &QPushButton::clicked, this, &Form1::cmdSave_Click);
    connect(command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(cmdResetAll, &QPushButton::clicked, this, &Form1::cmdResetAll_Click);
    connect(cmdChangeAll, &QPushButton::clicked, this, &Form1::cmdChangeAll_Click);
}

void Form1::cboSubList_Click(int position)
{
    Run([&] { editor_.ChooseSubmarine(position); });
}

void Form1::cboYear_Click(int position)
{
    Run([&] { editor_.ChooseYear(position); });
}

void Form1::cboTube_Click(int Index, int position)
{
    Run([&] { editor_.ChooseTubeTorpedo(Index, position); });
}

void Form1::cmdSave_Click()
{
    Run([&] { editor_.SaveShownYear(); });
}

void Form1::Command1_Click()
{
    Run([&] { editor_.SaveToAllYears(); });
}

void Form1::cmdResetAll_Click()
{
    Run([&] { editor_.ShowDefaults(); });
}

void Form1::cmdChangeAll_Click()
{
    Run([&] { editor_.ChangeAll(); });
}

bool Form1::Form_Load()
{
    if (!editor_.Load())
        return false;
    SyncFromEditor();
    return true;
}

void Form1::closeEvent(QCloseEvent* event)
{
    const bool mayClose = editor_.QueryClose();
    SyncFromEditor();
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

template <typename Action> void Form1::Run(Action action)
{
    action();
    SyncFromEditor();
}

void Form1::ApplyHiddenModeLook()
{
    for (int b : kReserveBlocks) {
        countBoxes_[b]->setReadOnly(false);
        countBoxes_[b]->setMaxLength(kReserveCountDigits);
        countBoxes_[b]->setFocusPolicy(Qt::StrongFocus);
        countBoxes_[b]->setFrame(true);
        countBoxes_[b]->setStyleSheet(EditableBoxStyle());
        countBoxes_[b]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        countBoxes_[b]->setTextMargins(0, 0, 0, 0);
    }
}

void Form1::SyncFromEditor()
{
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
        cboSubList_->setCurrentIndex(editor_.SelectedSubmarine());
    }
    // Drawn at the screen's scale: smooth, not in blocks, where a window
    // pixel is more than one of the screen's.
    const double ratio = imbSub_->devicePixelRatioF();
    if (editor_.ShownPicture() != shownPicture_ || ratio != shownPictureRatio_) {
        shownPicture_ = editor_.ShownPicture();
        shownPictureRatio_ = ratio;
        imbSub_->setPixmap(PictureForScale(subPictures_[shownPicture_], ratio));
    }

    const auto& counts = editor_.CountTexts();
    lblForeTubes_->setText(ToQt(counts[kForeTubes]));
    lblAftTubes_->setText(ToQt(counts[kAftTubes]));
    for (std::size_t b = 0; b < counts.size(); ++b) {
        if (countBoxes_[b] == nullptr)
            continue;
        const QString text = ToQt(counts[b]);
        if (countBoxes_[b]->text() != text)
            countBoxes_[b]->setText(text);
    }

    {
        QSignalBlocker block(cboYear_);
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

    // No taller than the screen: rows below it could never be reached.
    const QScreen* shownOn = screen();
    const int shownHeight =
        editor_.ShownHeight(shownOn ? PixelsToTwips(shownOn->availableGeometry().height()) : 0);
    if (editor_.GridRevision() != shownGridRevision_ || shownHeight != shownGridHeight_) {
        shownGridRevision_ = editor_.GridRevision();
        shownGridHeight_ = shownHeight;
        grid_->LayOut(editor_.Grid(), shownHeight);
    }
    grid_->ShowSelections(editor_.Grid());

    cmdSave_->setEnabled(editor_.LoadoutChanged());
    savedSign_->Follow(editor_.Saves());
    ShowTitle();
    setFixedSize(TwipsToPixels(layout::kClientWidth), TwipsToPixels(shownHeight));
}

}  // namespace sh3::tubeload
