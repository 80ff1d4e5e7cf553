#include "helmtune/qt/helmtune_qt_form1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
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
#include "helmtune/core/helmtune_window_table.h"
#include "shared/core/window/window_font.h"
#include "shared/qt/focus_frame.h"
#include "shared/qt/qt_controls.h"
#include "shared/qt/qt_painting.h"
#include "shared/qt/qt_window_table.h"
#include "shared/qt/remembered_fitting_points.h"
#include "shared/qt/saved_sign_timer.h"
#include "shared/qt/text_edge.h"

// The window's pictures live in a static library's resources, which must be
// registered by name from outside any namespace.
static void RegisterHelmtuneResources()
{
    Q_INIT_RESOURCE(helmtune);
}

namespace sh3::helmtune {

namespace {

// Black boxes and lists with white text; the selection in a dark blue that
// white text stays readable on.
QPalette BoxPalette(QPalette palette)
{
    palette = sh3::BoxPalette(palette, layout::kBoxColour, layout::kTextColour);
    palette.setColor(QPalette::Highlight, ToQColor(layout::kChosenEntryColour));
    palette.setColor(QPalette::HighlightedText, ToQColor(layout::kTextColour));
    return palette;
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

// The window's look of each kind of control: white captions straight on
// the picture, frames around the groups, black boxes and lists.
class Form1Maker : public QtControlMaker {
public:
    explicit Form1Maker(QStyle* boxStyle) : boxStyle_(boxStyle) { }

    QWidget* Make(const ControlRow& row, QWidget* window) override
    {
        switch (row.kind) {
        case ControlKind::GroupFrame: {
            QLabel* label = NewCaption(window);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setLineWidth(1);
            // Fitted in the bold font it is shown in.
            label->setFont(WindowFont(layout::kGroupFontPoints, true));
            return label;
        }
        case ControlKind::ChoiceBox: {
            auto* combo = new ChoiceBox(window);
            combo->setEditable(false);
            if (boxStyle_)
                combo->setStyle(boxStyle_);
            combo->setPalette(BoxPalette(combo->palette()));
            return combo;
        }
        case ControlKind::MultiList: {
            auto* list = new ToggleList(window);
            list->setSelectionMode(QAbstractItemView::MultiSelection);
            // Every entry is one line in one font: the list measures the
            // first only, not each of them.
            list->setUniformItemSizes(true);
            if (boxStyle_) {
                list->setStyle(boxStyle_);
                list->verticalScrollBar()->setStyle(boxStyle_);
            }
            list->setPalette(BoxPalette(list->palette()));
            return list;
        }
        case ControlKind::Button:
            return new QPushButton(window);
        default: {
            QLabel* label = NewCaption(window);
            if (row.align == TextAlign::Right)
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return label;
        }
        }
    }

    void Placed(const ControlRow& row, QWidget* control) override
    {
        if (row.kind == ControlKind::GroupFrame)
            control->lower();  // every other control lies on top of the frames
    }

    void EntriesShown(QComboBox* box) override { static_cast<ChoiceBox*>(box)->KeepEntriesClearOfArrow(); }

private:
    // A caption in the window's colours.
    static QLabel* NewCaption(QWidget* window)
    {
        auto* label = new QLabel(window);
        // No background of its own, so the picture shows through.
        label->setAutoFillBackground(false);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ToQColor(layout::kTextColour));
        label->setPalette(palette);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return label;
    }

    QStyle* boxStyle_;
};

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
    setFont(WindowFont(layout::kFontPoints, false));
    setAttribute(Qt::WA_OpaquePaintEvent);
    background_ = RawPicture(QStringLiteral(":/helmtune/background.bgra"),
                             QSize(TwipsToPixels(layout::kBackgroundPicture.width),
                                   TwipsToPixels(layout::kBackgroundPicture.height)),
                             false);
    BuildControls();
    // As wide as the layout opened up for the texts of the language in use.
    setFixedSize(TwipsToPixels(table_.Layout().Width(layout::kClientWidth)),
                 TwipsToPixels(layout::kClientHeight));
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

    table_.Build(this, Rows(HelmtuneWindowTable()), std::make_unique<Form1Maker>(boxStyle_));
    for (QComboBox* box : findChildren<QComboBox*>(Qt::FindDirectChildrenOnly))
        connect(box, &QComboBox::currentIndexChanged, this, &Form1::ChoiceMade);
    for (QListWidget* list : findChildren<QListWidget*>(Qt::FindDirectChildrenOnly))
        connect(list, &QListWidget::itemSelectionChanged, this, &Form1::ChoiceMade);
    auto* reload = static_cast<QPushButton*>(table_.Find(layout::kReloadButton.name));
    auto* save = static_cast<QPushButton*>(table_.Find(layout::kSaveButton.name));
    connect(reload, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(save, &QPushButton::clicked, this, &Form1::Command1_Click);
    MakeDefaultButton(this, save);
    ShowSettings();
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
    setWindowTitle(MessageToQt(settings_.Title(UnsavedMark::QtPlaceholder)));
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
    table_.Show(HelmtuneWindowTable(), settings_.controls);
    showing_ = false;
    ShowTitle();
}

void Form1::TakeChoices()
{
    table_.Take(HelmtuneWindowTable(), settings_.controls);
}

}  // namespace sh3::helmtune
