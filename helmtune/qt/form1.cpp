/*
 * Builds the settings window and moves the choices between its widgets and settings_.controls. The
 * constructor creates the widgets at fixed places given in twips; Form_Load then reads the
 * settings and ShowSettings copies them into the widgets, and the Reload button runs the same path
 * again. Saving goes the other way: TakeChoices copies the widgets into settings_.controls before
 * settings_ writes them. Widgets and settings are matched by index alone, so the arrays on both
 * sides, and the entries within a box, must keep the same order.
 */
#include "form1.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>

#include "text_edge.h"
#include "twips_geometry.h"

// The window's pictures live in a static library's resources, which must be
// registered by name from outside any namespace.
static void RegisterHelmtuneResources()
{
    Q_INIT_RESOURCE(helmtune);
}

namespace sh3::helmtune {

namespace {

constexpr int kChoiceBoxHeight = 315;

// The window's fonts are laid out for MS Sans Serif; where it is missing, a
// font of similar width keeps the captions inside their labels.
QFont WindowFont(double points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans Condensed")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QString Indexed(const char* name, std::size_t index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

// Black boxes and lists with white text; the selection in a dark blue that
// white text stays readable on.
QPalette BoxPalette(QPalette palette)
{
    // setColor with a group changes that group alone; if one were left out, an inactive or
    // disabled box would keep the colours it came with.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::black);
        palette.setColor(group, QPalette::Window, Qt::black);
        palette.setColor(group, QPalette::Button, Qt::black);
        palette.setColor(group, QPalette::Text, Qt::white);
        palette.setColor(group, QPalette::WindowText, Qt::white);
        palette.setColor(group, QPalette::ButtonText, Qt::white);
        palette.setColor(group, QPalette::Highlight, QColor(0x1F, 0x4E, 0x8C));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    return palette;
}

// Where a substituted font runs wider than the one the window was laid out
// for, the caption's font shrinks a little so that it still fits.
void FitCaption(QLabel* label)
{
    QFont font = label->font();
    // Goes down in steps of 0.25 points and stops at 6 even if the caption is still too wide, so a
    // caption at 8 points shrinks at most eight times. The label must already have its text, font
    // and width, which is why its geometry is set before this is called.
    while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(label->text()) > label->width()) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        label->setFont(font);
    }
}

void ShowChoiceBox(QComboBox* combo, const ChoiceBoxState& box)
{
    // Emptied first, because a reload fills boxes that already hold entries.
    combo->clear();
    for (const std::string& entry : box.entries)
        combo->addItem(ToQt(entry));
    // Adding the first entry chooses it; a box may show no entry at all.
    combo->setCurrentIndex(box.chosen);
}

void TakeChoice(const QComboBox* combo, ChoiceBoxState& box)
{
    // With nothing chosen, currentIndex is -1, and Choose gets that as it is.
    box.Choose(combo->currentIndex());
}

}  // namespace

Form1::Form1(Toolkit& toolkit, QWidget* parent) : QWidget(parent), toolkit_(toolkit)
{
    // Before the picture is loaded: its ":/" path is found only once the resources are registered.
    RegisterHelmtuneResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Helmtune"));
    setFixedSize(TwipsRect(0, 0, 7740, 4350).size());
    // Before BuildControls, since the labels inherit this font and FitCaption measures them in it.
    setFont(WindowFont(8, false));
    background_.load(QStringLiteral(":/helmtune/background.jpg"));
    BuildControls();
}

