// Text services on Windows: the ANSI code page through WideCharToMultiByte and
// MultiByteToWideChar, and the multibyte compare of the C runtime.
#include "engine/platform/os_text.h"

#include <climits>
#include <mbstring.h>

#include "engine/platform/win32/windows_api.h"

namespace {

// The system's default character stands in for a unit with no narrow form.
// UTF-8 (the code page the programs' manifest asks for) takes no such flags:
// there a lone surrogate, the one unit without a form, fails the conversion
// and is replaced here.
DWORD ToNarrowFlags()
{
    return GetACP() == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_COMPOSITECHECK | WC_DEFAULTCHAR;
}

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

int ToNarrow(const char16_t* wide, size_t length, char* output, size_t capacity)
{
    return WideCharToMultiByte(CP_ACP, ToNarrowFlags(), reinterpret_cast<LPCWCH>(wide), static_cast<int>(length),
                               output, static_cast<int>(capacity), nullptr, nullptr);
}

}  // namespace

size_t OsWideToNarrow(const char16_t* wide, size_t length, char* output, size_t capacity)
{
    if (length == 0 || capacity == 0) return 0;
    // The whole text in one call when it fits; the system refuses a conversion
    // that does not fit (or, in UTF-8, holds a lone surrogate), so then it goes
    // character by character up to the first that does not fit.
    if (length <= INT_MAX && capacity <= INT_MAX) {
        const int written = ToNarrow(wide, length, output, capacity);
        if (written > 0) return static_cast<size_t>(written);
    }
    size_t written = 0;
    for (size_t i = 0; i < length;) {
        const size_t units = i + 1 < length && IsHighSurrogate(wide[i]) && IsLowSurrogate(wide[i + 1]) ? 2 : 1;
        char bytes[8];
        int count = ToNarrow(wide + i, units, bytes, sizeof bytes);
        if (count <= 0) {  // no narrow form
            bytes[0] = '?';
            count = 1;
        }
        if (written + static_cast<size_t>(count) > capacity) break;
        for (int b = 0; b < count; ++b) output[written++] = bytes[b];
        i += units;
    }
    return written;
}

size_t OsNarrowToWide(const char* text, size_t length, char16_t* output, size_t capacity)
{
    if (length == 0 || capacity == 0 || length > INT_MAX) return 0;
    const int needed = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0);
    if (needed <= 0) return 0;
    if (static_cast<size_t>(needed) <= capacity)
        return static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length),
                                                       reinterpret_cast<LPWSTR>(output), needed));
    // Too long: convert into a scratch copy and keep the units that fit, never
    // half of a surrogate pair.
    WCHAR* all = static_cast<WCHAR*>(HeapAlloc(GetProcessHeap(), 0, static_cast<size_t>(needed) * sizeof(WCHAR)));
    if (!all) return 0;
    MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), all, needed);
    size_t kept = capacity;
    if (IsHighSurrogate(static_cast<char16_t>(all[kept - 1]))) --kept;
    for (size_t i = 0; i < kept; ++i) output[i] = static_cast<char16_t>(all[i]);
    HeapFree(GetProcessHeap(), 0, all);
    return kept;
}

int OsCompareTextMb(const char* a, const char* b)
{
    return _mbscmp(reinterpret_cast<const unsigned char*>(a), reinterpret_cast<const unsigned char*>(b));
}
