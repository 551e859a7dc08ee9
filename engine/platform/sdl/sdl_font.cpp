// The overlay font on Linux: the system's default sans-serif face, found through
// fontconfig and opened with SDL2_ttf.
#include <fontconfig/fontconfig.h>

#include <string>

#include "engine/platform/sdl/sdl_platform.h"

namespace {

// Close to the height of the small dialog font the overlay text is meant for.
constexpr int OVERLAY_FONT_PIXELS = 11;

// The file of the best match for "sans-serif", or an empty text.
std::string DefaultSansSerifFile()
{
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        return file;
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcChar8* path = nullptr;
        if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            file = reinterpret_cast<const char*>(path);
        }
        if (match) {
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
}

}  // namespace

TTF_Font* SdlOpenOverlayFont()
{
    if (TTF_Init() != 0) {
        return nullptr;
    }
    const std::string file = DefaultSansSerifFile();
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), OVERLAY_FONT_PIXELS);
    if (!font) {
        TTF_Quit();
    }
    return font;
}

void SdlCloseOverlayFont(TTF_Font* font)
{
    if (font) {
        TTF_CloseFont(font);
        TTF_Quit();
    }
}
