// The clipboard on Windows: the text as Unicode text, owned by the main window.
#include "app/clipboard.h"

#include <cstring>

#include "app/win32/win32_shell.h"
#include "app/win32/win32_text.h"

bool PutOnClipboard(const std::string& text, std::string& error)
{
    const std::wstring wide = Wide(text);
    const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
    void* at = data ? GlobalLock(data) : nullptr;
    if (!at) {
        if (data) GlobalFree(data);
        error = Reason("the clipboard's memory");
        return false;
    }
    std::memcpy(at, wide.c_str(), bytes);
    GlobalUnlock(data);
    if (!OpenClipboard(MainWindow)) {
        GlobalFree(data);
        error = Reason("the clipboard");
        return false;
    }
    EmptyClipboard();
    // Once set, the data is the system's; when it is refused it stays ours.
    const bool set = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
    if (!set) {
        error = Reason("the clipboard");
        GlobalFree(data);
    }
    CloseClipboard();
    return set;
}