void Form1::BuildControls()
{
    // The boxes and lists look alike on every platform: one style, black
    // with white text. The style object lives as long as the window.
    boxStyle_ = QStyleFactory::create(QStringLiteral("Fusion"));
    // create gives null for a style that is not there; the controls then keep the style they have.
    // setStyle does not take ownership, so the window becomes the parent.
    if (boxStyle_)
        boxStyle_->setParent(this);

    // Group frames first, so every other control lies on top of them.
    NewGroupLabel(QStringLiteral("Label1_0"), QStringLiteral("Speed Settings"), 75, 75, 2415, 3465);
    NewGroupLabel(QStringLiteral("Label1_1"), QStringLiteral("Map Zoom Settings"), 2625, 75, 5040, 3390);
    NewGroupLabel(QStringLiteral("Label3"), QStringLiteral("Target Auto Identify"), 75, 3600, 2415, 690);

    for (std::size_t i = 0; i < cboTC_.size(); ++i) {
        // Rows are 300 twips apart, and a label starts 75 below the top of its box. The tenth box
        // starts at 450 + 2700 = 3150 and ends at 3465, inside the frame, which ends at 3540.
        const int row = 300 * static_cast<int>(i);
        NewRowLabel(Indexed("lblTC", i), ToQt(kTimeCompressionCaptions[i]), 150, 525 + row, 1440, 240);
        cboTC_[i] = NewChoiceBox(Indexed("cboTC", i), 1650, 450 + row, 765);
    }

    NewColumnHeading(QStringLiteral("Label2_0"), QStringLiteral("Navigation Map"), 3450, 375, 1125, 195);
    NewColumnHeading(QStringLiteral("Label2_1"), QStringLiteral("Attack Map"), 6225, 375, 825, 195);
    NewRowLabel(QStringLiteral("lblMap1_0"), QStringLiteral("Zoom Levels"), 2175, 675, 1515, 240);
    NewRowLabel(QStringLiteral("lblMap1_1"), QStringLiteral("Zoom Levels"), 4950, 675, 1515, 240);
    NewRowLabel(QStringLiteral("lblMap1_2"), QStringLiteral("Initial Zoom"), 2175, 1800, 1515, 240);
    NewRowLabel(QStringLiteral("lblMap1_3"), QStringLiteral("Initial Zoom"), 4950, 1800, 1515, 240);
    // Columns: navigation map at the left, attack map at the right.
    constexpr std::array<int, 2> kBoxLeft = {3750, 6525};
    // The labels are right-aligned in a width of 1515: they end at 2175 + 1515 = 3690 and 4950 +
    // 1515 = 6465, both 60 twips short of their boxes.
    constexpr std::array<int, 2> kLabelLeft = {2175, 4950};
    for (std::size_t m = 0; m < 2; ++m) {
        lstMapZoom_[m] = NewMultiList(Indexed("lstMapZoom", m), kBoxLeft[m], 675, 1065, 1155);
        cboMapZoom_[m] = NewChoiceBox(Indexed("cboMapZoom", m), kBoxLeft[m], 1800, 1065);
    }
    for (std::size_t i = 0; i < cboUnitZoom0_.size(); ++i) {
        const int row = 300 * static_cast<int>(i);
        NewRowLabel(Indexed("lblMapUnit0", i), ToQt(kUnitZoomCaptions[i]), kLabelLeft[0], 2250 + row, 1515,
                    240);
        cboUnitZoom0_[i] = NewChoiceBox(Indexed("cboUnitZoom0", i), kBoxLeft[0], 2175 + row, 1065);
    }
    for (std::size_t i = 0; i < cboUnitZoom1_.size(); ++i) {
        const int row = 300 * static_cast<int>(i);
        NewRowLabel(Indexed("lblMapUnit1", i), ToQt(kUnitZoomCaptions[i]), kLabelLeft[1], 2250 + row, 1515,
                    240);
        cboUnitZoom1_[i] = NewChoiceBox(Indexed("cboUnitZoom1", i), kBoxLeft[1], 2175 + row, 1065);
    }

    cboAutoIdent_ = NewChoiceBox(QStringLiteral("cboAutoIdent"), 825, 3900, 765);
    // Filled here once, because ShowSettings later sets only the chosen entry of this box.
    ShowChoiceBox(cboAutoIdent_, settings_.controls.autoIdent);

    auto* reload = new QPushButton(QStringLiteral("Reload"), this);
    reload->setObjectName(QStringLiteral("Command2"));
    reload->setGeometry(TwipsRect(5175, 3975, 1215, 315));
    connect(reload, &QPushButton::clicked, this, &Form1::Command2_Click);
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("Command1"));
    save->setGeometry(TwipsRect(6450, 3975, 1215, 315));
    connect(save, &QPushButton::clicked, this, &Form1::Command1_Click);
}

QComboBox* Form1::NewChoiceBox(const QString& name, int left, int top, int width)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(name);
    combo->setEditable(false);
    if (boxStyle_)
        combo->setStyle(boxStyle_);
    combo->setPalette(BoxPalette(combo->palette()));
    // The drop-down list is a widget with a palette of its own.
    combo->view()->setPalette(BoxPalette(combo->view()->palette()));
    combo->setGeometry(TwipsRect(left, top, width, kChoiceBoxHeight));
    return combo;
}

QListWidget* Form1::NewMultiList(const QString& name, int left, int top, int width, int height)
{
    auto* list = new QListWidget(this);
    list->setObjectName(name);
    // Each click switches one entry and leaves the others as they are, without a modifier key.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    if (boxStyle_) {
        list->setStyle(boxStyle_);
        // A style set on a widget does not pass to its children, so the scroll bar needs its own
        // call.
        list->verticalScrollBar()->setStyle(boxStyle_);
    }
    list->setPalette(BoxPalette(list->palette()));
    list->setGeometry(TwipsRect(left, top, width, height));
    return list;
}

