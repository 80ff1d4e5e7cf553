// The toolkit services for the real windows, on Qt.
#pragma once

#include <QStringList>

#include <memory>

#include "shared/core/window/toolkit.h"

class QWidget;

namespace sh3 {

class QtToolkit : public Toolkit {
public:
    // `arguments`: the program's arguments after its name, as given.
    explicit QtToolkit(std::vector<std::string> arguments);
    explicit QtToolkit(QStringList arguments);
    // With the running application's arguments after the program's name.
    QtToolkit();

    // The window that message boxes belong to (may stay unset).
    void SetParentWindow(QWidget* window) { parent_ = window; }

    MsgAnswer ShowMessage(const std::string& text, const std::string& title, MsgIcon icon,
                          MsgButtons buttons) override;
    void Beep() override;
    [[noreturn]] void EndProgram(int status) override;
    std::string CommandLine() override;
    std::vector<std::string> Arguments() override;
    std::string ChooseFolder(const std::string& title, const std::string& startFolder) override;
    // On standard error, wherever that leads.
    void TellTerminal(const std::string& text) override;
    // A busy cursor and the note in the window's title; paints and other
    // events go on, the player's input is held back but for Esc.
    bool KeepWaiting(const std::string& note) override;

private:
    struct Waiting;
    std::shared_ptr<Waiting> waiting_;
    std::vector<std::string> arguments_;  // as the programs hold text
    QWidget* parent_ = nullptr;
};

}  // namespace sh3
