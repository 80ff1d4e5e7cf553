// The toolkit services for the real windows, on Qt.
#pragma once

#include <QStringList>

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

private:
    std::vector<std::string> arguments_;  // as the programs hold text
    QWidget* parent_ = nullptr;
};

}  // namespace sh3
