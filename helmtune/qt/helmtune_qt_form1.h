// The settings tweaker's one window: the "Speed Settings", "Map Zoom
// Settings" and "Target Auto Identify" groups over a sea-chart picture, with
// "Reload" and "Save". The window shows the settings' state and hands the
// user's choices back to it; the rules live in HelmtuneSettings.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>

#include "helmtune/core/helmtune_settings.h"
#include "shared/qt/qt_window_table.h"

class QStyle;

namespace sh3 {
class SavedSignTimer;
}

namespace sh3::helmtune {

class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(Toolkit& toolkit, QWidget* parent = nullptr);

    // The user started the program (or pressed "Reload"): locates the game
    // folder and reads every setting into the controls. When the game folder
    // or a file is missing, the program ends with the locator's message and
    // the controls are left as they were.
    void Form_Load();
    // The user pressed "Save": writes every setting, then beeps; see
    // HelmtuneSettings::Save for what it asks and reports.
    void Command1_Click();
    // The user pressed "Reload": Form_Load again; unsaved choices are dropped.
    void Command2_Click();

    // True once Form_Load has read the game's files.
    bool IsLoaded() const { return loaded_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // With unsaved changes, asks whether to save them first.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    // The settings' state into the controls, and the controls' into it.
    void ShowSettings();
    void TakeChoices();
    // A box or list changed: the title tells whether anything is unsaved.
    void ChoiceMade();
    // The settings' title: unsaved changes marked, a save just made told.
    void ShowTitle();

    Toolkit& toolkit_;
    HelmtuneSettings settings_;
    bool loaded_ = false;
    bool showing_ = false;                 // ShowSettings is filling the controls
    SavedSignTimer* savedSign_ = nullptr;  // ends the telling of a save
    QImage background_;
    QStyle* boxStyle_ = nullptr;

    QtWindowTable table_;
};

}  // namespace sh3::helmtune
