/*
 * Turns rows that describe controls into live Win32 controls, then moves settings between those
 * controls and their state objects. Text widths come first: they feed a layout, and the layout
 * yields one place and one text space per row. Build creates the controls from these, and runs the
 * measuring itself if the number of places does not match the rows. From then on the row index
 * ties everything together: places, handles, last shown entries and command ids (first id plus
 * index) all follow it. The Show and Take methods index the handles directly, so they need Build
 * to have run with that row.
 */
#include "shared/win32/win32_window_table.h"

#include <algorithm>
#include <string>

#include "shared/core/window/window_font.h"
#include "shared/win32/win32_accessible_name.h"
#include "shared/win32/win32_controls.h"
#include "shared/win32/win32_painting.h"
#include "shared/win32/win32_text.h"

namespace sh3::win32 {

TextMeasure::TextMeasure(const Scale& scale) : scale_(scale), dc_(GetDC(nullptr))
{
}

TextMeasure::~TextMeasure()
{
    // Only fonts made here are deleted; a font passed in as `made` never enters the map and stays
    // the window's.
    for (const auto& [key, font] : fonts_)
        DeleteObject(font);
    // A DC from GetDC must be released on the thread that got it, so the object has to live and
    // die on one thread.
    ReleaseDC(nullptr, dc_);
}

int TextMeasure::Pixels(const ShownText& text, double points)
{
    // The window's own font serves only at its own size; any other size needs a font from the
    // cache.
    HFONT font = points == text.font.points ? text.font.made : nullptr;
    if (font == nullptr) {
        // The first lookup of a face, size and weight inserts a null handle; the reference lets
        // the new font land in the map for later texts.
        HFONT& made = fonts_[{text.font.face, points, text.font.bold}];
        if (made == nullptr)
            made = MakeFont(text.font.face, points, scale_.Dpi(), text.font.bold);
        font = made;
    }
    // As the control draws it: a button shows its access key's "&" as an
    // underline, centred inside its face, as far as its glyphs reach.
    if (text.kind == ControlKind::Button)
        return CentredTextWidth(DrawnTextWidth(font, text.text, 0)) + ButtonCaptionMargins();
    HGDIOBJ old = SelectObject(dc_, font);
    RECT size{};
    DrawTextW(dc_, text.text.c_str(), static_cast<int>(text.text.size()), &size,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // Puts the earlier font back, because GDI does not delete a font still selected into a DC and
    // the destructor deletes them all.
    SelectObject(dc_, old);
    return size.right - size.left;
}

MeasuredText TextMeasure::operator()(const ShownText& text)
{
    MeasuredText measured{text.bounds, text.room, 0, 0, text.textBounds};
    measured.ownWidth = scale_.TwipsHolding(Pixels(text, text.font.points));
    // A text that fits at its own size needs no smaller one.
    const double readablePoints = std::min(text.font.points, kReadableCaptionPoints);
    // A text space of zero width means no narrower limit, so the whole bounds count.
    const TwipsBounds& space = text.textBounds.width > 0 ? text.textBounds : text.bounds;
    measured.readableWidth = readablePoints == text.font.points || measured.ownWidth <= space.width
        ? measured.ownWidth
        : scale_.TwipsHolding(Pixels(text, readablePoints));
    return measured;
}

void WindowTable::Measure(const Scale& scale, const std::vector<ControlRow>& rows, const ControlMaker& maker,
                          const std::vector<MeasuredText>& more)
{
    std::vector<TwipsBounds> frames;
    // Frames are gathered before any text is measured, since a frame may stand after its captions
    // in the rows.
    for (const ControlRow& row : rows)
        if (row.shown && row.kind == ControlKind::GroupFrame)
            frames.push_back(row.bounds);
    TextMeasure measure(scale);
    std::vector<MeasuredText> texts = more;
    // Stays empty for hidden rows, rows without a caption and rows without a font; those are
    // placed by their bounds alone below.
    std::vector<std::optional<MeasuredText>> rowTexts(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ControlRow& row = rows[i];
        if (!row.shown || row.caption.empty())
            continue;
        if (const std::optional<TextFont> font = maker.FontOf(row)) {
            // A caption's text keeps within its frame; a frame's caption
            // within the frame itself.
            const TwipsBounds textBounds =
                row.kind == ControlKind::GroupFrame ? TwipsBounds{} : WithinFrame(row.bounds, frames);
            const MeasuredText text =
                measure({row.kind, CaptionText(row.caption), *font, row.bounds, row.room, textBounds});
            rowTexts[i] = text;
            texts.push_back(text);
        }
    }
    layout_ = WidenedLayout(texts);
    places_.clear();
    spaces_.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rowTexts[i]) {
            places_.push_back(layout_.Place(TextPlace(*rowTexts[i])));
            spaces_.push_back(layout_.Place(TextSpace(*rowTexts[i])));
        } else {
            places_.push_back(rows[i].kind == ControlKind::Picture ? layout_.PlacePicture(rows[i].bounds)
                                                                   : layout_.Place(rows[i].bounds));
            spaces_.push_back(places_.back());
        }
    }
}

