#include "helmtune/qt/helmtune_qt_form1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cmath>
#include <vector>

#include "helmtune/core/helmtune_layout.h"
#include "helmtune/core/helmtune_window_look.h"
#include "shared/core/window/window_font.h"
#include "shared/qt/choice_box_accessible.h"
#include "shared/qt/focus_frame.h"
#include "shared/qt/installed_font.h"
#include "shared/qt/qt_colour.h"
#include "shared/qt/raw_picture.h"
#include "shared/qt/saved_sign_timer.h"
#include "shared/qt/shared_faces.h"
#include "shared/qt/text_edge.h"
#include "shared/qt/twips_geometry.h"
#include "shared/qt/window_conventions.h"

// The window's pictures live in a static library's resources, which must be
// registered by name from outside any namespace.
static void RegisterHelmtuneResources()
{
    Q_INIT_RESOURCE(helmtune);
}

namespace sh3::helmtune {

namespace {

QStringList ToQtList(const std::vector<std::string>& entries)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& entry : entries)
        list << ToQt(entry);
    return list;
}

// Black boxes and lists with white text; the selection in a dark blue that
// white text stays readable on.
QPalette BoxPalette(QPalette palette)
{
    palette = sh3::BoxPalette(palette, layout::kBoxColour, layout::kTextColour);
    palette.setColor(QPalette::Highlight, ToQColor(layout::kChosenEntryColour));
    palette.setColor(QPalette::HighlightedText, ToQColor(layout::kTextColour));
    return palette;
}

// The size a text fits at, as FittingPoints finds it, remembered for each
// font, width and text: many boxes hold the same entries, and a caption may
// stand in the window twice.
template <typename TextWidth>
double RememberedFittingPoints(const QFont& font, int width, const QString& text, TextWidth textWidth)
{
    static QHash<QString, double> fitted;
    const QString key =
        font.key() + QLatin1Char('\x1f') + QString::number(width) + QLatin1Char('\x1f') + text;
    const auto known = fitted.constFind(key);
    if (known != fitted.constEnd())
        return *known;
    const double points = FittingPoints(font.pointSizeF(), width, textWidth);
    fitted.insert(key, points);
    return points;
}

// A drop-down box whose open list is black too. The list is made the first
// time it opens, not with the box: most boxes are never opened.
class ChoiceBox : public SharedFaceBox {
public:
    using SharedFaceBox::SharedFaceBox;

    void showPopup() override
    {
        view()->setPalette(BoxPalette(view()->palette()));
        QComboBox::showPopup();
    }

    // Where the widest entry runs wider than the box's text field (which
    // ends short of the drop arrow), the box's font shrinks a little, so
    // that no entry touches the arrow at any screen scale.
    void KeepEntriesClearOfArrow()
    {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        QFont font = this->font();
        QStringList entries;
        for (int i = 0; i < count(); ++i)
            entries << itemText(i);
        const double points =
            RememberedFittingPoints(font, field.width(), entries.join(QLatin1Char('\n')), [&](double size) {
                QFont sized = font;
                sized.setPointSizeF(size);
                const QFontMetricsF metrics(sized);
                double widest = 0;
                for (const QString& entry : entries)
                    widest = std::max(widest, metrics.horizontalAdvance(entry));
                return static_cast<int>(std::ceil(widest));
            });
        if (points != font.pointSizeF()) {
            font.setPointSizeF(points);
            setFont(font);
        }
    }
};

// A list in which each click toggles the one entry clicked: moving the
// mouse with the button held passes over other entries without toggling
// them.
class ToggleList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() != Qt::NoButton) {
            event->accept();
            return;
        }
        QListWidget::mouseMoveEvent(event);
    }
};

// The window's font: the first of the families it was laid out for that
// this system has.
QFont WindowFont(double points, bool bold)
{
    QFont font = InstalledFont(kWindowFontFamilies, points);
    font.setBold(bold);
    return font;
}