QLabel* Form1::NewRowLabel(const QString& name, const QString& caption, int left, int top, int width,
                           int height)
{
    // Takes the finished heading and changes only the alignment; the fitted font stays valid, as
    // the width is the same.
    QLabel* label = NewColumnHeading(name, caption, left, top, width, height);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel* Form1::NewColumnHeading(const QString& name, const QString& caption, int left, int top, int width,
                                int height)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    // No background of its own, so the picture shows through.
    label->setAutoFillBackground(false);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(TwipsRect(left, top, width, height));
    FitCaption(label);
    return label;
}

QLabel* Form1::NewGroupLabel(const QString& name, const QString& caption, int left, int top, int width,
                             int height)
{
    QLabel* label = NewColumnHeading(name, caption, left, top, width, height);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    label->setFont(WindowFont(9.75, true));
    // Puts the frame beneath its sibling widgets, so that it does not cover them.
    label->lower();
    return label;
}

void Form1::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Black stays wherever the picture does not reach, and everywhere if it could not be loaded,
    // so the white captions stay readable.
    painter.fillRect(rect(), Qt::black);
    painter.drawPixmap(0, 0, background_);
}

void Form1::Form_Load()
{
    // On failure the widgets and loaded_ stay as they were, so a failed reload keeps the choices
    // on screen.
    if (!settings_.Load(toolkit_))
        return;
    ShowSettings();
    loaded_ = true;
}

void Form1::Command1_Click()
{
    // No widget passes on a change as it happens, so settings_ holds the new choices only after
    // this call; saving first would write the old ones.
    TakeChoices();
    settings_.Save(toolkit_);
}

void Form1::Command2_Click()
{
    Form_Load();
}

void Form1::ShowSettings()
{
    const HelmtuneControls& c = settings_.controls;
    for (std::size_t i = 0; i < cboTC_.size(); ++i)
        ShowChoiceBox(cboTC_[i], c.timeCompression[i]);
    for (std::size_t m = 0; m < lstMapZoom_.size(); ++m) {
        QListWidget* list = lstMapZoom_[m];
        const MultiListState& state = c.mapZoom.zoomLevels[m];
        list->clear();
        for (std::size_t i = 0; i < state.entries.size(); ++i) {
            // The constructor with a list adds the item at its end. That has to happen before
            // setSelected, as the selection is kept by the list, not by the item.
            auto* item = new QListWidgetItem(ToQt(state.entries[i]), list);
            item->setSelected(state.selected[i]);
        }
        ShowChoiceBox(cboMapZoom_[m], c.mapZoom.initialZoom[m]);
    }
    for (std::size_t i = 0; i < cboUnitZoom0_.size(); ++i)
        ShowChoiceBox(cboUnitZoom0_[i], c.mapZoom.navigationUnitZoom[i]);
    for (std::size_t i = 0; i < cboUnitZoom1_.size(); ++i)
        ShowChoiceBox(cboUnitZoom1_[i], c.mapZoom.attackUnitZoom[i]);
    cboAutoIdent_->setCurrentIndex(c.autoIdent.chosen);
}

void Form1::TakeChoices()
{
    HelmtuneControls& c = settings_.controls;
    for (std::size_t i = 0; i < cboTC_.size(); ++i)
        TakeChoice(cboTC_[i], c.timeCompression[i]);
    for (std::size_t m = 0; m < lstMapZoom_.size(); ++m) {
        const QListWidget* list = lstMapZoom_[m];
        MultiListState& state = c.mapZoom.zoomLevels[m];
        // Row i stands for entry i. Stopping at the shorter of the two keeps both accesses in
        // range; before the first successful load the list is empty and nothing is copied.
        for (int i = 0; i < list->count() && i < static_cast<int>(state.selected.size()); ++i)
            state.selected[static_cast<std::size_t>(i)] = list->item(i)->isSelected();
        TakeChoice(cboMapZoom_[m], c.mapZoom.initialZoom[m]);
    }
    for (std::size_t i = 0; i < cboUnitZoom0_.size(); ++i)
        TakeChoice(cboUnitZoom0_[i], c.mapZoom.navigationUnitZoom[i]);
    for (std::size_t i = 0; i < cboUnitZoom1_.size(); ++i)
        TakeChoice(cboUnitZoom1_[i], c.mapZoom.attackUnitZoom[i]);
    TakeChoice(cboAutoIdent_, c.autoIdent);
}

}  // namespace sh3::helmtune
