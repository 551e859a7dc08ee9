// The run code's text envelope: version prefix, base64url, packing, checksum.
#include "capture/run_code_envelope.h"

#include "capture/run_packing.h"

namespace {

// Turns an envelope into the text of a run code and back, and unpacks the plain bytes once they
// match their checksum. Writer and reader mirror each other: byte 0 is the packing, bytes 1 to 4
// the checksum, the rest the payload. Neither looks at what the payload means: the checksum covers
// the plain bytes, so a compressed payload has to be inflated between ReadRunCodeEnvelope and
// UnpackCheckedRun. RunCodeOfLink comes before both, since the reader does not strip blanks or
// link text.
constexpr std::string_view BASE64URL = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr size_t ENVELOPE_HEAD_BYTES = 5;
// Versions are written in decimal; this many digits is plenty and bounds the
// number read.
constexpr size_t MAX_VERSION_DIGITS = 4;

// A character's place in the alphabet is its value: 'A' is 0, '_' is 63. Anything else gives -1,
// '=' included, so padded text is refused.
int8_t Base64Value(char c)
{
    size_t at = BASE64URL.find(c);
    return at == std::string_view::npos ? int8_t{-1} : static_cast<int8_t>(at);
}

std::string Base64UrlEncode(std::span<const uint8_t> bytes)
{
    std::string text;
    // Four characters for three bytes, rounded up: 5 bytes give (20 + 2) / 3 = 7 characters.
    text.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t bits = 0;
    int bitCount = 0;
    for (uint8_t byte : bytes) {
        // Bits already written are not cleared; they shift out at the top, and the mask below
        // hides them.
        bits = (bits << 8) | byte;
        bitCount += 8;
        while (bitCount >= 6) {
            bitCount -= 6;
            text += BASE64URL[(bits >> bitCount) & 0x3F];
        }
    }
    if (bitCount > 0) {
        // The 2 or 4 bits left over go to the top of a last character, filled with zeros: the
        // single byte 0xFF becomes "_w".
        text += BASE64URL[(bits << (6 - bitCount)) & 0x3F];
    }
    return text;
}

// On false, bytes may hold the part decoded so far, so it counts only on true.
bool Base64UrlDecode(std::string_view text, std::vector<uint8_t>& bytes)
{
    // A lone last character holds fewer than 8 bits: no byte ends there.
    if (text.size() % 4 == 1) {
        return false;
    }
    bytes.clear();
    bytes.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int bitCount = 0;
    for (char c : text) {
        int8_t value = Base64Value(c);
        if (value < 0) {
            return false;
        }
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<uint8_t>(bits >> bitCount));
        }
    }
    // The unused low bits of the last character are zero in every code made.
    return (bits & ((1u << bitCount) - 1)) == 0;
}

}  // namespace

uint32_t RunCodeChecksum(std::span<const uint8_t> plain)
{
    uint32_t hash = 0x811c9dc5u;
    for (uint8_t byte : plain) {
        // The product wraps modulo 2^32, as the hash intends. Xor before multiply is part of the
        // format: swapping them would make existing codes fail their check.
        hash = (hash ^ byte) * 0x01000193u;
    }
    return hash;
}

std::string WriteRunCodeEnvelope(const RunCodeEnvelope& envelope)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(ENVELOPE_HEAD_BYTES + envelope.payload.size());
    bytes.push_back(static_cast<uint8_t>(envelope.packing));
    for (int shift = 0; shift < 32; shift += 8) {
        // Low byte first, whatever the machine's byte order: 0x12345678 is written as 78 56 34 12.
        bytes.push_back(static_cast<uint8_t>(envelope.checksum >> shift));
    }
    bytes.insert(bytes.end(), envelope.payload.begin(), envelope.payload.end());
    return std::to_string(RUN_CODE_VERSION) + "." + Base64UrlEncode(bytes);
}