void WindowTable::Build(const ControlFactory& make, const std::vector<ControlRow>& rows, ControlMaker& maker,
                        int firstId)
{
    // Only the counts are compared: places from an earlier Measure of equally many rows are used
    // as they stand.
    if (places_.size() != rows.size())
        Measure(make.Scaling(), rows, maker);
    rows_ = rows;
    firstId_ = firstId;
    controls_.clear();
    int id = firstId;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // At its place: a text too long for its bounds has taken its room
        // there already.
        ControlRow& row = rows_[i];
        row.bounds = places_[i];
        row.room = {};
        // The id advances even when no control comes back, and the null handle is stored too, so
        // id minus `firstId` remains the row index: with `firstId` 100, row 3 has id 103.
        HWND control = maker.Make(make, row, row.caption, spaces_[i], id++);
        if (!row.shown && control != nullptr)
            ShowWindow(control, SW_HIDE);
        controls_.push_back(control);
    }
    // Forgets what earlier controls showed, so that ShowBox fills the new ones.
    shownEntries_.assign(rows_.size(), {});

    // Each control is put right behind its predecessor. With siblings A, C, B and Tab order A, B,
    // C, B moves behind A, after which C already follows B and stays put.
    HWND previous = nullptr;
    for (const NamedControl& stop : TabOrder(rows_)) {
        const int control = IdOf(stop.control);
        HWND handle = control == 0 ? nullptr : controls_[static_cast<std::size_t>(control - firstId_)];
        if (handle == nullptr)
            continue;
        // Only the controls not yet in that order move: each move is a
        // round trip to the window system (slow under wine).
        if (previous != nullptr && GetWindow(previous, GW_HWNDNEXT) != handle)
            SetWindowPos(handle, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = handle;
    }
}

int WindowTable::IdOf(std::string_view name) const
{
    // The first row wins where names repeat. As 0 means not found, `firstId` must be above 0.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].name == name)
            return firstId_ + static_cast<int>(i);
    return 0;
}

HWND WindowTable::Handle(std::string_view name) const
{
    const int id = IdOf(name);
    // Also null when the maker returned no control for the row.
    return id == 0 ? nullptr : controls_[static_cast<std::size_t>(id - firstId_)];
}

bool WindowTable::IsChoiceId(int id) const
{
    // Ids below `firstId` give a negative row, so both ends are checked before indexing.
    const int row = id - firstId_;
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return false;
    const ControlKind kind = rows_[static_cast<std::size_t>(row)].kind;
    return kind == ControlKind::ChoiceBox || kind == ControlKind::MultiList;
}

void WindowTable::NameForScreenReaders() const
{
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].accessibleName.empty() && controls_[i] != nullptr)
            SetAccessibleName(controls_[i], rows_[i].accessibleName);
}

void WindowTable::ShowBox(std::size_t row, const ChoiceBoxState& state) const
{
    // The entries only where they changed (a box still empty before the
    // files are read stays so).
    if (state.entries != shownEntries_[row]) {
        SetEntries(controls_[row], state.entries);
        shownEntries_[row] = state.entries;
    }
    // Compared after the entries are set, so it is the refilled box's choice that counts.
    if (ChosenEntry(controls_[row]) != state.chosen)
        ChooseEntry(controls_[row], state.chosen);
}

void WindowTable::ShowText(std::size_t row, const std::string& text) const
{
    const std::wstring wanted = ToWide(text);
    // One character more than the reported length, for the terminating null that GetWindowTextW
    // writes; the resize then cuts to the count copied. For "abc" that is 4, then 3.
    std::wstring shown(static_cast<std::size_t>(GetWindowTextLengthW(controls_[row])) + 1, L'\0');
    shown.resize(static_cast<std::size_t>(
        GetWindowTextW(controls_[row], shown.data(), static_cast<int>(shown.size()))));
    if (shown != wanted) {
        SetWindowTextW(controls_[row], wanted.c_str());
        // A box typed into goes on at the end of what it shows.
        SendMessageW(controls_[row], EM_SETSEL, wanted.size(), wanted.size());
    }
}

void WindowTable::ShowList(std::size_t row, const MultiListState& state) const
{
    // An empty list stays untouched when there is nothing to put in; LB_ERR is negative and ends
    // here too.
    if (state.entries.empty() && SendMessageW(controls_[row], LB_GETCOUNT, 0, 0) <= 0)
        return;
    SetListEntries(controls_[row], state.entries, state.selected);
}

void WindowTable::TakeBox(std::size_t row, ChoiceBoxState& state) const
{
    state.Choose(ChosenEntry(controls_[row]));
}

void WindowTable::TakeList(std::size_t row, MultiListState& state) const
{
    const std::vector<bool> selected = SelectedEntries(controls_[row]);
    // Stops at the shorter of the two, so settings beyond the control's entries keep their values.
    for (std::size_t i = 0; i < selected.size() && i < state.selected.size(); ++i)
        state.selected[i] = selected[i];
}

}  // namespace sh3::win32
