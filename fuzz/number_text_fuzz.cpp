// Fuzz target: the text-to-number conversions, narrow and wide, on fuzzed text
// with a fuzzed base (the first byte, -2..40, so bad bases come up too). Checks
// that every end pointer stays inside the text and that a number written in a
// base reads back to itself.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/runtime/number.h"

namespace {

void Check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

template <typename Char>
void ConvertFuzzed(const uint8_t* data, size_t size, int32_t base)
{
    std::basic_string<Char> text(size / sizeof(Char), Char{0});
    std::memcpy(text.data(), data, text.size() * sizeof(Char));
    const Char* start = text.c_str();
    const Char* last = start + text.size();
    const Char* end = nullptr;
    uint32_t value;
    if constexpr (sizeof(Char) == 1) {
        TextToInt(start);
        HexTextToInt(start);
        OctalTextToInt(start);
        TextToLong(start, &end, base);
        Check(end >= start && end <= last);
        value = TextToULong(start, &end, base);
        Check(end >= start && end <= last);
        TextToFixed(start, &end);
        Check(end >= start && end <= last);
        if (base >= 2 && base <= 36) {
            char digits[40];
            Check(TextToULong(UIntToText(value, digits, base), nullptr, base) == value);
        }
    } else {
        TextToIntWide(start);
        HexTextToIntWide(start);
        OctalTextToIntWide(start);
        TextToLongWide(start, &end, base);
        Check(end >= start && end <= last);
        value = TextToULongWide(start, &end, base);
        Check(end >= start && end <= last);
        TextToFixedWide(start, &end);
        Check(end >= start && end <= last);
        if (base >= 2 && base <= 36) {
            char16_t digits[40];
            Check(TextToULongWide(UIntToTextWide(value, digits, base), nullptr, base) == value);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    int32_t base = static_cast<int32_t>(data[0] % 43) - 2;
    ConvertFuzzed<char>(data + 1, size - 1, base);
    ConvertFuzzed<char16_t>(data + 1, size - 1, base);
    return 0;
}
