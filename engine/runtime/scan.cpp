// Formatted input: one template reader over a text or a stream source, narrow
// and wide.
#include "engine/runtime/scan.h"

#include <cstdarg>
#include <cstddef>

#include "engine/base/engine_assert.h"
#include "engine/runtime/digits.h"
#include "engine/runtime/file.h"
#include "engine/runtime/number.h"

namespace {

// Walks a format and an input side by side, matching literals and turning each token into a stored
// value. The public functions wrap their input in a source and pass it, with the variable
// arguments, to Scan. Scan draws single characters through Next and whole tokens through
// ReadToken, then Store converts the token and writes it to the caller's destination. The input
// position lives in the source: a pointer for a text, the file's own position for a stream, which
// therefore stays moved after the scan.
constexpr size_t TOKEN_MAX = 63;

// A token's first TOKEN_MAX characters; the rest is taken and dropped.
template <typename Char>
struct Token {
    Char text[TOKEN_MAX + 1];
    size_t length = 0;

    // Characters past the limit still count as read by the source: a word of 100 stores 63, and
    // the next conversion starts after the 100th.
    void Take(uint32_t c)
    {
        if (length < TOKEN_MAX) {
            text[length++] = static_cast<Char>(c);
        }
    }
    // text has no terminator until this runs. length is at most 63, which keeps the write inside
    // the array.
    const Char* Finished()
    {
        text[length] = 0;
        return text;
    }
};

bool IsSpace(uint32_t c) { return c == ' ' || c == '\n' || c == '\t'; }
// The subtraction is unsigned: '/' (47) wraps to 0xFFFFFFFF and fails, so one comparison checks
// both ends.
bool IsDecimal(uint32_t c) { return c - '0' < 10; }

// Input from a text: the position never passes the terminator.
template <typename Char>
class TextSource {
public:
    explicit TextSource(const Char* text) : p(text) {}

    // The next character, and a step past it; 0 at the end, without a step.
    uint32_t Next() { return *p != 0 ? CharUnit(*p++) : 0; }

    void ReadToken(uint32_t letter, uint32_t delimiter, int32_t width, Token<Char>& token)
    {
        // The end test comes first because a conversion that closes the format has 0 as its
        // delimiter, and the skip would otherwise match the terminator and run past it.
        while (*p != 0 && (CharUnit(*p) == delimiter || IsSpace(CharUnit(*p)))) {
            ++p;
        }
        switch (letter) {
        case 'c':
            for (int32_t count = width == -1 ? 1 : width; count > 0 && *p != 0; --count) {
                token.Take(CharUnit(*p++));
            }
            return;
        case 'd':
        case 'i':
            if (*p == '-') {
                token.Take(CharUnit(*p++));
            }
            TakeWhile(token, [](uint32_t c) { return IsDecimal(c); });
            return;
        case 's':
            TakeWhile(token, [delimiter](uint32_t c) { return c != delimiter && !IsSpace(c); });
            return;
        default:
            TakeWhile(token, [delimiter](uint32_t c) { return c != delimiter; });
        }
    }

private:
    template <typename Test>
    void TakeWhile(Token<Char>& token, Test test)
    {
        while (*p != 0 && test(CharUnit(*p))) {
            token.Take(CharUnit(*p++));
        }
    }

    const Char* p;
};

// Input from a stream, one narrow or 16-bit little-endian character per read.
template <typename Char>
class StreamSource {
public:
    explicit StreamSource(File* stream) : file(stream) { TOVI_ASSERT(file != nullptr); }

    // The next character, or END_OF_STREAM, which equals no character.
    uint32_t Next()
    {
        unsigned char bytes[sizeof(Char)];
        if (FileRead(bytes, sizeof bytes, file) < sizeof bytes) {
            return END_OF_STREAM;
        }
        return sizeof bytes == 1 ? bytes[0] : bytes[0] | bytes[sizeof bytes - 1] << 8;
    }

    void ReadToken(uint32_t letter, uint32_t delimiter, int32_t width, Token<Char>& token)
    {
        uint32_t c = Next();
        while (c != END_OF_STREAM && (c == delimiter || IsSpace(c))) {
            c = Next();
        }
        // The token stays empty, yet Scan still hands it to Store, so the conversion uses its
        // destination and can be counted.
        if (c == END_OF_STREAM) {
            return;
        }
        switch (letter) {
        case 'c':
            token.Take(c);
            // c is already the first character, hence the start at 1; a width of -1 fails at once.
            // Testing the width before calling Next keeps an extra character from being consumed.
            for (int32_t taken = 1; taken < width && (c = Next()) != END_OF_STREAM; ++taken) {
                token.Take(c);
            }
            return;  // nothing is given back
        case 'd':
        case 'i':
            TakeWhile(c, token, [](uint32_t d) { return IsDecimal(d); });
            return;
        case 's':
            TakeWhile(c, token, [delimiter](uint32_t d) { return d != delimiter && !IsSpace(d); });
            return;
        default:
            TakeWhile(c, token, [delimiter](uint32_t d) { return d != delimiter; });
        }
    }

private:
    static constexpr uint32_t END_OF_STREAM = 0xFFFFFFFF;

