// The score server's request on WinHTTP.
#include "app/score/score_post.h"

#include "engine/platform/win32/windows_api.h"

#include <winhttp.h>

#include <chrono>
#include <string>

#include "app/win32/win32_text.h"

namespace {

// A WinHTTP handle, closed when it goes.
class HttpHandle {
public:
    // Takes over the handle. Null is accepted, tests as false and is not closed, so a failed
    // WinHTTP call can be wrapped directly and checked afterwards.
    explicit HttpHandle(HINTERNET handle) : handle(handle) {}
    ~HttpHandle()
    {
        if (handle) {
            WinHttpCloseHandle(handle);
        }
    }
    // A copy would close the same handle a second time.
    HttpHandle(const HttpHandle&) = delete;
    HttpHandle& operator=(const HttpHandle&) = delete;
    explicit operator bool() const { return handle != nullptr; }
    HINTERNET get() const { return handle; }

private:
    HINTERNET handle;
};

// WinHTTP's words for its last error, or its number.
std::string LastHttpError()
{
    // Read first, since the calls below may replace the last error.
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    // WinHTTP's own messages are in winhttp.dll, not in the system's table, so both are searched.
    // Inserts are ignored because no arguments are passed for them.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE |
                                            FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        GetModuleHandleW(L"winhttp.dll"), code, 0,
                                        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string said = length > 0 && text ? Utf8(text) : "";
    LocalFree(text);
    // System messages end in a full stop and a line break; without them the text fits inside a
    // longer line.
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == ' ' || said.back() == '.')) {
        said.pop_back();
    }
    return said.empty() ? "WinHTTP error " + std::to_string(code) : said;
}

}  // namespace

bool PostScoreJson(const std::string& url, const std::string& json, const std::atomic<bool>& abandoned,
                   ScoreAnswer& answer, std::string& error)
{
    // The status is filled in only at the very end, so after a failure it is still the initial
    // one, though the body may hold the chunks read so far.
    answer = {};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(SCORE_REQUEST_TIMEOUT_MS);
    const std::wstring wideUrl = Wide(url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    // A length of -1 with a null pointer asks for a pointer into wideUrl and the part's real
    // length. The parts are not zero-terminated, so they are copied by length while wideUrl still
    // exists.
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(wideUrl.c_str(), 0, 0, &parts)) {
        error = "the URL cannot be used: " + LastHttpError();
        return false;
    }
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    // The query comes apart from the path and must be joined to it again: "/a" and "?b=1" make
    // "/a?b=1".
    const std::wstring path = std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) +
                              std::wstring(parts.lpszExtraInfo, parts.dwExtraInfoLength);

    HttpHandle session(WinHttpOpen(L"drelk", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                   WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) {
        error = LastHttpError();
        return false;
    }
    // The limits are for resolving, connecting, sending and receiving, in that order. Each read
    // gets the receive limit anew, so a server that trickles its answer is stopped only by the
    // deadline checked in the loop.
    WinHttpSetTimeouts(session.get(), SCORE_CONNECT_TIMEOUT_MS, SCORE_CONNECT_TIMEOUT_MS, SCORE_REQUEST_TIMEOUT_MS,
                       SCORE_REQUEST_TIMEOUT_MS);
    HttpHandle connection(WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
    // The three handles close in reverse order of declaration: request, connection, session. HTTPS
    // needs the secure flag; the port alone does not turn it on.
    HttpHandle request(connection ? WinHttpOpenRequest(connection.get(), L"POST", path.c_str(), nullptr,
                                                       WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                       parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0)
                                  : nullptr);
    const auto size = static_cast<DWORD>(json.size());
    // The first step that fails ends the chain, so LastHttpError still speaks of that step. The
    // flag is looked at between calls only: setting it does not interrupt a send or a receive that
    // is waiting.
    if (!request ||
        !WinHttpSendRequest(request.get(), L"Content-Type: application/json\r\n", static_cast<DWORD>(-1),
                            const_cast<char*>(json.data()), size, size, 0) ||
        abandoned || !WinHttpReceiveResponse(request.get(), nullptr)) {
        error = abandoned ? "abandoned" : LastHttpError();
        return false;
    }
    DWORD status = 0;
    DWORD statusSize = sizeof status;
    if (!WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &statusSize, WINHTTP_NO_HEADER_INDEX)) {
        error = LastHttpError();
        return false;
    }
    for (;;) {
        char buffer[4096];
        DWORD read = 0;
        if (!WinHttpReadData(request.get(), buffer, sizeof buffer, &read)) {
            error = LastHttpError();
            return false;
        }
        // A successful read of no bytes is the end of the answer.
        if (read == 0) {
            break;
        }
        // Checked before the append, so the body never grows past the limit; an answer of exactly
        // the limit passes.
        if (answer.body.size() + read > SCORE_ANSWER_LIMIT) {
            error = "the answer is longer than " + std::to_string(SCORE_ANSWER_LIMIT / 1024) + " KiB";
            return false;
        }
        if (abandoned || std::chrono::steady_clock::now() > deadline) {
            error = abandoned ? "abandoned" : "the answer took longer than the time allowed";
            return false;
        }
        answer.body.append(buffer, read);
    }
    // True means that an answer was read to its end, whatever its status: a 404 or 500 comes back
    // here too.
    answer.status = static_cast<int>(status);
    return true;
}
