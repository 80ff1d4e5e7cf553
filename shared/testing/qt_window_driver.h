// The window driver of a Qt window: controls are the window's children of
// that object name, worked with QTest's keys and mouse clicks.
#pragma once

#include <QString>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

#include "shared/testing/window_driver.h"

class QWidget;

namespace sh3::testing {

class QtWindowDriver : public virtual WindowDriver {
public:
    int MoveTo(std::string_view list, int index) override;
    void ClickEntry(std::string_view list, std::string_view entry) override;
    void Click(std::string_view button) override;
    void Type(std::string_view box, std::string_view text) override;
    bool Close() override;
    void LetTimersRunOut() override;
    void PressAccessKey(char key) override;
    void FocusOn(std::string_view name) override;
    void PressEnter(std::string_view name) override;

    bool Has(std::string_view name) override;
    std::string Title() override;
    std::string UnsavedTitle(std::string_view caption) override;
    bool WindowVisible() override;
    ControlPlace ClientArea() override;
    bool FitsTheScreen() override;
    ControlPlace Place(std::string_view name) override;
    std::string Text(std::string_view name) override;
    bool TextFits(std::string_view name) override;
    bool TextReadable(std::string_view name) override;
    std::string AccessibleName(std::string_view name) override;
    std::vector<std::string> TabOrder() override;
    std::string Focused() override;
    std::vector<std::string> Entries(std::string_view list) override;
    int Selection(std::string_view list) override;
    std::vector<std::string> SelectedEntries(std::string_view list) override;
    bool Enabled(std::string_view name) override;
    bool Shown(std::string_view name) override;
    bool Editable(std::string_view name) override;
    bool Framed(std::string_view name) override;
    bool InTabOrder(std::string_view name) override;
    std::uint32_t Background(std::string_view name) override;
    bool SamePicture(std::string_view a, std::string_view b) override;

protected:
    // The window the test made.
    virtual QWidget* Window() = 0;
    // The control of that name; a test failure when there is none.
    QWidget* Control(std::string_view name);
    // Puts the window on the (offscreen) screen, once.
    void ShowWindow();
    // What a message box does to the window while it is shown.
    void ActAsABox();
};

// The texts a window shows that are words (captions, buttons), each with
// its control's name.
std::vector<std::pair<QString, QString>> ShownWords(const QWidget& window);

// Where a text of a window (a caption, a button's, a frame's caption) runs
// into a neighbour: into another text or another control, across a
// frame's line or out at the window's side; and where a control reaches across a
// frame's line. One a line, "" where none does.
std::string TextsRunningIntoNeighbours(const QWidget& window);

// The end of a window's test in `language`: in the pseudo-language every
// word it shows was looked up (stands in brackets); the window is kept as
// <tool>-<language>.png in `folder` (<tool>-<language>@2x.png at scale
// 2) with `report`, what the test found cut or shrunk, beside it as
// fit-<tool>-<language>.txt.
void KeepWindowInLanguage(QWidget& window, const std::string& tool, const std::string& language,
                          const std::string& folder, const std::string& report);

}  // namespace sh3::testing