    // Takes characters from c on while they pass the test. The character that
    // fails is given back, unless it was the first (then it is consumed).
    template <typename Test>
    void TakeWhile(uint32_t c, Token<Char>& token, Test test)
    {
        // Only %d and %i can fail here: ReadToken has already skipped delimiters and blanks, the
        // only characters the other tests refuse.
        if (!test(c)) {
            return;
        }
        token.Take(c);
        while ((c = Next()) != END_OF_STREAM) {
            if (!test(c)) {
                GiveBack();
                return;
            }
            token.Take(c);
        }
    }

    void GiveBack()
    {
        int32_t position;
        FileGetPos(file, &position);
        position -= static_cast<int32_t>(sizeof(Char));
        FileSetPos(file, &position);
    }

    File* file;
};

int32_t DecimalOf(const char* token) { return TextToInt(token); }
int32_t DecimalOf(const char16_t* token) { return TextToIntWide(token); }
int32_t OctalOf(const char* token) { return OctalTextToInt(token); }
int32_t OctalOf(const char16_t* token) { return OctalTextToIntWide(token); }
int32_t HexOf(const char* token) { return HexTextToInt(token); }
int32_t HexOf(const char16_t* token) { return HexTextToIntWide(token); }

// Stores a token by its letter; returns 1 when it was stored.
template <typename Char>
int32_t Store(uint32_t letter, Token<Char>& token, void* destination)
{
    const Char* text = token.Finished();
    switch (letter) {
    case 'c':
    case 's': {
        auto* out = static_cast<Char*>(destination);
        // The bound includes the terminator, so up to 64 characters are written.
        for (size_t i = 0; i <= token.length; ++i) {
            out[i] = text[i];
        }
        return 1;
    }
    case 'd':
    case 'i':
    case 'u':
        *static_cast<int32_t*>(destination) = DecimalOf(text);
        return 1;
    case 'o':
        *static_cast<int32_t*>(destination) = OctalOf(text);
        return 1;
    case 'x':
        *static_cast<int32_t*>(destination) = HexOf(text);
        return 1;
    default:
        return 0;
    }
}

// The walk over the format; destinations are read as void* and cast by letter.
template <typename Char, typename Source>
int32_t Scan(Source& source, const Char* format, va_list args)
{
    int32_t count = 0;
    const Char* f = format;
    while (*f != 0) {
        if (*f != '%' || f[1] == '%') {
            // Next has already stepped past a character that fails to match, so a stream stays
            // beyond it when the scan ends.
            if (source.Next() != CharUnit(*f)) {
                return count;
            }
            f += *f == '%' ? 2 : 1;
            continue;
        }
        ++f;
        while (IsSpace(CharUnit(*f))) {
            ++f;
        }
        // -1 stands for no width; ReadToken looks at the width for %c alone.
        int32_t width = IsDecimal(CharUnit(*f)) ? static_cast<int32_t>(ReadDecimalDigits(f)) : -1;
        // The size letter changes nothing in Store: %hd still writes a whole int32_t.
        if (*f == 'l' || *f == 'L' || *f == 'h') {
            ++f;
        }
        if (*f == 0) {
            return count;
        }
        // Leaves f on the character after the letter, which serves as the delimiter but is not
        // consumed. With "%d,%d" on "12,34" the first token is 12, then the comma is matched as a
        // literal. In "%s%s" the delimiter is the second %, so a % in the input ends the first
        // token.
        uint32_t letter = CharUnit(*f++);
        Token<Char> token;
        source.ReadToken(letter, CharUnit(*f), width, token);
        count += Store(letter, token, va_arg(args, void*));
    }
    return count;
}

}  // namespace

int32_t ScanString(const char* text, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    TextSource<char> source(text);
    int32_t count = Scan(source, format, args);
    // Scan has drawn from args, so its value is now fit only for va_end.
    va_end(args);
    return count;
}

int32_t ScanFile(File* file, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    StreamSource<char> source(file);
    int32_t count = Scan(source, format, args);
    va_end(args);
    return count;
}

int32_t ScanStringWide(const char16_t* text, const char16_t* format, ...)
{
    va_list args;
    va_start(args, format);
    TextSource<char16_t> source(text);
    int32_t count = Scan(source, format, args);
    va_end(args);
    return count;
}

int32_t ScanFileWide(File* file, const char16_t* format, ...)
{
    va_list args;
    va_start(args, format);
    StreamSource<char16_t> source(file);
    int32_t count = Scan(source, format, args);
    va_end(args);
    return count;
}
