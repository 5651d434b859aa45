/*
 * Converts UTF-8 to the system's ANSI code page by way of UTF-16, measuring first and then
 * converting, and gives nothing when a character would be lost.
 */
#include "platform/CodePage.h"

#include "platform/WindowsText.h"

namespace platform {

std::optional<std::string> ansiCodePageText(const std::string& utf8)
{
    const std::wstring wide = toWide(utf8);
    // WideCharToMultiByte returns 0 for a zero length, which below would read as a failure.
    if (wide.empty())
        return std::string();
    BOOL lost = FALSE;
    // Without best-fit mapping, a character that only has a lookalike in the code page sets `lost`
    // too.
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, &lost);
    if (size == 0 || lost)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                        nullptr, nullptr);
    return text;
}

} // namespace platform