// Where a substituted font runs wider than the one the window was laid out
// for, the caption's font shrinks a little so that it still fits.
void FitCaption(QLabel* label)
{
    QFont font = label->font();
    const double points = RememberedFittingPoints(font, label->width(), label->text(), [&](double size) {
        QFont sized = font;
        sized.setPointSizeF(size);
        return QFontMetrics(sized).horizontalAdvance(label->text());
    });
    if (points != font.pointSizeF()) {
        font.setPointSizeF(points);
        label->setFont(font);
    }
}

void ShowChoiceBox(QComboBox* combo, const ChoiceBoxState& box)
{
    combo->clear();
    // All the entries at once: the box takes them in one insertion.
    combo->addItems(ToQtList(box.entries));
    // Adding the first entry chooses it; a box may show no entry at all.
    combo->setCurrentIndex(box.chosen);
    static_cast<ChoiceBox*>(combo)->KeepEntriesClearOfArrow();
}

void TakeChoice(const QComboBox* combo, ChoiceBoxState& box)
{
    box.Choose(combo->currentIndex());
}

// Each caption labels the box beside it (a screen reader on Linux reads
// the caption through this relation too).
void LabelBoxesWithCaptions(QWidget* window)
{
    auto label = [window](std::string_view caption, std::string_view box) {
        auto* label = window->findChild<QLabel*>(ToQt(caption));
        auto* widget = window->findChild<QWidget*>(ToQt(box));
        if (label && widget)
            label->setBuddy(widget);
    };
    for (std::size_t i = 0; i < kTimeCompressionCaptions.size(); ++i)
        label(layout::kTimeCompressionLabels.NameAt(i), layout::kTimeCompressionBoxes.NameAt(i));
    for (std::size_t m = 0; m < 2; ++m) {
        label(layout::kMapRowLabels[m].name, layout::kZoomLevelLists[m].name);
        label(layout::kMapRowLabels[2 + m].name, layout::kInitialZoomBoxes[m].name);
        for (std::size_t i = 0; i < kUnitZoomCaptions.size(); ++i)
            label(layout::kUnitZoomLabels[m].NameAt(i), layout::kUnitZoomBoxes[m].NameAt(i));
    }
    label(layout::kGroupFrames[2].name, layout::kAutoIdentBox.name);
}

