// Rect, Point and Triangle: the plain shapes that drawing operations take.
#pragma once

#include <cstdint>

// Right and bottom are exclusive: the rectangle is (right - left) x (bottom - top).
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

struct Triangle {
    int32_t x0 = 0, y0 = 0;
    int32_t x1 = 0, y1 = 0;
    int32_t x2 = 0, y2 = 0;
};
