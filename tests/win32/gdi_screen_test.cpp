// The GDI screen in a real window: what reaches the window's pixels.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/screen.h"
#include "engine/platform/win32/windows_api.h"

namespace {

constexpr int32_t WIDTH = 320;
constexpr int32_t HEIGHT = 240;

// A borderless window whose client area is the screen's size, with its device
// context and the stock GUI font, as the shell hands them over.
class GdiScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "gdi screen test", WS_POPUP | WS_VISIBLE, 0, 0, WIDTH,
                                 HEIGHT, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        deviceContext = GetDC(window);
        font = GetStockObject(DEFAULT_GUI_FONT);
        windowHandle = window;
        const WindowDesc desc{&windowHandle, &deviceContext, &font, &WIDTH, &HEIGHT};
        screen = ScreenCreate(desc);
        // A known colour under everything, so that what the screen drew shows.
        const RECT all{0, 0, WIDTH, HEIGHT};
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(static_cast<HDC>(deviceContext), &all, blue);
        DeleteObject(blue);
    }
    void TearDown() override
    {
        if (screen) ScreenDestroy(screen);
        if (window) {
            ReleaseDC(window, static_cast<HDC>(deviceContext));
            DestroyWindow(window);
        }
    }

    COLORREF Pixel(int x, int y) const { return GetPixel(static_cast<HDC>(deviceContext), x, y); }
    void Fill(uint16_t value)
    {
        Rgb565* buffer = ScreenGetBuffer(screen);
        for (int32_t i = 0; i < WIDTH * HEIGHT; ++i) buffer[i].value = value;
    }
    // The client pixels brighter than black inside a box.
    int LitPixels(int left, int top, int right, int bottom) const
    {
        int lit = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) lit += Pixel(x, y) != RGB(0, 0, 0);
        return lit;
    }

    HWND window = nullptr;
    void* windowHandle = nullptr;
    void* deviceContext = nullptr;
    void* font = nullptr;
    ScreenHandle screen = nullptr;
};

TEST_F(GdiScreenTest, PresentsNothingBeforeBegin)
{
    ScreenPresent(screen);
    EXPECT_EQ(Pixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(WIDTH - 1, HEIGHT - 1), RGB(0, 0, 255));
}

TEST_F(GdiScreenTest, PresentsTheFrameBufferOneToOneTopRowFirst)
{
    ScreenBegin(screen);
    ScreenPresent(screen);
    EXPECT_EQ(Pixel(0, 0), RGB(0, 0, 0));  // a new frame buffer is black
    EXPECT_EQ(Pixel(WIDTH - 1, HEIGHT - 1), RGB(0, 0, 0));

    Rgb565* buffer = ScreenGetBuffer(screen);
    buffer[0].value = 0xFFFF;                                  // top-left
    buffer[WIDTH - 1].value = 0xF800;                          // top-right: red
    buffer[(HEIGHT - 1) * WIDTH].value = 0x07E0;               // bottom-left: green
    buffer[(HEIGHT - 1) * WIDTH + WIDTH - 1].value = 0x001F;   // bottom-right: blue
    ScreenPresent(screen);
    EXPECT_EQ(Pixel(0, 0), RGB(248, 252, 248));
    EXPECT_EQ(Pixel(WIDTH - 1, 0), RGB(248, 0, 0));
    EXPECT_EQ(Pixel(0, HEIGHT - 1), RGB(0, 252, 0));
    EXPECT_EQ(Pixel(WIDTH - 1, HEIGHT - 1), RGB(0, 0, 248));
    EXPECT_EQ(Pixel(1, 1), RGB(0, 0, 0));
}