// Each control gets what a screen reader calls it, and the Tab key visits
// them in the window's order: one map's column, then the other's.
void NameControlsInTabOrder(QWidget* window)
{
    QWidget* previous = nullptr;
    for (const NamedControl& stop : layout::FocusOrder()) {
        auto* control = window->findChild<QWidget*>(ToQt(stop.control));
        if (control == nullptr)
            continue;
        control->setAccessibleName(ToQt(stop.name));
        if (previous != nullptr)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

}  // namespace

Form1::Form1(Toolkit& toolkit, QWidget* parent) : QWidget(parent), toolkit_(toolkit)
{
    RegisterHelmtuneResources();
    AnnounceChoiceBoxesByName();
    setObjectName(QStringLiteral("Form1"));
    savedSign_ = new SavedSignTimer(this, [this] {
        settings_.SavedSignTimeUp();
        ShowTitle();
    });
    ShowTitle();
    setFixedSize(TwipsToPixels(layout::kClientWidth), TwipsToPixels(layout::kClientHeight));
    setFont(WindowFont(layout::kFontPoints, false));
    setAttribute(Qt::WA_OpaquePaintEvent);
    background_ = RawPicture(QStringLiteral(":/helmtune/background.bgra"),
                             QSize(TwipsToPixels(layout::kBackgroundPicture.width),
                                   TwipsToPixels(layout::kBackgroundPicture.height)),
                             false);
    BuildControls();
    new FocusFrame(this);
}

void Form1::BuildControls()
{
    // The boxes and lists look alike on every platform: one style, black
    // with white text. Where the desktop's style is another, the boxes get
    // their own (it lives as long as the window).
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0) {
        boxStyle_ = QStyleFactory::create(QStringLiteral("Fusion"));
        if (boxStyle_)
            boxStyle_->setParent(this);
    }

    // Group frames first, so every other control lies on top of them.
    for (const ControlLayout& frame : layout::kGroupFrames)
        NewGroupLabel(ToQt(frame.name), ToQt(frame.caption), frame.bounds);

    for (std::size_t i = 0; i < arrays_.cboTC.size(); ++i) {
        NewRowLabel(ToQt(layout::kTimeCompressionLabels.NameAt(i)), ToQt(kTimeCompressionCaptions[i]),
                    layout::kTimeCompressionLabels.At(i));
        arrays_.cboTC[i] =
            NewChoiceBox(ToQt(layout::kTimeCompressionBoxes.NameAt(i)), layout::kTimeCompressionBoxes.At(i));
    }

    for (const ControlLayout& heading : layout::kColumnHeadings)
        NewColumnHeading(ToQt(heading.name), ToQt(heading.caption), heading.bounds);
    for (const ControlLayout& row : layout::kMapRowLabels)
        NewRowLabel(ToQt(row.name), ToQt(row.caption), row.bounds);
    for (std::size_t m = 0; m < 2; ++m) {
        arrays_.lstMapZoom[m] =
            NewMultiList(ToQt(layout::kZoomLevelLists[m].name), layout::kZoomLevelLists[m].bounds);
        arrays_.cboMapZoom[m] =
            NewChoiceBox(ToQt(layout::kInitialZoomBoxes[m].name), layout::kInitialZoomBoxes[m].bounds);
    }
    auto unitZoomRows = [this](std::size_t m, auto& boxes) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            NewRowLabel(ToQt(layout::kUnitZoomLabels[m].NameAt(i)), ToQt(kUnitZoomCaptions[i]),
                        layout::kUnitZoomLabels[m].At(i));
            boxes[i] =
                NewChoiceBox(ToQt(layout::kUnitZoomBoxes[m].NameAt(i)), layout::kUnitZoomBoxes[m].At(i));
        }
    };
    unitZoomRows(0, arrays_.cboUnitZoom0);
    unitZoomRows(1, arrays_.cboUnitZoom1);

    cboAutoIdent_ = NewChoiceBox(ToQt(layout::kAutoIdentBox.name), layout::kAutoIdentBox.bounds);
    ShowChoiceBox(cboAutoIdent_, settings_.controls.autoIdent);

    auto button = [this](const ControlLayout& place) {
        auto* button = new QPushButton(CaptionToQt(place.caption), this);
        button->setObjectName(ToQt(place.name));
        PlaceInTwips(button, place.bounds);
        return button;
    };
    connect(button(layout::kReloadButton), &QPushButton::clicked, this, &Form1::Command2_Click);
    QPushButton* save = button(layout::kSaveButton);
    connect(save, &QPushButton::clicked, this, &Form1::Command1_Click);
    MakeDefaultButton(this, save);
    LabelBoxesWithCaptions(this);
    NameControlsInTabOrder(this);
}

QComboBox* Form1::NewChoiceBox(const QString& name, const TwipsBounds& bounds)
{
    auto* combo = new ChoiceBox(this);
    combo->setObjectName(name);
    combo->setEditable(false);
    if (boxStyle_)
        combo->setStyle(boxStyle_);
    combo->setPalette(BoxPalette(combo->palette()));
    PlaceInTwips(combo, bounds);
    connect(combo, &QComboBox::currentIndexChanged, this, &Form1::ChoiceMade);
    return combo;
}

QListWidget* Form1::NewMultiList(const QString& name, const TwipsBounds& bounds)
{
    auto* list = new ToggleList(this);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    // Every entry is one line in one font: the list measures the first
    // only, not each of them.
    list->setUniformItemSizes(true);
    if (boxStyle_) {
        list->setStyle(boxStyle_);
        list->verticalScrollBar()->setStyle(boxStyle_);
    }
    list->setPalette(BoxPalette(list->palette()));
    PlaceInTwips(list, bounds);
    connect(list, &QListWidget::itemSelectionChanged, this, &Form1::ChoiceMade);
    return list;
}

