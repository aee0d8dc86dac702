#pragma once
// Fonts for drawing texts. A text names its font as the layout gives it: a
// TTF file found through the search paths ("fonts/new.ttf"), or a system font
// name. A text is drawn in its own file when that file exists and has a glyph
// for each of its characters; otherwise in the system font, so Chinese texts
// show whatever the packaged font holds.
//
// The system font is the file given by a setting when it exists, else the
// first CJK font found in the usual font folders, else any font found there.
// Without any font, texts are drawn as bars (logged once).

#include <map>
#include <string>
#include <tuple>

struct _TTF_Font;

namespace engine {

class FontStore {
public:
    using Font = _TTF_Font;

    // `configuredFile` (a path; may be "") takes precedence over the font folders.
    explicit FontStore(const std::string& configuredFile = "");
    ~FontStore();
    FontStore(const FontStore&) = delete;
    FontStore& operator=(const FontStore&) = delete;

    // The system font's file, "" when there is none.
    const std::string& getSystemFontPath() const { return systemFont_; }
    // The file a text in `fontName` is drawn with ("" when there is none).
    std::string chooseFile(const std::string& fontName, const std::string& text);
    // The font file at `pixels` (em size) with an outline of `outline` pixels; nullptr when
    // the file cannot be opened. Owned by the store.
    Font* open(const std::string& fullPath, int pixels, int outline);
    // Whether the font has a glyph for every character of the text.
    static bool covers(Font* font, const std::string& utf8);

    // `configuredFile` when it exists, else the best font of the usual folders ($XDG_DATA_HOME
    // or ~/.local/share, ~/.fonts, /usr/local/share, /usr/share), searched once a process.
    static std::string findSystemFont(const std::string& configuredFile);

private:
    std::string resolve(const std::string& fontName);

    std::string systemFont_;
    bool ttfReady_ = false;
    std::map<std::string, std::string> resolved_;  // font name -> full path or ""
    std::map<std::tuple<std::string, int, int>, Font*> fonts_;
};

}  // namespace engine
