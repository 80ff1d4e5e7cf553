#include "shared/qt/platform_plugin_problem.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QRegularExpression>

#include "shared/core/language/message_catalogue.h"

namespace sh3 {
namespace {

// The platform names in Qt's words: 'Could not load the Qt platform
// plugin "xcb" in "" even though it was found.', 'Could not find the Qt
// platform plugin "wayland" in ""'.
QStringList NamedPlatforms(const QStringList& qtMessages)
{
    static const QRegularExpression named(QStringLiteral("platform plugin \"([^\"]+)\""));
    QStringList names;
    for (const QString& message : qtMessages) {
        for (auto match = named.globalMatch(message); match.hasNext();) {
            const QString name = match.next().captured(1);
            if (!names.contains(name, Qt::CaseInsensitive))
                names << name;
        }
    }
    return names;
}

// The folders Qt looks for platform plugins in, in its order.
QStringList PlatformFolders()
{
    QStringList folders;
    const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!own.isEmpty())
        folders << own.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString& path : QCoreApplication::libraryPaths())
        folders << path + QStringLiteral("/platforms");
    folders.removeDuplicates();
    return folders;
}

// The plugin files in `folders` that offer the platform `name`, read from
// their metadata without loading them.
QStringList PluginFiles(const QString& name, const QStringList& folders)
{
    QStringList files;
    for (const QString& folder : folders) {
        for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.so")}, QDir::Files)) {
            const QJsonArray keys = QPluginLoader(file.absoluteFilePath())
                                        .metaData()
                                        .value(QStringLiteral("MetaData"))
                                        .toObject()
                                        .value(QStringLiteral("Keys"))
                                        .toArray();
            for (const auto& key : keys) {
                if (key.toString().compare(name, Qt::CaseInsensitive) == 0)
                    files << file.absoluteFilePath();
            }
        }
    }
    return files;
}

// The library the loader names at the start of its error, when it is not
// the plugin itself: "libxcb-xkb.so.1: cannot open shared object file: ...".
std::string NamedLibrary(const std::string& error, const std::string& plugin)
{
    const std::size_t colon = error.find(": ");
    if (colon == std::string::npos)
        return {};
    const std::string library = error.substr(0, colon);
    if (library == plugin || library.find(".so") == std::string::npos)
        return {};
    return library.substr(library.rfind('/') + 1);
}

}  // namespace

std::string PlatformPluginProblem(const char* program, const QStringList& qtMessages)
{
    std::string words;
    const QStringList folders = PlatformFolders();
    for (const QString& name : NamedPlatforms(qtMessages)) {
        const std::string platform = name.toStdString();
        const QStringList files = PluginFiles(name, folders);
        if (files.isEmpty()) {
            words +=
                Format(Tr("%1$s cannot open its window: Qt's platform plugin \"%2$s\" is missing (looked for "
                          "in %3$s).\n"),
                       {program, platform, folders.join(QStringLiteral(", ")).toStdString()});
            continue;
        }
        for (const QString& file : files) {
            const std::string path = file.toStdString();
            void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
            if (handle) {
                dlclose(handle);
                continue;
            }
            const char* why = dlerror();
            const std::string error = why ? why : std::string(Tr("unknown error"));
            words +=
                Format(Tr("%1$s cannot open its window: Qt's platform plugin \"%2$s\" (%3$s) could not be "
                          "loaded: %4$s\n"),
                       {program, platform, path, error});
            const std::string library = NamedLibrary(error, path);
            if (!library.empty())
                words +=
                    Format(Tr("The library %s is missing or cannot be used: install it with the system's "
                              "package manager.\n"),
                           {library});
        }
    }
    return words;
}

}  // namespace sh3
