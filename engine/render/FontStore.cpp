/*
 * Picks a font file for each text and keeps the opened fonts. The constructor starts SDL_ttf and
 * settles the system font; chooseFile() then decides between the text's own file and that one, and
 * open() gives the font at a size and outline. Failed lookups are cached like good ones, so a bad
 * file is not tried again at each draw. A pointer from open() lasts only until the full cache is
 * emptied by a later open(), which chooseFile() can cause too.
 */
#include "engine/render/FontStore.h"

#include <SDL_ttf.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Open fonts kept at once; past this the store closes them all and starts again.
constexpr size_t kMaxOpenFonts = 48;
// Entries looked at while searching the font folders.
constexpr int kMaxFolderEntries = 50000;

// File names of fonts with CJK glyphs, best first.
constexpr std::array<const char*, 8> kCjkFonts = {"wqy-microhei.ttc",        "wqy-zenhei.ttc",
                                                  "NotoSansCJK-Regular.ttc", "NotoSansCJKsc-Regular.otf",
                                                  "NotoSansSC-Regular.otf",  "DroidSansFallbackFull.ttf",
                                                  "DroidSansFallback.ttf",   "uming.ttc"};
constexpr std::array<const char*, 2> kLatinFonts = {"DejaVuSans.ttf", "LiberationSans-Regular.ttf"};

// The order decides between files of equal rank, as searchFolders() keeps the first one met.
// XDG_DATA_HOME replaces ~/.local/share and is not added to it; a variable set to nothing counts
// as unset.
std::vector<std::filesystem::path> fontFolders() {
    std::vector<std::filesystem::path> folders;
    const char* home = std::getenv("HOME");
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        folders.emplace_back(std::filesystem::path(data) / "fonts");
    } else if (home && *home) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    }
    if (home && *home) folders.emplace_back(std::filesystem::path(home) / ".fonts");
    folders.emplace_back("/usr/local/share/fonts");
    folders.emplace_back("/usr/share/fonts");
    return folders;
}

bool isFontFile(const std::filesystem::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".ttf" || ext == ".ttc" || ext == ".otf" || ext == ".TTF" || ext == ".OTF";
}

std::string searchFolders() {
    std::string best;
    // CJK names rank 0 to 7, the Latin ones 8 and 9, other font files 10. Starting at 11 lets even
    // an unlisted font beat having none.
    size_t bestRank = kCjkFonts.size() + kLatinFonts.size() + 1;  // lower is better; the last is "any font"
    int seen = 0;
    for (const auto& folder : fontFolders()) {
        // An absent or unreadable folder is reported in `ec` and not thrown, so the loop is
        // skipped and the next folder is tried.
        std::error_code ec;
        std::filesystem::recursive_directory_iterator it(
            folder, std::filesystem::directory_options::skip_permission_denied, ec);
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            // The count runs over all folders together: once past the limit, each folder left
            // stops at its first entry.
            if (++seen > kMaxFolderEntries) break;
            if (!it->is_regular_file(ec) || !isFontFile(it->path())) continue;
            const std::string name = it->path().filename().string();
            size_t rank = kCjkFonts.size() + kLatinFonts.size();
            for (size_t i = 0; i < kCjkFonts.size(); ++i) {
                if (name == kCjkFonts[i]) rank = i;
            }
            for (size_t i = 0; i < kLatinFonts.size(); ++i) {
                if (name == kLatinFonts[i]) rank = kCjkFonts.size() + i;
            }
            // Only a strictly lower rank replaces the choice: uming.ttc (7) gives way to a
            // wqy-zenhei.ttc (1) met later, but a second uming.ttc does not replace the first.
            if (rank < bestRank) {
                bestRank = rank;
                best = it->path().string();
            }
        }
    }
    return best;
}

}  // namespace

std::string FontStore::findSystemFont(const std::string& configuredFile) {
    if (!configuredFile.empty()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(configuredFile, ec)) return configuredFile;
        logf("FontStore: font file \"%s\" not found; searching the font folders", configuredFile.c_str());
    }
    // The folders do not change while the program runs: search them once.
    static std::once_flag once;
    static std::string found;
    // One thread searches while others wait for its result. An empty result is kept as well; the
    // configured file above is checked anew at each call.
    std::call_once(once, [] { found = searchFolders(); });
    return found;
}

FontStore::FontStore(const std::string& configuredFile) {
    // SDL_ttf counts its starts, so each store pairs its own with one TTF_Quit(). After a failed
    // start open() returns nullptr.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) logf("FontStore: font engine failed to start: %s", TTF_GetError());
    systemFont_ = findSystemFont(configuredFile);
    if (systemFont_.empty()) logLine("FontStore: no font found; texts are drawn as bars");
}

FontStore::~FontStore() {
    // Fonts have to be closed before TTF_Quit(); entries of files that failed to open are null.
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    if (ttfReady_) TTF_Quit();
}

std::string FontStore::resolve(const std::string& fontName) {
    auto it = resolved_.find(fontName);
    if (it != resolved_.end()) return it->second;
    std::string full;
    // A name without a font file extension is a system font name.
    if (isFontFile(fontName)) full = FileUtils::getInstance()->fullPathForFilename(fontName);
    // Whatever the first lookup gave, "" included, holds for the life of the store.
    resolved_.emplace(fontName, full);
    return full;
}

std::string FontStore::chooseFile(const std::string& fontName, const std::string& text) {
    if (!fontName.empty()) {
        const std::string own = resolve(fontName);
        if (!own.empty() && own != systemFont_) {
            // Any size serves the glyph test, so a fixed one lets all texts naming this file share
            // a cache entry. One missing glyph sends the whole text to the system font.
            Font* font = open(own, 16, 0);
            if (font && covers(font, text)) return own;
        }
    }
    return systemFont_;
}

FontStore::Font* FontStore::open(const std::string& fullPath, int pixels, int outline) {
    if (!ttfReady_ || fullPath.empty() || pixels <= 0) return nullptr;
    const auto key = std::make_tuple(fullPath, pixels, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // This closes fonts already handed out too, so a caller fetches its font again and does not
    // hold it across another open().
    if (fonts_.size() >= kMaxOpenFonts) {
        for (auto& [k, font] : fonts_) {
            if (font) TTF_CloseFont(font);
        }
        fonts_.clear();
    }
    Font* font = TTF_OpenFontIndex(fullPath.c_str(), pixels, 0);
    if (!font) {
        logf("FontStore: \"%s\": %s", fullPath.c_str(), TTF_GetError());
    } else if (outline > 0) {
        // The outline is a state of the font object itself, which is why it is part of the key.
        TTF_SetFontOutline(font, outline);
    }
    fonts_.emplace(key, font);
    return font;
}

bool FontStore::covers(Font* font, const std::string& utf8) {
    if (!font) return false;
    for (const utf8::CodePoint& cp : utf8::decode(utf8)) {
        // Blanks need no ink, so a font without glyphs for them still passes. An empty text is
        // covered by any open font.
        if (cp.value == ' ' || cp.value == '\t') continue;
        if (!TTF_GlyphIsProvided32(font, cp.value)) return false;
    }
    return true;
}

}  // namespace engine
