// Fuzz target: ScanString and ScanStringWide with a fuzzed format and text (the
// input up to its first zero byte is the format, the rest the text). Every
// destination has the 64 characters of room a text conversion needs; the format
// is cut after its 16th %, so it never asks for more destinations than given.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/runtime/scan.h"

namespace {

constexpr int DESTINATIONS = 16;

template <typename Char>
std::basic_string<Char> UnitsOf(const uint8_t* data, size_t size)
{
    std::basic_string<Char> units(size / sizeof(Char), Char{0});
    std::memcpy(units.data(), data, units.size() * sizeof(Char));
    return units;
}

// Cuts the text after its 16th percent sign: no format takes more destinations.
template <typename Char>
void KeepDestinationsInReach(std::basic_string<Char>& format)
{
    int percents = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && ++percents == DESTINATIONS) {
            format.resize(i + 1);
            return;
        }
    }
}

template <typename Char, typename ScanFunction>
void ScanFuzzed(const uint8_t* data, size_t size, ScanFunction scan)
{
    const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    size_t formatSize = zero != nullptr ? static_cast<size_t>(zero - data) : size;
    size_t textStart = zero != nullptr ? formatSize + 1 : size;
    std::basic_string<Char> format = UnitsOf<Char>(data, formatSize);
    std::basic_string<Char> text = UnitsOf<Char>(data + textStart, size - textStart);
    KeepDestinationsInReach(format);
    alignas(8) static Char slots[DESTINATIONS][64];
    void* d[DESTINATIONS];
    for (int i = 0; i < DESTINATIONS; ++i) {
        d[i] = slots[i];
    }
    scan(text.c_str(), format.c_str(), d);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ScanFuzzed<char>(data, size, [](const char* text, const char* format, void** d) {
        ScanString(text, format, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10],
                   d[11], d[12], d[13], d[14], d[15]);
    });
    ScanFuzzed<char16_t>(data, size, [](const char16_t* text, const char16_t* format, void** d) {
        ScanStringWide(text, format, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9],
                       d[10], d[11], d[12], d[13], d[14], d[15]);
    });
    return 0;
}
