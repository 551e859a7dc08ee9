// Test helper: a narrow text widened unit by unit, to run narrow cases through
// the wide twins.
#pragma once

#include <string>

#include "engine/runtime/text.h"

inline std::u16string Widened(const std::string& text)
{
    std::u16string wide(text.size() + 1, u'\0');
    WidenText(wide.data(), text.c_str());
    wide.pop_back();
    return wide;
}
