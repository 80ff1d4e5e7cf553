#include "shared/qt/qt_program_start.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#include "shared/core/language/message_catalogue.h"
#include "shared/core/window/program_language.h"
#include "shared/qt/font_configuration_ahead.h"
#include "shared/qt/platform_plugin_problem.h"
#include "shared/qt/qt_own_translation.h"

namespace sh3 {
namespace {

const ProgramInfo* startingProgram = nullptr;
QtMessageHandler previousHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>>* heldMessages = nullptr;
// QT_DEBUG_PLUGINS asks for Qt's words about its plugins as they come.
bool passQtWords = false;

// While the desktop is being opened: Qt's own complaints are held back,
// and its fatal "no platform" error becomes plain words: the plugin or
// library that could not be loaded, or else that there is no display.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (passQtWords) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    if (type == QtFatalMsg) {
        const std::string name(startingProgram ? std::string_view(startingProgram->name)
                                               : Tr("This program"));
        QStringList said;
        if (heldMessages) {
            for (const auto& held : *heldMessages)
                said << held.second;
        }
        said << message;
        const std::string problem = PlatformPluginProblem(name.c_str(), said);
        if (problem.empty())
            std::fputs(
                Format(Tr("%s needs a graphical desktop: no display could be opened.\n"), {name}).c_str(),
                stderr);
        else
            std::fputs(problem.c_str(), stderr);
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
    // Names without their leading dash: the first list has the options that come with a value, the
    // second those that stand alone.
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
    passQtWords = qEnvironmentVariableIntValue("QT_DEBUG_PLUGINS") > 0;
    previousHandler = qInstallMessageHandler(StartupMessageHandler);
    std::unique_ptr<QApplication> app;
    {
        const FontConfigurationAhead fonts;
        app = std::make_unique<QApplication>(argc, argv);
    }
    qInstallMessageHandler(previousHandler);
    heldMessages = nullptr;
    UseQtOwnTranslation(LanguageInUse());
    // One identity on the desktop, which ties the windows to their menu
    // entry and icon: the desktop entry's name is the Wayland app id, and
    // the X11 window class (both its parts, unless the player names the
    // instance with -name or RESOURCE_NAME).
    if (info.applicationId) {
        QCoreApplication::setApplicationName(QString::fromUtf8(info.applicationId));
        QGuiApplication::setApplicationDisplayName(QString::fromUtf8(info.name));
        QGuiApplication::setDesktopFileName(QString::fromUtf8(info.applicationId));
        if (!qEnvironmentVariableIsSet("RESOURCE_NAME"))
            qputenv("RESOURCE_NAME", info.applicationId);
    }
    // The desktop opened after all: what Qt said on the way is shown as usual.
    for (const auto& [type, message] : held) {
        if (passQtWords)
            break;
        const QByteArray text = message.toLocal8Bit();
        if (type == QtWarningMsg || type == QtCriticalMsg)
            std::fprintf(stderr, "%s\n", text.constData());
    }
    return app;
}

}  // namespace sh3