// The envelope is changed only after every check has passed; a false return leaves it as it was.
bool ReadRunCodeEnvelope(std::string_view code, RunCodeEnvelope& envelope, std::string& error)
{
    size_t dot = code.find('.');
    bool versionIsNumber = dot != std::string_view::npos && dot > 0 && dot <= MAX_VERSION_DIGITS;
    for (size_t i = 0; versionIsNumber && i < dot; ++i) {
        versionIsNumber = code[i] >= '0' && code[i] <= '9';
    }
    if (!versionIsNumber) {
        error = "not a run code";
        return false;
    }
    int32_t version = 0;
    for (char digit : code.substr(0, dot)) {
        // At most four digits get here, so the value stays within 9999 and cannot overflow.
        version = version * 10 + (digit - '0');
    }
    if (version != RUN_CODE_VERSION) {
        error = "a run code of version " + std::to_string(version) + "; this program reads version " +
                std::to_string(RUN_CODE_VERSION);
        return false;
    }
    std::string_view text = code.substr(dot + 1);
    // The same rounding as in Base64UrlEncode, for the largest payload. Checking it before
    // decoding bounds the memory a pasted text can claim.
    constexpr size_t MAX_TEXT = ((RUN_PACKING_MAX_BYTES + ENVELOPE_HEAD_BYTES) * 4 + 2) / 3;
    if (text.size() > MAX_TEXT) {
        error = "the run code is longer than any run code can be";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!Base64UrlDecode(text, bytes) || bytes.size() < ENVELOPE_HEAD_BYTES) {
        error = "the run code is damaged or cut short";
        return false;
    }
    // Checked before the cast, so the envelope never holds a packing without a name.
    if (bytes[0] > static_cast<uint8_t>(RunCodePacking::DEFLATE)) {
        error = "the run code is damaged (unknown packing " + std::to_string(bytes[0]) + ")";
        return false;
    }
    envelope.packing = static_cast<RunCodePacking>(bytes[0]);
    envelope.checksum = 0;
    for (int i = 0; i < 4; ++i) {
        envelope.checksum |= static_cast<uint32_t>(bytes[1 + i]) << (8 * i);
    }
    envelope.payload.assign(bytes.begin() + ENVELOPE_HEAD_BYTES, bytes.end());
    return true;
}

bool UnpackCheckedRun(std::span<const uint8_t> plain, uint32_t checksum, RecordedRun& run, std::string& error)
{
    // Comparing first lets a mistyped or shortened code be reported as damage, before UnpackRun
    // gives a more puzzling reason.
    if (RunCodeChecksum(plain) != checksum) {
        error = "the run code is damaged or cut short (its checksum does not match)";
        return false;
    }
    if (!UnpackRun(plain, run, error)) {
        error = "the run code is damaged: " + error;
        return false;
    }
    return true;
}

std::string_view RunCodeOfLink(std::string_view text)
{
    constexpr std::string_view BLANKS = " \t\r\n";
    const size_t first = text.find_first_not_of(BLANKS);
    text = first == std::string_view::npos ? std::string_view() : text.substr(first);
    // For empty text find_last_not_of gives npos, and npos + 1 wraps to 0, so the result stays
    // empty.
    text = text.substr(0, text.find_last_not_of(BLANKS) + 1);
    size_t hash = text.find('#');
    if (hash == std::string_view::npos) {
        return text;
    }
    std::string_view fragment = text.substr(hash + 1);
    while (!fragment.empty()) {
        size_t amp = fragment.find('&');
        std::string_view field = fragment.substr(0, amp);
        // The name must start a field, in any position: "at=5&run=CODE" works too. The first match
        // wins.
        if (field.starts_with("run=")) {
            return field.substr(4);
        }
        // The last field has no '&' after it. Without this case npos + 1 would remove nothing and
        // the loop would never end.
        fragment.remove_prefix(amp == std::string_view::npos ? fragment.size() : amp + 1);
    }
    // A fragment without a run gives empty text, which ReadRunCodeEnvelope then reports as "not a
    // run code".
    return {};
}
