// Tubeload's window. It shows the loadout editor's state and forwards the
// user's choices to it; all file work happens in the editor.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <memory>

#include "shared/core/window/toolkit.h"
#include "shared/qt/qt_window_table.h"
#include "tubeload/core/loadout_editor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sh3 {
class SavedSignTimer;
}

namespace sh3::tubeload {

class GridWidgets;

class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(sh3::Toolkit& toolkit, QWidget* parent = nullptr);
    ~Form1() override;

    // The user started the program: start-up before the window is shown;
    // false when the program was told to end (then nothing of it may be shown).
    bool Form_Load();

    LoadoutEditor& Editor() { return editor_; }

protected:
    // With an unsaved loadout, asks whether to save it first.
    void closeEvent(QCloseEvent* event) override;

private:
    // The form's event procedures: each hands the user's choice to the editor.
    void cboSubList_Click(int position);
    void cboYear_Click(int position);
    void cboTube_Click(int Index, int position);  // Index 0: cboTube_0, r: grid row r - 1
    void cmdSave_Click();
    void Command1_Click();
    void cmdResetAll_Click();
    void cmdChangeAll_Click();

    void BuildFixedControls();
    void ApplyHiddenModeLook();
    void SyncFromEditor();
    // The editor's title: unsaved changes marked, a save just made told.
    void ShowTitle();
    // The client area's width, in twips: as drawn, or as the layout opened
    // up for the texts of the language in use.
    int ClientWidth() const;
    // Runs a user action on the editor, then shows the result.
    template <typename Action> void Run(Action action);

    LoadoutEditor editor_;
    QtWindowTable table_;
    QLabel* imbSub_ = nullptr;
    std::array<QImage, 4> subPictures_;
    QPushButton* cmdSave_ = nullptr;
    QComboBox* cboSubList_ = nullptr;
    QComboBox* cboYear_ = nullptr;
    QComboBox* cboTube0_ = nullptr;
    std::array<QLineEdit*, 7> countBoxes_{};  // by block; the tube blocks stay empty
    std::unique_ptr<GridWidgets> grid_;
    sh3::SavedSignTimer* savedSign_ = nullptr;  // ends the telling of a save

    bool listsFilled_ = false;
    bool hiddenLookApplied_ = false;
    unsigned shownGridRevision_ = ~0u;
    int shownGridHeight_ = 0;
    int shownPicture_ = -1;
    double shownPictureRatio_ = 0;
};

}  // namespace sh3::tubeload
