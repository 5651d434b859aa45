/*
 * Finds the program's own name and folder, sorts its command line and opens files and addresses.
 * The command line takes two steps: the first removes the documents from argv and remembers the
 * arguments in order, the second combines that memory with what the toolkit has left in argv. The
 * memory is a static list of pointers to argv's strings, which must therefore outlive both steps.
 */
#include "platform/Platform.h"
#include "platform/PlatformDetail.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include <climits>
#include <cstdlib>

namespace platform {

std::optional<std::string> environmentValue(const std::string& name)
{
    if (const char* value = std::getenv(name.c_str()))
        return std::string(value);
    return std::nullopt;
}

std::string nativeProgramDirectory()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath().toStdString();
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return ".";
    // readlink adds no terminating zero, so the text's length comes from its result.
    const std::string exe(buf, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/'));
}

std::string applicationName()
{
    // Only the last suffix is dropped: "edit.v2.bin" gives "edit.v2".
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
    return "ravelin";
}

namespace {

struct Argument {
    const char* text;
    bool document;
};

// Every argument after the program's name, in order, as takeDocumentArguments found them.
std::vector<Argument>& startArguments()
{
    static std::vector<Argument> arguments;
    return arguments;
}

} // namespace

// When a.c exists, {prog, -x, a.c} becomes {prog, -x} with argc 2. After the first "--", which is
// itself dropped, every argument is a document, whether it exists or not.
void takeDocumentArguments(int& argc, char** argv)
{
    std::vector<Argument>& all = startArguments();
    all.clear();
    int kept = 1;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        if (!optionsEnded && std::strcmp(argv[i], "--") == 0) {
            optionsEnded = true;
            continue;
        }
        struct stat info {};
        const bool document = optionsEnded || ::stat(argv[i], &info) == 0;
        all.push_back({argv[i], document});
        if (!document)
            argv[kept++] = argv[i];
    }
    // Keeps argv[argc] null for the shortened array, as C and C++ programs expect.
    argv[kept] = nullptr;
    argc = kept;
}

std::vector<std::string> commandLineDocuments(int argc, char** argv)
{
    std::string workingDirectory;
    if (char* cwd = ::getcwd(nullptr, 0)) {
        workingDirectory = cwd;
        std::free(cwd);
    }
    // What the toolkit left of the arguments it was given; the same texts, so the same pointers.
    const std::vector<const char*> left(argv + std::min(argc, 1), argv + argc);
    std::vector<std::string> documents;
    // Walking the remembered list keeps the order in which the arguments were given. One that
    // named no existing file still becomes a document if the toolkit did not consume it.
    for (const Argument& argument : startArguments())
        if (argument.document || std::find(left.begin(), left.end(), argument.text) != left.end())
            documents.push_back(posixAbsolutePath(argument.text, workingDirectory));
    return documents;
}

std::string separator()
{
    return "/";
}

bool shellOpen(const std::string& address)
{
    const QString text = QString::fromStdString(address);
    if (text.isEmpty())
        return false;
    // A scheme of one letter is taken as part of a path, as in "c:/x".
    const QUrl url(text);
    // Anything without a scheme of its own is a path, and a path that does not exist cannot open.
    const bool isUrl = url.isValid() && url.scheme().size() > 1;
    if (!isUrl && !QFileInfo::exists(text))
        return false;
    const std::optional<std::string> opener = findProgram("xdg-open");
    if (!opener)
        return false;
    return QProcess::startDetached(QString::fromStdString(*opener), {text});
}

} // namespace platform