TEST_F(GdiScreenTest, TextShowsInTheNextFrameOnlyOredOverThePicture)
{
    ScreenBegin(screen);
    Fill(0x001F);  // blue picture
    ScreenPutText(screen, "HELLO", 10, 20);
    ScreenPresent(screen);
    // White text ORed over blue is white; the rest stays blue.
    int white = 0;
    for (int y = 20; y < 40; ++y)
        for (int x = 10; x < 60; ++x) white += Pixel(x, y) == RGB(255, 255, 255);
    EXPECT_GT(white, 20);
    EXPECT_EQ(Pixel(200, 200), RGB(0, 0, 248));

    Fill(0);
    ScreenPresent(screen);
    EXPECT_EQ(LitPixels(0, 0, 100, 60), 0);
}

TEST_F(GdiScreenTest, TextColourAndClipping)
{
    ScreenBegin(screen);
    ScreenSetTextRGB(screen, 255, 0, 0);
    ScreenPutText(screen, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", -30, HEIGHT - 6);
    ScreenPutText(screen, "", 0, 0);
    ScreenPutText(screen, "X", WIDTH + 5, 0);
    ScreenPresent(screen);
    int red = 0;
    for (int x = 0; x < WIDTH; ++x)
        for (int y = HEIGHT - 6; y < HEIGHT; ++y) {
            const COLORREF pixel = Pixel(x, y);
            EXPECT_EQ(GetGValue(pixel), 0);
            EXPECT_EQ(GetBValue(pixel), 0);
            red += GetRValue(pixel) != 0;
        }
    EXPECT_GT(red, 50);
    EXPECT_EQ(LitPixels(0, 0, WIDTH, 20), 0);
}

// In a larger client the picture, its text with it, is enlarged by the largest
// whole factor that fits, centred, and the client around it is black; in a
// smaller one it is drawn 1:1 from the corner and cropped.
TEST_F(GdiScreenTest, LargerClientShowsThePictureAndItsTextScaledAndCentredOnBlack)
{
    // 700 x 500 holds the picture twice, at (30, 10).
    SetWindowPos(window, nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
    ScreenBegin(screen);
    Fill(0x001F);  // blue picture
    Rgb565* buffer = ScreenGetBuffer(screen);
    buffer[0].value = 0xF800;                          // top-left: red
    buffer[HEIGHT * WIDTH - 1].value = 0x07E0;         // bottom-right: green
    ScreenPutText(screen, "HELLO", 10, 20);
    ScreenPresent(screen);
    EXPECT_EQ(LitPixels(0, 0, 700, 10), 0);      // above
    EXPECT_EQ(LitPixels(0, 490, 700, 500), 0);   // below
    EXPECT_EQ(LitPixels(0, 10, 30, 490), 0);     // left
    EXPECT_EQ(LitPixels(670, 10, 700, 490), 0);  // right
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            EXPECT_EQ(Pixel(30 + dx, 10 + dy), RGB(248, 0, 0));
            EXPECT_EQ(Pixel(668 + dx, 488 + dy), RGB(0, 252, 0));
        }
    EXPECT_EQ(Pixel(32, 10), RGB(0, 0, 248));
    // The text lands on the same picture pixels, each a 2 x 2 block.
    int white = 0;
    for (int y = 20; y < 40; ++y)
        for (int x = 10; x < 60; ++x) {
            const COLORREF shown = Pixel(30 + 2 * x, 10 + 2 * y);
            white += shown == RGB(255, 255, 255);
            ASSERT_EQ(Pixel(31 + 2 * x, 10 + 2 * y), shown);
            ASSERT_EQ(Pixel(30 + 2 * x, 11 + 2 * y), shown);
            ASSERT_EQ(Pixel(31 + 2 * x, 11 + 2 * y), shown);
        }
    EXPECT_GT(white, 20);

    // 300 x 200: 1:1 from the corner; the picture fills it all.
    SetWindowPos(window, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    ScreenPresent(screen);
    EXPECT_EQ(Pixel(0, 0), RGB(248, 0, 0));
    EXPECT_EQ(Pixel(299, 199), RGB(0, 0, 248));
}

}  // namespace
