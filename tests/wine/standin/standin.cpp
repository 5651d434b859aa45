// A small console program that stands in for the compiler and the device programmer under Wine.
// With RAVELIN_STANDIN_WHERE set it only writes its program folder, its name and its command-line
// documents (the whole text after its name, as the program reads a document) to the file it names.
// Otherwise it prints a banner like a compiler's, then does what its options ask:
//   -error            prints a line that reports an error
//   -hold:PATH        waits (at most a minute) until PATH exists, so a test sees it still running
//   -record:PATH      writes its own command line, as the system gave it, to PATH in UTF-8
//   -hex              writes, beside each readable file named after it, an output file with the
//                     file's long name up to its first "." and ".hex", as a compiler leaves its result
// Any other argument that names a readable file is read, and its size printed.
#include "platform/Files.h"
#include "platform/Platform.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string utf8(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), text.data(), size, nullptr, nullptr);
    return text;
}

bool exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void writeFile(const std::wstring& path, const std::string& text)
{
    std::ofstream(path.c_str(), std::ios::binary) << text;
}

// The output file beside `named`: the source's long name cut at its first "." and ".hex" added.
std::wstring hexBeside(const std::wstring& named)
{
    std::wstring source(MAX_PATH, L'\0');
    const DWORD size = GetLongPathNameW(named.c_str(), source.data(), MAX_PATH);
    source = size > 0 && size < MAX_PATH ? source.substr(0, size) : named;
    const std::size_t nameStart = source.find_last_of(L"\\/:") + 1;
    const std::size_t dot = source.find(L'.', nameStart);
    return source.substr(0, dot) + L".hex";
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    bool writeHex = false;
    if (const auto where = platform::environmentValue("RAVELIN_STANDIN_WHERE")) {
        std::string text = platform::programDirectory() + "\n" + platform::applicationName() + "\n";
        for (const std::string& document : platform::commandLineDocuments(0, nullptr))
            text += document + "\n";
        std::ofstream(platform::fileSystemPath(*where), std::ios::binary) << text;
        return 0;
    }
    std::printf("PICBASIC stand-in 0.9, for tests\n");
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if (arg == L"-error") {
            std::printf("ERROR Line 3: stand-in failure on request\n");
        } else if (arg.starts_with(L"-hold:")) {
            const std::wstring release = arg.substr(6);
            for (int waited = 0; waited < 60000 && !exists(release); waited += 10)
                Sleep(10);
        } else if (arg == L"-hex") {
            writeHex = true;
        } else if (arg.starts_with(L"-record:")) {
            writeFile(arg.substr(8), utf8(GetCommandLineW()));
        } else {
            std::ifstream file(arg.c_str(), std::ios::binary | std::ios::ate);
            if (file)
                std::printf("read %s: %lld bytes\n", utf8(arg).c_str(), static_cast<long long>(file.tellg()));
            if (file && writeHex)
                writeFile(hexBeside(arg), ":00000001FF\r\n");
        }
    }
    std::fflush(stdout);
    return 0;
}
