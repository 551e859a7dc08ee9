// Fuzz target: the formatter core, narrow and wide, with a fuzzed format and a
// fixed table of arguments (numbers at the limits, short, empty, long and
// multi-byte strings). The output buffer has room for the largest result a
// format of this size can give, so any write past it is a fault.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/runtime/format_core.h"

namespace {

const std::string longNarrow(400, 'n');
const std::u16string longWide(400, u'w');

// The arguments, taken in turn and from the start again after the last.
struct SlotArgs {
    uint32_t Int() { return ints[intIndex++ % 5]; }
    const char* Text() { return texts[textIndex++ % 4]; }
    const char16_t* WideText() { return wideTexts[wideIndex++ % 4]; }

    const uint32_t ints[5] = {0, 7, 0xFFFFFFFF, 0x80000000, 4560};
    const char* texts[4] = {"", "ab", longNarrow.c_str(), "\xe2\x82\xac\xff\xc3"};
    const char16_t* wideTexts[4] = {u"", u"ab", longWide.c_str(), u"\u20ac\xd800x"};
    size_t intIndex = 0, textIndex = 0, wideIndex = 0;
};

// A field (at most FORMAT_FIELD_MAX characters) takes at least two format
// characters; any other format character gives at most one.
constexpr size_t MOST_PER_FORMAT_CHARACTER = (FORMAT_FIELD_MAX + 1) / 2;

template <typename Char>
void FormatFuzzed(const uint8_t* data, size_t size)
{
    std::basic_string<Char> format(size / sizeof(Char), Char{0});
    std::memcpy(format.data(), data, format.size() * sizeof(Char));
    std::vector<Char> output(format.size() * MOST_PER_FORMAT_CHARACTER + 1);
    SlotArgs args;
    size_t count = format_core::Format(output.data(), ~size_t{0}, format.c_str(), args);
    if (output[count] != 0) {
        __builtin_trap();  // the count must point at the terminator
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FormatFuzzed<char>(data, size);
    FormatFuzzed<char16_t>(data, size);
    return 0;
}
