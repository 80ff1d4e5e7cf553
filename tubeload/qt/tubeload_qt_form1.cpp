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
#include <vector>

#include "shared/qt/focus_frame.h"
#include "shared/qt/qt_controls.h"
#include "shared/qt/qt_painting.h"
#include "shared/qt/qt_window_table.h"
#include "shared/qt/saved_sign_timer.h"
#include "shared/qt/text_edge.h"
#include "tubeload/core/tubeload_layout.h"
#include "tubeload/core/tubeload_window_look.h"
#include "tubeload/core/tubeload_window_table.h"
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
        this, table_.Layout(), Tahoma(layout::kGridCaptionFontPoints), Tahoma(layout::kSmallFontPoints),
        [this](int Index, int position) { cboTube_Click(Index, position); });
    setFixedSize(TwipsToPixels(ClientWidth()), TwipsToPixels(layout::kDesignedHeight));
    savedSign_ = new sh3::SavedSignTimer(this, [this] {
        editor_.SavedSignTimeUp();
        ShowTitle();
    });
    new FocusFrame(this);
}

Form1::~Form1() = default;

int Form1::ClientWidth() const
{
    return table_.Layout().Width(layout::kClientWidth);
}

void Form1::ShowTitle()
{
    setWindowTitle(MessageToQt(editor_.Title(sh3::UnsavedMark::QtPlaceholder)));
    setWindowModified(editor_.LoadoutChanged());
}

namespace {

// The window's look of each kind of control: captions and counts in the
// caption font, the buttons in the desktop's colours, the lists drawn with
// shared faces, the counts like captions until hidden mode.
class Form1Maker : public QtControlMaker {
public:
    explicit Form1Maker(std::array<QImage, 4>& pictures) : pictures_(pictures) { }

    QWidget* Make(const ControlRow& row, QWidget* window) override
    {
        const QFont listFont = Tahoma(layout::kCaptionFontPoints);
        switch (row.kind) {
        case ControlKind::Button: {
            auto* button = new QPushButton(window);
            button->setAutoDefault(false);
            button->setPalette(DesktopPalette(button));
            return button;
        }
        case ControlKind::ChoiceBox: {
            auto* list = new ListBox(window);
            // The torpedo list in the window's font; a font set on the box
            // itself makes it build its open list at once.
            const QFont font =
                row.name == layout::kChangeAllTorpedoList.name ? Tahoma(layout::kSmallFontPoints) : listFont;
            if (list->font() != font)
                list->setFont(font);
            return list;
        }
        case ControlKind::TextBox: {
            auto* box = new QLineEdit(window);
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
            return box;
        }
        case ControlKind::Picture: {
            auto* picture = new QLabel(window);
            for (std::size_t i = 0; i < layout::kPictureStore.size(); ++i)
                if (row.name == layout::kPictureStore[i].name) {
                    pictures_[i] = RawPicture(QStringLiteral(":/tubeload/sub%1.bgra").arg(i),
                                              kSubmarinePictureSize, true);
                    picture->setPixmap(QPixmap::fromImage(pictures_[i]));
                }
            return picture;
        }
        default: {
            auto* label = new QLabel(window);
            label->setFont(listFont);
            label->setAlignment((row.align == TextAlign::Right ? Qt::AlignRight : Qt::AlignLeft) |
                                Qt::AlignVCenter);
            return label;
        }
        }
    }

private:
    std::array<QImage, 4>& pictures_;
};

}  // namespace

