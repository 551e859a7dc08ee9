// Run codes in the page: the page's script does the compressing with the
// browser's streams, this module everything else (packing, checksum,
// envelope, unpacking), so there is one reader of codes. Bytes go both ways
// through one exchange buffer in the module's memory.
#include <cstdint>
#include <string>
#include <vector>

#include "app/web/page_export.h"
#include "app/web/page_run.h"
#include "capture/run.h"
#include "capture/run_code_envelope.h"
#include "capture/run_packing.h"

namespace {

std::vector<uint8_t> exchange;
std::vector<uint8_t> packedGame;  // the last game packed, waiting for its compressed form
uint32_t expectedChecksum = 0;    // of the code being opened
RecordedRun openedRun;
std::string message;

int32_t Refuse(std::string reason)
{
    message = std::move(reason);
    return -1;
}

// A length the page gave for what it put in the exchange buffer.
bool InExchange(int32_t length)
{
    return length >= 0 && static_cast<size_t>(length) <= exchange.size();
}

int32_t Exchanged(const std::string& text)
{
    exchange.assign(text.begin(), text.end());
    return static_cast<int32_t>(exchange.size());
}

}  // namespace

// The exchange buffer, made size bytes long (its address moves when it grows).
PAGE_EXPORT("drelk_run_buffer") uint8_t* DrelkRunBuffer(int32_t size)
{
    if (size >= 0) {
        exchange.resize(static_cast<size_t>(size));
    }
    return exchange.data();
}

// The last refusal, as text in the exchange buffer; its length.
PAGE_EXPORT("drelk_run_message") int32_t DrelkRunMessage()
{
    return Exchanged(message);
}

// Games of the page's run that have ended so far.
PAGE_EXPORT("drelk_run_games_ended") int32_t DrelkRunGamesEnded()
{
    return ThePageRun().GamesEnded();
}

// The run of the last game that ended, packed into the exchange buffer for
// the page to compress: its length, or -1.
PAGE_EXPORT("drelk_run_pack_last_game") int32_t DrelkRunPackLastGame()
{
    RecordedRun run;
    std::string error;
    if (!ThePageRun().LastGame(run, error) || !PackRun(run, packedGame, error)) {
        return Refuse(error);
    }
    exchange = packedGame;
    return static_cast<int32_t>(exchange.size());
}

// The exchange buffer holds a run's text (length bytes), a hall of fame's
// entry: the run packed into the exchange buffer for the page to compress, as
// drelk_run_pack_last_game does; its length, or -1.
PAGE_EXPORT("drelk_run_pack_text") int32_t DrelkRunPackText(int32_t length)
{
    if (!InExchange(length)) {
        return Refuse("the page gave a run longer than it handed over");
    }
    RecordedRun run;
    ScriptError scriptError;
    std::string error;
    if (!ParseRun(std::string_view(reinterpret_cast<const char*>(exchange.data()), static_cast<size_t>(length)), run,
                  scriptError)) {
        return Refuse("the run's line " + std::to_string(scriptError.line) + ": " + scriptError.message);
    }
    if (!PackRun(run, packedGame, error)) {
        return Refuse(error);
    }
    exchange = packedGame;
    return static_cast<int32_t>(exchange.size());
}

// The exchange buffer holds the packed game raw-deflated (length bytes; 0
// when the page could not compress): the code, in the buffer; its length.
PAGE_EXPORT("drelk_run_wrap") int32_t DrelkRunWrap(int32_t length)
{
    RunCodeEnvelope envelope;
    envelope.checksum = RunCodeChecksum(packedGame);
    if (InExchange(length) && length > 0 && static_cast<size_t>(length) < packedGame.size()) {
        envelope.packing = RunCodePacking::DEFLATE;
        envelope.payload.assign(exchange.begin(), exchange.begin() + length);
    } else {
        envelope.payload = packedGame;
    }
    return Exchanged(WriteRunCodeEnvelope(envelope));
}

// Opens the code or link in the exchange buffer (length bytes): 0 when its
// run is read, 1 when its payload, now in the buffer (the result of
// drelk_run_buffer(-1) and its length drelk_run_length()), is to be inflated
// and handed to drelk_run_inflated, -1 when it is refused.
PAGE_EXPORT("drelk_run_open") int32_t DrelkRunOpen(int32_t length)
{
    if (!InExchange(length)) {
        return Refuse("the page gave a code longer than it handed over");
    }
    std::string text(exchange.begin(), exchange.begin() + length);
    RunCodeEnvelope envelope;
    std::string error;
    if (!ReadRunCodeEnvelope(RunCodeOfLink(text), envelope, error)) {
        return Refuse(error);
    }
    if (envelope.packing == RunCodePacking::PLAIN) {
        return UnpackCheckedRun(envelope.payload, envelope.checksum, openedRun, error) ? 0 : Refuse(error);
    }
    expectedChecksum = envelope.checksum;
    exchange = std::move(envelope.payload);
    return 1;
}

PAGE_EXPORT("drelk_run_length") int32_t DrelkRunLength()
{
    return static_cast<int32_t>(exchange.size());
}

// The inflated payload is in the exchange buffer (length bytes): 0 when its
// run is read, -1 when it is refused.
PAGE_EXPORT("drelk_run_inflated") int32_t DrelkRunInflated(int32_t length)
{
    if (!InExchange(length)) {
        return Refuse("the page gave a run longer than it handed over");
    }
    std::string error;
    std::span<const uint8_t> plain(exchange.data(), static_cast<size_t>(length));
    return UnpackCheckedRun(plain, expectedChecksum, openedRun, error) ? 0 : Refuse(error);
}

// The opened run as script text (header lines, then events) in the exchange
// buffer; its length.
PAGE_EXPORT("drelk_run_script") int32_t DrelkRunScript()
{
    return Exchanged(FormatRun(openedRun));
}
