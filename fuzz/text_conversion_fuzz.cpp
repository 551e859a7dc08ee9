// The text layer's UTF-8 <-> UTF-16 conversions on any text, each into an
// output of exactly the room its contract promises, so that a write past it
// is an overrun the sanitizer stops. A text that converts without a
// replacement comes back as a prefix of itself (a cut falls only between
// characters).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/base/engine_assert.h"
#include "engine/runtime/text.h"

namespace {

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// NarrowToWide's room: a unit for every byte, and the terminator.
std::u16string ToWide(const std::string& narrow)
{
    const auto room = std::make_unique<char16_t[]>(narrow.size() + 1);
    NarrowToWide(room.get(), narrow.c_str());
    const std::u16string wide = room.get();
    TOVI_ASSERT(wide.size() <= narrow.size());
    return wide;
}

// WideToNarrow's room: two bytes for every unit, and the terminator.
std::string ToNarrow(const std::u16string& wide)
{
    const auto room = std::make_unique<char[]>(2 * wide.size() + 1);
    WideToNarrow(room.get(), wide.c_str());
    const std::string narrow = room.get();
    TOVI_ASSERT(narrow.size() <= 2 * wide.size());
    return narrow;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool StartsWith(const std::u16string& text, const std::u16string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The bytes as a narrow text, up to the first zero.
    const auto* bytes = reinterpret_cast<const char*>(data);
    const auto* zero = static_cast<const char*>(std::memchr(bytes, 0, size));
    const std::string narrow(bytes, zero ? static_cast<size_t>(zero - bytes) : size);
    const std::u16string wide = ToWide(narrow);
    if (wide.find(u'\uFFFD') == std::u16string::npos) {
        TOVI_ASSERT(StartsWith(narrow, ToNarrow(wide)));
    }

    // The bytes as little-endian UTF-16 units, up to the first zero unit.
    std::u16string units;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (unit == 0) break;
        units.push_back(unit);
    }
    const std::string converted = ToNarrow(units);
    bool pairedSurrogates = true;
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            ++i;
        } else if (IsSurrogate(units[i])) {
            pairedSurrogates = false;
        }
    }
    if (pairedSurrogates) {
        TOVI_ASSERT(StartsWith(units, ToWide(converted)));
    }
    return 0;
}