void Form1::BuildFixedControls()
{
    // The layout makes room for the longest captions any grid shows, once:
    // the window keeps its width whichever submarine is chosen.
    std::vector<MeasuredText> gridCaptions;
    const QFont gridFont = Tahoma(layout::kGridCaptionFontPoints);
    for (const GridCaptionPlace& caption : LongestGridCaptions())
        gridCaptions.push_back(MeasureText(gridFont, MessageToQt(caption.caption), caption.bounds, 0));
    table_.Build(this, Rows(TubeloadWindowTable()), std::make_unique<Form1Maker>(subPictures_), gridCaptions);
    auto find = [this](const ControlLayout& place) { return table_.Find(place.name); };
    imbSub_ = static_cast<QLabel*>(find(layout::kSubmarinePicture));
    cmdSave_ = static_cast<QPushButton*>(find(layout::kSaveButton));
    cboSubList_ = static_cast<QComboBox*>(find(layout::kSubmarineList));
    cboYear_ = static_cast<QComboBox*>(find(layout::kYearList));
    cboTube0_ = static_cast<QComboBox*>(find(layout::kChangeAllTorpedoList));
    for (const int block : kReserveBlocks) {
        countBoxes_[block] = static_cast<QLineEdit*>(find(layout::kCounts[block]));
        // The core keeps a count it takes and marks the loadout unsaved;
        // the box shows its count again otherwise.
        connect(countBoxes_[block], &QLineEdit::textEdited, this,
                [this, block](const QString& text) { Run([&] { editor_.TypeCount(block, FromQt(text)); }); });
    }
    // The window opens on the submarine list; Enter saves.
    cboSubList_->setFocus();
    MakeDefaultButton(this, cmdSave_);

    // Qt also reports selections made by code; only the user's choices
    // (activated) run the click procedures, the editor runs the rest.
    connect(cboSubList_, &QComboBox::activated, this, &Form1::cboSubList_Click);
    connect(cboYear_, &QComboBox::activated, this, &Form1::cboYear_Click);
    connect(cboTube0_, &QComboBox::activated, this, [this](int position) { cboTube_Click(0, position); });
    connect(cmdSave_, &QPushButton::clicked, this, &Form1::cmdSave_Click);
    connect(static_cast<QPushButton*>(find(layout::kSaveAllYearsButton)), &QPushButton::clicked, this,
            &Form1::Command1_Click);
    connect(static_cast<QPushButton*>(find(layout::kDefaultAllButton)), &QPushButton::clicked, this,
            &Form1::cmdResetAll_Click);
    connect(static_cast<QPushButton*>(find(layout::kChangeAllButton)), &QPushButton::clicked, this,
            &Form1::cmdChangeAll_Click);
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
    Run([&] {
        if (Index == 0)
            editor_.ChooseChangeAllTorpedo(position);
        else
            editor_.ChooseSlotTorpedo(Index - 1, position);
    });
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
    const TubeloadView view = editor_.View();
    if (!listsFilled_) {
        // The grid's lists share one list of names; the submarine list
        // keeps each boat's type code.
        QStringList names;
        for (const TorpedoEntry& t : editor_.Torpedoes())
            names << ToQt(t.name);
        grid_->SetTorpedoNames(names);
        listsFilled_ = true;
    }
    table_.Show(TubeloadWindowTable(), view);
    if (cboSubList_->count() > 0 && !cboSubList_->itemData(0).isValid())
        for (int i = 0; i < cboSubList_->count() && i < static_cast<int>(editor_.Submarines().size()); ++i)
            cboSubList_->setItemData(i, editor_.Submarines()[static_cast<std::size_t>(i)].typeCode);
    if (view.countsEditable && !hiddenLookApplied_) {
        ApplyHiddenModeLook();
        hiddenLookApplied_ = true;
    }

    // Drawn at the screen's scale: smooth, not in blocks, where a window
    // pixel is more than one of the screen's.
    const double ratio = imbSub_->devicePixelRatioF();
    if (view.picture != shownPicture_ || ratio != shownPictureRatio_) {
        shownPicture_ = view.picture;
        shownPictureRatio_ = ratio;
        imbSub_->setPixmap(PictureForScale(subPictures_[shownPicture_], ratio));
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

    savedSign_->Follow(editor_.Saves());
    ShowTitle();
    setFixedSize(TwipsToPixels(ClientWidth()), TwipsToPixels(shownHeight));
}

}  // namespace sh3::tubeload
