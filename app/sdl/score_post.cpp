// The score server's request on libcurl.
#include "app/score/score_post.h"

#include <curl/curl.h>

#include <mutex>

namespace {

// Sends one JSON text by HTTP POST and collects the answer, blocking the calling thread until
// libcurl is done. A Transfer on the caller's stack links the request to its two callbacks:
// TakeAnswer fills the body through it and GoOn reads the abandon flag through it. Either callback
// can end the transfer early.
struct Transfer {
    std::string* body;
    const std::atomic<bool>* abandoned;
    bool tooLong = false;
};

size_t TakeAnswer(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Checked before appending, so the body never grows past the limit; an answer of exactly
    // SCORE_ANSWER_LIMIT bytes still fits.
    if (transfer->body->size() + bytes > SCORE_ANSWER_LIMIT) {
        transfer->tooLong = true;
        return 0;  // libcurl stops with a write error
    }
    transfer->body->append(data, bytes);
    return bytes;
}

// A nonzero return makes libcurl abort the transfer, so setting the flag from another thread ends
// the request at the next progress call.
int GoOn(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Transfer*>(user)->abandoned->load() ? 1 : 0;
}

// libcurl's global set-up, once, before the first handle (it is not safe to
// run beside other threads' use of libcurl).
void SetUpOnce()
{
    static std::once_flag done;
    std::call_once(done, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

bool PostScoreJson(const std::string& url, const std::string& json, const std::atomic<bool>& abandoned,
                   ScoreAnswer& answer, std::string& error)
{
    SetUpOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        error = "the HTTP library could not start";
        return false;
    }
    answer = {};
    Transfer transfer{&answer.body, &abandoned};
    char reason[CURL_ERROR_SIZE] = "";
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps this pointer without copying the text, so json must stay unchanged until
    // curl_easy_perform returns.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, json.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(json.size()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(SCORE_CONNECT_TIMEOUT_MS));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(SCORE_REQUEST_TIMEOUT_MS));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, TakeAnswer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress calls are off by default; without this line GoOn would never run and abandoned
    // would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, GoOn);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // Tested before the result, because stopping in TakeAnswer also gives a libcurl error, whose
    // text would hide the real reason.
    if (transfer.tooLong) {
        error = "the answer is longer than " + std::to_string(SCORE_ANSWER_LIMIT / 1024) + " KiB";
        return false;
    }
    if (result != CURLE_OK) {
        error = reason[0] ? reason : curl_easy_strerror(result);
        return false;
    }
    // An HTTP error such as 404 also gets here and returns true: the caller has to read the
    // status.
    answer.status = static_cast<int>(status);
    return true;
}
