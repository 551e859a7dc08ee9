// The GDI screen: the picture goes into the window's device context with
// StretchDIBits, scaled by a whole number and centred on black, and overlay
// text is rasterised in the window's font by GDI.
#include <vector>

#include "engine/platform/picture_scale.h"
#include "engine/platform/screen.h"
#include "engine/platform/win32/windows_api.h"

namespace {

class GdiScreen final : public Screen {
public:
    GdiScreen(HWND window, HDC windowDC, HFONT font, int32_t width, int32_t height);
    ~GdiScreen() override;

protected:
    void Show() override;
    void RenderText(const char* text, int32_t x, int32_t y) override;

private:
    // Makes the text raster: a memory context holding a top-down 32-bit DIB
    // section of the screen's size, white text on black in the given font (the
    // system's when null). On failure text stays undrawn.
    void CreateTextRaster(HFONT font);
    // The picture enlarged factor times, top row first, to the window 1:1.
    void ShowScaled(const PicturePlacement& place);
    // Paints the client outside the placement black.
    void PaintAround(const RECT& client, const PicturePlacement& place);

    HWND window;
    HDC windowDC;  // the shell's, for the whole run; never released here
    BITMAPINFO bitmapInfo{};  // the picture: width x height, 32 bits, bottom row first

    HDC textDC = nullptr;
    HBITMAP textBitmap = nullptr;
    HGDIOBJ textDCOriginalBitmap = nullptr;
    uint32_t* textPixels = nullptr;  // owned by textBitmap; top row first

    std::vector<uint32_t> scaled;  // the enlarged picture, top row first
};

GdiScreen::GdiScreen(HWND window, HDC windowDC, HFONT font, int32_t width, int32_t height)
    : Screen(width, height), window(window), windowDC(windowDC)
{
    BITMAPINFOHEADER& header = bitmapInfo.bmiHeader;
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;  // positive: bottom-up rows, as the picture is
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
    CreateTextRaster(font);
}

GdiScreen::~GdiScreen()
{
    if (textDC) {
        SelectObject(textDC, textDCOriginalBitmap);
        DeleteDC(textDC);
    }
    if (textBitmap) DeleteObject(textBitmap);
}

void GdiScreen::CreateTextRaster(HFONT font)
{
    BITMAPINFO textInfo = bitmapInfo;
    textInfo.bmiHeader.biHeight = -height;  // top-down, so rows index as client rows
    void* bits = nullptr;
    textBitmap = CreateDIBSection(windowDC, &textInfo, DIB_RGB_COLORS, &bits, nullptr, 0);
    textDC = CreateCompatibleDC(windowDC);
    if (!textBitmap || !textDC || !bits) return;
    textPixels = static_cast<uint32_t*>(bits);
    textDCOriginalBitmap = SelectObject(textDC, textBitmap);
    if (font) SelectObject(textDC, font);
    SetTextColor(textDC, RGB(255, 255, 255));
    SetBkMode(textDC, TRANSPARENT);
}

void GdiScreen::Show()
{
    // The picture is always described to GDI as a 32-bit DIB; GDI converts it to
    // whatever the display uses, so no display depth needs to be known here. The
    // results are not checked: in the last frames the window may be gone already
    // (its client then reads as empty and nothing is drawn).
    RECT client{};
    GetClientRect(window, &client);
    const PicturePlacement place = PlacePicture(width, height, client.right, client.bottom);
    if (place.factor == 1) {
        // GDI crops the picture to a smaller client.
        StretchDIBits(windowDC, place.left, place.top, width, height, 0, 0, width, height, picture, &bitmapInfo,
                      DIB_RGB_COLORS, SRCCOPY);
    } else {
        ShowScaled(place);
    }
    PaintAround(client, place);
}

void GdiScreen::ShowScaled(const PicturePlacement& place)
{
    scaled.resize(static_cast<size_t>(place.width) * static_cast<size_t>(place.height));
    ScalePicture(picture, width, height, place.factor, scaled.data(), place.width, place.width, place.height);
    BITMAPINFO scaledInfo = bitmapInfo;
    scaledInfo.bmiHeader.biWidth = place.width;
    scaledInfo.bmiHeader.biHeight = -place.height;  // top-down
    scaledInfo.bmiHeader.biSizeImage = static_cast<DWORD>(scaled.size() * 4);
    StretchDIBits(windowDC, place.left, place.top, place.width, place.height, 0, 0, place.width, place.height,
                  scaled.data(), &scaledInfo, DIB_RGB_COLORS, SRCCOPY);
}

void GdiScreen::PaintAround(const RECT& client, const PicturePlacement& place)
{
    const LONG right = place.left + place.width;
    const LONG bottom = place.top + place.height;
    const RECT bands[] = {
        {0, 0, client.right, place.top},                  // above
        {0, bottom, client.right, client.bottom},         // below
        {0, place.top, place.left, bottom},               // left
        {right, place.top, client.right, bottom},         // right
    };
    const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (const RECT& band : bands) {
        if (band.right > band.left && band.bottom > band.top) FillRect(windowDC, &band, black);
    }
}

void GdiScreen::RenderText(const char* text, int32_t x, int32_t y)
{
    if (!textPixels) return;
    const int length = lstrlenA(text);
    SIZE extent{};
    if (length == 0 || !GetTextExtentPoint32A(textDC, text, length, &extent)) return;
    // Only the text's box, clipped to the screen, is cleared, drawn and read.
    RECT box{x, y, x + extent.cx, y + extent.cy};
    const RECT screenRect{0, 0, width, height};
    if (!IntersectRect(&box, &box, &screenRect)) return;
    FillRect(textDC, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    TextOutA(textDC, x, y, text, length);
    GdiFlush();
    for (LONG row = box.top; row < box.bottom; ++row) {
        const uint32_t* line = textPixels + static_cast<size_t>(row) * width;
        for (LONG column = box.left; column < box.right; ++column) {
            // White text on black: any channel is the glyph's coverage.
            BlendTextPixel(column, row, static_cast<uint8_t>(line[column] >> 8));
        }
    }
}

}  // namespace

ScreenHandle ScreenCreate(const WindowDesc& desc)
{
    return ScreenWrap(new GdiScreen(static_cast<HWND>(*desc.window), static_cast<HDC>(*desc.deviceContext),
                                    static_cast<HFONT>(*desc.font), *desc.width, *desc.height));
}
