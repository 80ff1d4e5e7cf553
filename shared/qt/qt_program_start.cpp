#include "shared/qt/qt_program_start.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "shared/core/language/message_catalogue.h"
#include "shared/core/window/program_language.h"
#include "shared/qt/font_configuration_ahead.h"

namespace sh3 {
namespace {

const ProgramInfo* startingProgram = nullptr;
QtMessageHandler previousHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>>* heldMessages = nullptr;

// While the desktop is being opened: Qt's own complaints are held back,
// and its fatal "no platform" error becomes one plain line.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        const std::string line = Format(Tr("%s needs a graphical desktop: no display could be opened.\n"),
                                        {startingProgram ? startingProgram->name : Tr("This program")});
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (heldMessages)
        heldMessages->emplace_back(type, message);
    (void)context;
}

}  // namespace

const ToolkitOptions& QtOptions()
{
    static const ToolkitOptions options{
        {"platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
         "geometry", "qwindowtitle", "title", "qwindowicon", "icon", "session", "display", "name", "visual",
         "style", "stylesheet"},
        {"reverse", "nograb", "dograb", "sync", "widgetcount", "testability"}};
    return options;
}

std::vector<std::string> RawArguments(int argc, char* argv[])
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

std::optional<int> AnswerWithoutWindow(const std::vector<std::string>& arguments, const ProgramInfo& info)
{
    UseProgramLanguage(arguments, QtOptions());
    const std::optional<CommandLineAnswer> answer = AnswerBeforeWindow(arguments, info, QtOptions());
    if (!answer)
        return std::nullopt;
    std::fputs(answer->out.c_str(), stdout);
    std::fputs(answer->err.c_str(), stderr);
    return answer->status;
}

std::unique_ptr<QApplication> OpenDesktop(int& argc, char* argv[], const ProgramInfo& info)
{
    std::vector<std::pair<QtMsgType, QString>> held;
    startingProgram = &info;
    heldMessages = &held;
    previousHandler = qInstallMessageHandler(StartupMessageHandler);
    std::unique_ptr<QApplication> app;
    {
        const FontConfigurationAhead fonts;
        app = std::make_unique<QApplication>(argc, argv);
    }
    qInstallMessageHandler(previousHandler);
    heldMessages = nullptr;
    // The desktop opened after all: what Qt said on the way is shown as usual.
    for (const auto& [type, message] : held) {
        const QByteArray text = message.toLocal8Bit();
        if (type == QtWarningMsg || type == QtCriticalMsg)
            std::fprintf(stderr, "%s\n", text.constData());
    }
    return app;
}

}  // namespace sh3
