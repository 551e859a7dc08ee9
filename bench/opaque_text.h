// Benchmark helper: hides a text from the optimiser, so that no call sees a
// constant it could fold.
#pragma once

inline const char* Opaque(const char* text)
{
    const char* volatile hidden = text;
    return hidden;
}