QLabel* Form1::NewRowLabel(const QString& name, const QString& caption, const TwipsBounds& bounds)
{
    QLabel* label = NewColumnHeading(name, caption, bounds);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel* Form1::NewColumnHeading(const QString& name, const QString& caption, const TwipsBounds& bounds)
{
    QLabel* label = NewCaption(name, caption, bounds);
    FitCaption(label);
    return label;
}

QLabel* Form1::NewCaption(const QString& name, const QString& caption, const TwipsBounds& bounds)
{
    auto* label = new QLabel(CaptionToQt(caption), this);
    label->setObjectName(name);
    // No background of its own, so the picture shows through.
    label->setAutoFillBackground(false);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ToQColor(layout::kTextColour));
    label->setPalette(palette);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PlaceInTwips(label, bounds);
    return label;
}

QLabel* Form1::NewGroupLabel(const QString& name, const QString& caption, const TwipsBounds& bounds)
{
    QLabel* label = NewCaption(name, caption, bounds);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    // Fitted in the bold font it is shown in.
    label->setFont(WindowFont(layout::kGroupFontPoints, true));
    FitCaption(label);
    label->lower();
    return label;
}

// The picture is opaque and larger than the window: where it covers the
// window, it is all there is to draw (the window says so, and is not
// filled with its background colour first).
// The region to draw has holes where the lists lie; drawn through such a
// region, the picture would take Qt's general path, which hands the rows to
// helper threads it starts for the purpose. Rectangle by rectangle, each
// part is a plain copy of the picture's rows (at a screen scale of 1).
void Form1::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect picture = TwipsRect(layout::kBackgroundPicture);
    const bool covered = !background_.isNull() && picture.contains(rect());
    for (const QRect& band : event->region()) {
        painter.setClipRect(band);
        if (!covered)
            painter.fillRect(band, ToQColor(layout::kBoxColour));
        painter.drawImage(picture, background_);
    }
}

void Form1::Form_Load()
{
    if (!settings_.Load(toolkit_))
        return;
    ShowSettings();
    loaded_ = true;
}

void Form1::Command1_Click()
{
    TakeChoices();
    if (settings_.Save(toolkit_) == SaveOutcome::Reloaded)
        ShowSettings();
    ShowTitle();
}

void Form1::ChoiceMade()
{
    if (!loaded_ || showing_)
        return;
    TakeChoices();
    ShowTitle();
}

void Form1::ShowTitle()
{
    setWindowTitle(ToQt(settings_.Title(UnsavedMark::QtPlaceholder)));
    setWindowModified(settings_.HasUnsavedChanges());
    savedSign_->Follow(settings_.Saves());
}

void Form1::closeEvent(QCloseEvent* event)
{
    if (loaded_) {
        TakeChoices();
        if (!settings_.QueryClose(toolkit_)) {
            ShowSettings();  // a reload in the question may have changed them
            event->ignore();
            return;
        }
    }
    event->accept();
}

void Form1::Command2_Click()
{
    Form_Load();
}

void Form1::ShowSettings()
{
    showing_ = true;
    const HelmtuneControls& c = settings_.controls;
    PairControlsWithSettings(arrays_, c, ShowChoiceBox, [](QListWidget* list, const MultiListState& state) {
        list->clear();
        list->addItems(ToQtList(state.entries));
        for (std::size_t i = 0; i < state.entries.size(); ++i)
            if (state.selected[i])
                list->item(static_cast<int>(i))->setSelected(true);
    });
    cboAutoIdent_->setCurrentIndex(c.autoIdent.chosen);
    showing_ = false;
    ShowTitle();
}

void Form1::TakeChoices()
{
    HelmtuneControls& c = settings_.controls;
    PairControlsWithSettings(arrays_, c, TakeChoice, [](const QListWidget* list, MultiListState& state) {
        for (int i = 0; i < list->count() && i < static_cast<int>(state.selected.size()); ++i)
            state.selected[static_cast<std::size_t>(i)] = list->item(i)->isSelected();
    });
    TakeChoice(cboAutoIdent_, c.autoIdent);
}

}  // namespace sh3::helmtune
