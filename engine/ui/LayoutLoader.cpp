/*
 * Builds a widget tree from JSON text. load fetches the text, and loadFromString parses it and
 * hands the document to a Reader, which checks version and root and then goes down the tree,
 * readWidget and readChildren calling each other. A table row per widget type supplies the
 * factory, the accepted keys and the functions that apply the fields. A fault in the document's
 * frame gives a null result; a fault further down is logged with its JSON path, and loading goes
 * on with the rest.
 */
#include "engine/ui/LayoutLoader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Accepts 0 to 255 written as integers: 255.0 is a float to the JSON library and is refused, as is
// 256. An unsigned value too large for int64_t turns negative in get and fails the first test.
bool isChannel(const json& c) {
    return c.is_number_integer() && c.get<int64_t>() >= 0 && c.get<int64_t>() <= 255;
}

// A number that stays finite as a float.
bool isFiniteNumber(const json& v) {
    // The test is on the float, not the double: 1e39 is finite as a double but becomes infinite as
    // a float, so it is refused here.
    return v.is_number() && std::isfinite(static_cast<float>(v.get<double>()));
}

bool positive(float f) {
    return f > 0;
}

struct ImageField {
    std::string name;
    ImageSource source = ImageSource::File;
};

// Reads one layout; every report names the source and the JSON path.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    std::unique_ptr<Widget> readDocument(const json& doc);

private:
    // ---- Reporting.
    void report(const std::string& path, const std::string& message) const {
        // A bad tag in the third child gives a line like: LayoutLoader: menu.json:
        // root.children[2].tag: expected a whole number.
        logf("LayoutLoader: %s: %s: %s", source_.c_str(), path.c_str(), message.c_str());
    }
    static std::string key(const std::string& path, const char* k) { return path + "." + k; }

    // ---- Typed fields: true when present and valid; a wrong value is reported.
    const json* field(const json& obj, const char* k) const {
        // An explicit null counts as missing, so the readers treat it like an absent key and the
        // widget keeps its default. The pointer leads into the parsed document and holds as long
        // as that lives.
        auto it = obj.find(k);
        return it == obj.end() || it->is_null() ? nullptr : &*it;
    }
    // On false, each of these readers leaves out as it was. Callers rely on it: they put a default
    // in the variable first, or share one variable between fields and use it only after a true
    // result.
    bool readBool(const json& obj, const char* k, const std::string& path, bool& out) const;
    bool readNumber(const json& obj, const char* k, const std::string& path, float& out) const;
    // A font size: a number above 0; anything else is reported and not taken.
    bool readFontSize(const json& obj, const char* k, const std::string& path, float& out) const;
    bool readInt(const json& obj, const char* k, const std::string& path, int& out, int min, int max) const;
    bool readString(const json& obj, const char* k, const std::string& path, std::string& out) const;
    bool readNumbers(const json& obj, const char* k, const std::string& path, size_t n, float* out) const;
    bool readVec2(const json& obj, const char* k, const std::string& path, Vec2& out) const;
    bool readSize(const json& obj, const char* k, const std::string& path, Size& out) const;
    bool readRect(const json& obj, const char* k, const std::string& path, Rect& out) const;
    bool readColor3(const json& obj, const char* k, const std::string& path, Color3B& out) const;
    bool readColor4(const json& obj, const char* k, const std::string& path, Color4B& out) const;
    bool readImage(const json& obj, const char* k, const std::string& path, ImageField& out) const;
    bool readObject(const json& obj, const char* k, const std::string& path, const json*& out) const;
    template <class E>
    bool readEnum(const json& obj, const char* k, const std::string& path,
                  const std::map<std::string, E>& names, E& out) const;
    void checkKeys(const json& obj, const std::string& path, const std::set<std::string>& known) const;

    // ---- Widgets.
    // One row per widget kind: the type name layout files use, every key it takes (the common
    // ones included), how to make one, how to apply its own fields, and what comes after its
    // children are in (may be empty).
    using Apply = void (*)(Reader&, Widget&, const json&, const std::string&);
    // make, apply and afterChildren are plain function pointers, so the lambdas in the table can
    // capture nothing and get the Reader as an argument. A null apply or afterChildren is skipped
    // by readWidget.
    struct Kind {
        const char* type;
        std::set<std::string> keys;
        std::unique_ptr<Widget> (*make)();
        Apply apply;
        Apply afterChildren;
    };
    static const std::vector<Kind>& kinds();
    static const Kind* findKind(const std::string& type);

    std::unique_ptr<Widget> readWidget(const json& obj, const std::string& path, int depth);
    void applyCommon(Widget& w, const json& obj, const std::string& path);
    void applyLayout(Layout& w, const json& obj, const std::string& path);
    void applyScrollView(ScrollView& w, const json& obj, const std::string& path);
    void applyListView(ListView& w, const json& obj, const std::string& path);
    void applyPageView(PageView& w, const json& obj, const std::string& path);
    void applyButton(Button& w, const json& obj, const std::string& path);
    void applyImageView(ImageView& w, const json& obj, const std::string& path);
    void applyText(Text& w, const json& obj, const std::string& path);
    void applyTextField(TextField& w, const json& obj, const std::string& path);
    void applyEditBox(EditBox& w, const json& obj, const std::string& path);
    void applySlider(Slider& w, const json& obj, const std::string& path);
    void applyLoadingBar(LoadingBar& w, const json& obj, const std::string& path);
    void readChildren(Widget& parent, const json& obj, const std::string& path, int depth);

    std::string source_;
};

// ---- Field readers

bool Reader::readBool(const json& obj, const char* k, const std::string& path, bool& out) const {
    const json* v = field(obj, k);
    if (!v) return false;
    if (!v->is_boolean()) {
        report(key(path, k), "expected true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool Reader::readNumber(const json& obj, const char* k, const std::string& path, float& out) const {
    const json* v = field(obj, k);
    if (!v) return false;
    if (!isFiniteNumber(*v)) {
        report(key(path, k), "expected a number");
        return false;
    }
    out = v->get<float>();
    return true;
}

bool Reader::readFontSize(const json& obj, const char* k, const std::string& path, float& out) const {
    // Read into a local first: -3 passes readNumber, and writing it straight to out would
    // overwrite the caller's size before the sign is tested.
    float f = 0;
    if (!readNumber(obj, k, path, f)) return false;
    if (!positive(f)) {
        report(key(path, k), "a font size must be above 0");
        return false;
    }
    out = f;
    return true;
}

bool Reader::readInt(const json& obj, const char* k, const std::string& path, int& out, int min,
                     int max) const {
    const json* v = field(obj, k);
    if (!v) return false;
    // A float with no fraction counts as whole, so 12, 12.0 and 1.2e1 all read as 12, while 12.5
    // is refused.
    const bool integral =
        v->is_number_integer() || (v->is_number_float() && std::isfinite(v->get<double>()) &&
                                   std::floor(v->get<double>()) == v->get<double>());
    if (!integral) {
        report(key(path, k), "expected a whole number");
        return false;
    }
    // The range is tested on the double, before the cast, because casting a double that does not
    // fit an int is undefined. A double holds each 32-bit int exactly, so even limits at the ends
    // of int compare correctly.
    const double d = v->get<double>();
    if (d < min || d > max) {
        report(key(path, k), formatf("%g outside %d..%d", d, min, max));
        return false;
    }
    out = static_cast<int>(d);
    return true;
}

bool Reader::readString(const json& obj, const char* k, const std::string& path, std::string& out) const {
    const json* v = field(obj, k);
    if (!v) return false;
    if (!v->is_string()) {
        report(key(path, k), "expected a string");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool Reader::readNumbers(const json& obj, const char* k, const std::string& path, size_t n,
                         float* out) const {
    const json* v = field(obj, k);
    if (!v) return false;
    // The length must match exactly, and the whole array is checked before out is written: [1,
    // "x"] for a pair leaves both of the caller's numbers alone.
    bool ok = v->is_array() && v->size() == n;
    for (size_t i = 0; ok && i < n; ++i) ok = isFiniteNumber((*v)[i]);
    if (!ok) {
        report(key(path, k), formatf("expected an array of %zu numbers", n));
        return false;
    }
    for (size_t i = 0; i < n; ++i) out[i] = (*v)[i].get<float>();
    return true;
}

bool Reader::readVec2(const json& obj, const char* k, const std::string& path, Vec2& out) const {
    float v[2];
    if (!readNumbers(obj, k, path, 2, v)) return false;
    out = {v[0], v[1]};
    return true;
}

bool Reader::readSize(const json& obj, const char* k, const std::string& path, Size& out) const {
    float v[2];
    if (!readNumbers(obj, k, path, 2, v)) return false;
    if (v[0] < 0 || v[1] < 0) {
        report(key(path, k), "a size cannot be negative");
        return false;
    }
    out = {v[0], v[1]};
    return true;
}

bool Reader::readRect(const json& obj, const char* k, const std::string& path, Rect& out) const {
    float v[4];
    if (!readNumbers(obj, k, path, 4, v)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool Reader::readColor3(const json& obj, const char* k, const std::string& path, Color3B& out) const {
    const json* v = field(obj, k);
    if (!v) return false;
    // The size test stands before the element tests because indexing a const JSON array past its
    // end is undefined. Four channels are refused here; readColor4 takes them.
    if (!v->is_array() || v->size() != 3 || !isChannel((*v)[0]) || !isChannel((*v)[1]) ||
        !isChannel((*v)[2])) {
        report(key(path, k), "expected [r, g, b], each 0..255");
        return false;
    }
    out = {(*v)[0].get<uint8_t>(), (*v)[1].get<uint8_t>(), (*v)[2].get<uint8_t>()};
    return true;
}

bool Reader::readColor4(const json& obj, const char* k, const std::string& path, Color4B& out) const {
    const json* v = field(obj, k);
    if (!v) return false;
    bool ok = v->is_array() && (v->size() == 3 || v->size() == 4);
    for (size_t i = 0; ok && i < v->size(); ++i) ok = isChannel((*v)[i]);
    if (!ok) {
        report(key(path, k), "expected [r, g, b] or [r, g, b, a], each 0..255");
        return false;
    }
    // Without a fourth number the colour is opaque: [255, 128, 0] becomes (255, 128, 0, 255).
    out = {(*v)[0].get<uint8_t>(), (*v)[1].get<uint8_t>(), (*v)[2].get<uint8_t>(),
           v->size() == 4 ? (*v)[3].get<uint8_t>() : uint8_t{255}};
    return true;
}

bool Reader::readImage(const json& obj, const char* k, const std::string& path, ImageField& out) const {
    const json* v = field(obj, k);
    if (!v) return false;
    const std::string p = key(path, k);
    // Exactly one key is allowed, so an object with both file and frame is refused. contains comes
    // before the index, since reading a missing key of a const object is undefined.
    const bool isFile = v->is_object() && v->size() == 1 && v->contains("file") && (*v)["file"].is_string();
    const bool isFrame =
        v->is_object() && v->size() == 1 && v->contains("frame") && (*v)["frame"].is_string();
    if (!isFile && !isFrame) {
        report(p, "expected {\"file\": path} or {\"frame\": name}");
        return false;
    }
    out.source = isFile ? ImageSource::File : ImageSource::Frame;
    out.name = (*v)[isFile ? "file" : "frame"].get<std::string>();
    // True makes the caller pass the empty name on to the widget, unlike an absent key, for which
    // it loads nothing and the widget's picture stays.
    if (out.name.empty()) return true;  // explicitly no picture
    // A missing picture is reported but still returned, so the widget is given the name all the
    // same and the rest of the layout loads.
    if (!UiImage::exists(out.name, out.source))
        report(p, formatf("%s \"%s\" not found; shown empty", isFile ? "image" : "sprite frame",
                          out.name.c_str()));
    return true;
}

bool Reader::readObject(const json& obj, const char* k, const std::string& path, const json*& out) const {
    const json* v = field(obj, k);
    if (!v) return false;
    if (!v->is_object()) {
        report(key(path, k), "expected an object");
        return false;
    }
    out = v;
    return true;
}

template <class E>
bool Reader::readEnum(const json& obj, const char* k, const std::string& path,
                      const std::map<std::string, E>& names, E& out) const {
    // A value of the wrong type is reported by readString; here the string is looked up, case
    // included. The map is sorted, so a direction "up" is reported as not one of both, horizontal,
    // none, vertical.
    std::string s;
    if (!readString(obj, k, path, s)) return false;
    auto it = names.find(s);
    if (it == names.end()) {
        std::string allowed;
        for (const auto& [name, value] : names) allowed += (allowed.empty() ? "" : ", ") + name;
        report(key(path, k), "\"" + s + "\" is not one of " + allowed);
        return false;
    }
    out = it->second;
    return true;
}

// Looks at one level only, so nested objects such as background, title and outline are checked
// where they are read. Key case counts: "Size" is reported and the widget gets no size from it.
void Reader::checkKeys(const json& obj, const std::string& path, const std::set<std::string>& known) const {
    for (const auto& [k, v] : obj.items()) {
        if (!known.count(k)) report(path + "." + k, "unknown field ignored");
    }
}

// ---- Widget kinds: their fields, factories and appliers in one table

const std::set<std::string>& commonKeys() {
    // This list must follow what applyCommon, readWidget and readChildren read: a key that is read
    // but not listed still takes effect, yet is reported as ignored.
    static const std::set<std::string> keys = {
        "type",         "name",    "tag",      "position",       "size",     "anchor",         "z",
        "visible",      "scale",   "rotation", "opacity",        "color",    "cascadeOpacity", "cascadeColor",
        "touchEnabled", "enabled", "bright",   "swallowTouches", "autoSize", "children"};
    return keys;
}

std::set<std::string> keysOf(std::initializer_list<const char*> own) {
    std::set<std::string> keys = commonKeys();
    keys.insert(own.begin(), own.end());
    return keys;
}

template <class T>
T& as(Widget& w) {
    return static_cast<T&>(w);  // the row's own factory made it
}

// A new widget type needs one row here, listing every key its appliers read. The table is built on
// the first call and lasts for the program, so the pointers findKind returns stay valid. Being
// inside a member function, the lambdas may call Reader's private appliers.
const std::vector<Reader::Kind>& Reader::kinds() {
    static const std::vector<Kind> table = {
        {"Widget", keysOf({}), [] { return Widget::create(); }, nullptr, nullptr},
        {"Layout", keysOf({"background", "clipping"}),
         [] { return std::unique_ptr<Widget>(Layout::create()); },
         [](Reader& r, Widget& w, const json& o, const std::string& p) {
             r.applyLayout(as<Layout>(w), o, p);
         },
         nullptr},
        {"ScrollView",
         keysOf({"background", "clipping", "direction", "innerSize", "bounce", "inertia", "scrollBar"}),
         [] { return std::unique_ptr<Widget>(ScrollView::create()); },
         [](Reader& r, Widget& w, const json& o, const std::string& p) {
             r.applyLayout(as<ScrollView>(w), o, p);
             r.applyScrollView(as<ScrollView>(w), o, p);
         },
         nullptr},
        {"ListView",
         keysOf({"background", "clipping", "direction", "innerSize", "bounce", "inertia", "scrollBar",
                 "itemsMargin", "gravity"}),
         [] { return std::unique_ptr<Widget>(ListView::create()); },
         [](Reader& r, Widget& w, const json& o, const std::string& p) {
             r.applyLayout(as<ListView>(w), o, p);
             r.applyScrollView(as<ListView>(w), o, p);
             r.applyListView(as<ListView>(w), o, p);
         },
         nullptr},
        {"PageView", keysOf({"background", "clipping", "bounce", "currentPage"}),
         [] { return std::unique_ptr<Widget>(PageView::create()); },
         [](Reader& r, Widget& w, const json& o, const std::string& p) {
             // applyScrollView is left out: direction, innerSize, inertia and scrollBar are not
             // among this row's keys, so they are reported as unknown. bounce is read by
             // applyPageView instead.
             r.applyLayout(as<PageView>(w), o, p);
             r.applyPageView(as<PageView>(w), o, p);
         },
         [](Reader& r, Widget& w, const json& o, const std::string& p) {  // once its pages are in
             // The index points at pages, which exist only after readChildren, so it is set in
             // this late step. The upper limit 1 << 20 (1048576) bounds the number itself and is
             // not the page count.
             int current = 0;
             if (r.readInt(o, "currentPage", p, current, 0, 1 << 20))
                 as<PageView>(w).setCurrentPageIndex(current);
         }},
        {"Button",
         keysOf(
             {"normal", "pressed", "disabled", "scale9", "capInsets", "title", "pressedZoom", "zoomScale"}),
         [] { return std::unique_ptr<Widget>(Button::create()); },
         [](Reader& r, Widget& w, const json& o, const std::string& p) {
             r.applyButton(as<Button>(w), o, p);
         },
         nullptr},
        {"ImageView", keysOf({"image", "scale9", "capInsets"}),
         [] { return std::unique_ptr<Widget>(ImageView::create()); },
         [](Reader& r, Widget& w, const json& o, const std::string& p) {
             r.applyImageView(as<ImageView>(w), o, p);
         },
         nullptr},
        {"Text", keysOf({"text", "font", "fontSize", "textColor", "outline", "areaSize", "hAlign", "vAlign"}),
         [] { return std::unique_ptr<Widget>(Text::create()); },
         [](Reader& r, Widget& w, const json& o, const std::string& p) { r.applyText(as<Text>(w), o, p); },
         nullptr},
        {"TextField",
         keysOf({"text", "placeholder", "placeholderColor", "font", "fontSize", "textColor", "maxLength",
                 "password", "passwordChar"}),
         [] { return std::unique_ptr<Widget>(TextField::create()); },
         [](Reader& r, Widget& w, const json& o, const std::string& p) {
             r.applyTextField(as<TextField>(w), o, p);
         },
         nullptr},
        {"EditBox",
         keysOf({"text", "placeholder", "placeholderColor", "placeholderFont", "placeholderFontSize", "font",
                 "fontSize", "textColor", "maxLength", "inputMode", "inputFlag", "returnType", "background",
                 "capInsets"}),
         [] { return std::unique_ptr<Widget>(std::make_unique<EditBox>()); },
         [](Reader& r, Widget& w, const json& o, const std::string& p) {
             r.applyEditBox(as<EditBox>(w), o, p);
         },
         nullptr},
        {"Slider",
         keysOf({"bar", "progress", "ballNormal", "ballPressed", "ballDisabled", "percent", "scale9",
                 "capInsets"}),
         [] { return std::unique_ptr<Widget>(Slider::create()); },
         [](Reader& r, Widget& w, const json& o, const std::string& p) {
             r.applySlider(as<Slider>(w), o, p);
         },
         nullptr},
        {"LoadingBar", keysOf({"image", "direction", "percent", "scale9", "capInsets"}),
         [] { return std::unique_ptr<Widget>(LoadingBar::create()); },
         [](Reader& r, Widget& w, const json& o, const std::string& p) {
             r.applyLoadingBar(as<LoadingBar>(w), o, p);
         },
         nullptr},
    };
    return table;
}

const Reader::Kind* Reader::findKind(const std::string& type) {
    // The match is exact, so "button" is not found. Comparing a std::string with a char pointer
    // compares the text, not the address.
    for (const Kind& k : kinds()) {
        if (type == k.type) return &k;
    }
    return nullptr;
}

// ---- Document and widgets

std::unique_ptr<Widget> Reader::readDocument(const json& doc) {
    if (!doc.is_object()) {
        report("$", "expected an object with \"version\" and \"root\"");
        return nullptr;
    }
    checkKeys(doc, "$", {"version", "root"});
    // A document with no version is read as the current format. The field test separates that case
    // from a bad value, for which readInt has already reported and nothing is built.
    int version = LayoutLoader::kFormatVersion;
    if (field(doc, "version") && !readInt(doc, "version", "$", version, 0, 1 << 30)) return nullptr;
    if (version != LayoutLoader::kFormatVersion) {
        report("$.version", formatf("version %d not supported (this build reads %d)", version,
                                    LayoutLoader::kFormatVersion));
        return nullptr;
    }
    const json* root = nullptr;
    if (!readObject(doc, "root", "$", root)) {
        // readObject says nothing about a missing or null root, so that case is reported here; a
        // root of the wrong type has its report already.
        if (!field(doc, "root")) report("$", "no \"root\" widget");
        return nullptr;
    }
    return readWidget(*root, "root", 1);
}

// Makes one widget with its whole subtree. The order matters: make, common fields, own fields,
// autoSize, children, then the late step, as later steps overwrite or depend on earlier ones. A
// type that is missing, not a string or unknown does not fail the load: a plain Widget takes its
// place, so its name, position and children survive.
std::unique_ptr<Widget> Reader::readWidget(const json& obj, const std::string& path, int depth) {
    std::string type;
    if (!field(obj, "type")) {
        report(path, "no \"type\"; built as a plain Widget");
        type = "Widget";
    } else if (!readString(obj, "type", path, type)) {
        type = "Widget";
    }
    const Kind* kind = findKind(type);
    if (!kind) {
        report(key(path, "type"), "unknown widget type \"" + type + "\"; built as a plain Widget");
        // The "Widget" row must stay in the table, as the result of this second lookup is not
        // tested for null.
        kind = findKind("Widget");
    }
    std::unique_ptr<Widget> w = kind->make();
    // With the plain Widget in place of an unknown type, the keys of that type are reported too:
    // "Buton" with "normal" gives one report for the type and one for normal.
    checkKeys(obj, path, kind->keys);
    // Common fields come first so that size is known when the own fields switch scale9 on: a
    // Button with size [200, 60] and a 40 by 40 picture keeps 200 by 60, while without size it
    // takes the picture's.
    applyCommon(*w, obj, path);
    if (kind->apply) kind->apply(*this, *w, obj, path);
    bool autoSize = false;
    // Comes after the appliers because setScale9Enabled changes the same setting: with scale9 true
    // and autoSize true, a Button's setter turns adapting off and this line turns it back on.
    // Without the key, what the type and scale9 chose stands.
    if (readBool(obj, "autoSize", path, autoSize)) w->ignoreContentAdaptWithSize(autoSize);
    readChildren(*w, obj, path, depth);
    if (kind->afterChildren) kind->afterChildren(*this, *w, obj, path);
    return w;
}

// Sets the fields that each kind accepts; one that is absent or bad leaves the widget's own
// default. The variables s, i, v and b are reused from field to field, which works because each
// setter runs only after its own read returned true.
void Reader::applyCommon(Widget& w, const json& obj, const std::string& path) {
    std::string s;
    if (readString(obj, "name", path, s)) w.setName(s);
    int i = 0;
    // The full int range is given so that a number such as 3000000000 is reported instead of being
    // wrapped.
    if (readInt(obj, "tag", path, i, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        w.setTag(i);
    Vec2 v;
    if (readVec2(obj, "position", path, v)) w.setPosition(v);
    if (readVec2(obj, "anchor", path, v)) w.setAnchorPoint(v);
    Size size;
    if (readSize(obj, "size", path, size)) w.setContentSize(size);
    if (readInt(obj, "z", path, i, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        w.setLocalZOrder(i);
    bool b = false;
    if (readBool(obj, "visible", path, b)) w.setVisible(b);
    // Takes one number for both axes or a pair: 2 scales x and y by 2, [2, 1] stretches x alone.
    // Other values go to readVec2, which reports that it wants an array of 2 numbers.
    if (const json* scale = field(obj, "scale")) {
        float f = 1;
        if (scale->is_number()) {
            if (readNumber(obj, "scale", path, f)) w.setScale(f);
        } else if (readVec2(obj, "scale", path, v)) {
            w.setScale(v.x, v.y);
        }
    }
    float f = 0;
    if (readNumber(obj, "rotation", path, f)) w.setRotation(f);
    if (readInt(obj, "opacity", path, i, 0, 255)) w.setOpacity(static_cast<uint8_t>(i));
    Color3B c;
    if (readColor3(obj, "color", path, c)) w.setColor(c);
    if (readBool(obj, "cascadeOpacity", path, b)) w.setCascadeOpacityEnabled(b);
    if (readBool(obj, "cascadeColor", path, b)) w.setCascadeColorEnabled(b);
    if (readBool(obj, "touchEnabled", path, b)) w.setTouchEnabled(b);
    if (readBool(obj, "enabled", path, b)) w.setEnabled(b);
    if (readBool(obj, "bright", path, b)) w.setBright(b);
    if (readBool(obj, "swallowTouches", path, b)) w.setSwallowTouches(b);
}

void Reader::applyLayout(Layout& w, const json& obj, const std::string& path) {
    bool b = false;
    // Read before the background, since a layout without a background object leaves this method
    // early.
    if (readBool(obj, "clipping", path, b)) w.setClippingEnabled(b);
    const json* bg = nullptr;
    if (!readObject(obj, "background", path, bg)) return;
    const std::string p = key(path, "background");
    checkKeys(*bg, p, {"color", "opacity", "image", "scale9", "capInsets"});
    Color3B c;
    // Giving a colour is what switches the fill to Solid; an opacity without a colour is stored,
    // but the type stays as it was, None by default.
    if (readColor3(*bg, "color", p, c)) {
        w.setBackGroundColorType(Layout::BackGroundColorType::Solid);
        w.setBackGroundColor(c);
    }
    int opacity = 255;
    if (readInt(*bg, "opacity", p, opacity, 0, 255))
        w.setBackGroundColorOpacity(static_cast<uint8_t>(opacity));
    ImageField image;
    if (readImage(*bg, "image", p, image)) w.setBackGroundImage(image.name, image.source);
    if (readBool(*bg, "scale9", p, b)) w.setBackGroundImageScale9Enabled(b);
    Rect r;
    if (readRect(*bg, "capInsets", p, r)) w.setBackGroundImageCapInsets(r);
}

const std::map<std::string, ScrollView::Direction>& directionNames() {
    static const std::map<std::string, ScrollView::Direction> names = {
        {"none", ScrollView::Direction::None},
        {"vertical", ScrollView::Direction::Vertical},
        {"horizontal", ScrollView::Direction::Horizontal},
        {"both", ScrollView::Direction::Both}};
    return names;
}

void Reader::applyScrollView(ScrollView& w, const json& obj, const std::string& path) {
    ScrollView::Direction d;
    if (readEnum(obj, "direction", path, directionNames(), d)) w.setDirection(d);
    Size s;
    if (readSize(obj, "innerSize", path, s)) w.setInnerContainerSize(s);
    bool b = false;
    if (readBool(obj, "bounce", path, b)) w.setBounceEnabled(b);
    if (readBool(obj, "inertia", path, b)) w.setInertiaScrollEnabled(b);
    if (readBool(obj, "scrollBar", path, b)) w.setScrollBarEnabled(b);
}

void Reader::applyListView(ListView& w, const json& obj, const std::string& path) {
    float f = 0;
    if (readNumber(obj, "itemsMargin", path, f)) w.setItemsMargin(f);
    static const std::map<std::string, ListView::Gravity> gravities = {
        {"left", ListView::Gravity::Left},
        {"right", ListView::Gravity::Right},
        {"centerHorizontal", ListView::Gravity::CenterHorizontal},
        {"top", ListView::Gravity::Top},
        {"bottom", ListView::Gravity::Bottom},
        {"centerVertical", ListView::Gravity::CenterVertical}};
    ListView::Gravity g;
    if (readEnum(obj, "gravity", path, gravities, g)) w.setGravity(g);
}

void Reader::applyPageView(PageView& w, const json& obj, const std::string& path) {
    bool b = false;
    if (readBool(obj, "bounce", path, b)) w.setBounceEnabled(b);
}

void Reader::applyButton(Button& w, const json& obj, const std::string& path) {
    ImageField image;
    if (readImage(obj, "normal", path, image)) w.loadTextureNormal(image.name, image.source);
    if (readImage(obj, "pressed", path, image)) w.loadTexturePressed(image.name, image.source);
    if (readImage(obj, "disabled", path, image)) w.loadTextureDisabled(image.name, image.source);
    Rect r;
    if (readRect(obj, "capInsets", path, r)) w.setCapInsets(r);
    bool b = false;
    // Has to follow the normal picture: without a size, turning scale9 on takes that picture's
    // size at this moment, so an 80 by 30 picture gives an 80 by 30 button.
    if (readBool(obj, "scale9", path, b)) w.setScale9Enabled(b);
    if (readBool(obj, "pressedZoom", path, b)) w.setPressedActionEnabled(b);
    float f = 0;
    if (readNumber(obj, "zoomScale", path, f)) w.setZoomScale(f);
    const json* title = nullptr;
    // The title part ends the method, so a Button field added below this line would be skipped for
    // a button without a title.
    if (!readObject(obj, "title", path, title)) return;
    const std::string p = key(path, "title");
    checkKeys(*title, p, {"text", "font", "size", "color"});
    std::string s;
    if (readString(*title, "text", p, s)) w.setTitleText(s);
    if (readString(*title, "font", p, s)) w.setTitleFontName(s);
    if (readFontSize(*title, "size", p, f)) w.setTitleFontSize(f);
    Color3B c;
    if (readColor3(*title, "color", p, c)) w.setTitleColor(c);
}

void Reader::applyImageView(ImageView& w, const json& obj, const std::string& path) {
    ImageField image;
    if (readImage(obj, "image", path, image)) w.loadTexture(image.name, image.source);
    Rect r;
    if (readRect(obj, "capInsets", path, r)) w.setCapInsets(r);
    bool b = false;
    if (readBool(obj, "scale9", path, b)) w.setScale9Enabled(b);
}

void Reader::applyText(Text& w, const json& obj, const std::string& path) {
    std::string s;
    if (readString(obj, "font", path, s)) w.setFontName(s);
    float f = 0;
    if (readFontSize(obj, "fontSize", path, f)) w.setFontSize(f);
    Color4B c;
    if (readColor4(obj, "textColor", path, c)) w.setTextColor(c);
    Size area;
    if (readSize(obj, "areaSize", path, area)) w.setTextAreaSize(area);
    static const std::map<std::string, TextHAlignment> hAligns = {
        {"left", TextHAlignment::Left}, {"center", TextHAlignment::Center}, {"right", TextHAlignment::Right}};
    static const std::map<std::string, TextVAlignment> vAligns = {
        {"top", TextVAlignment::Top}, {"center", TextVAlignment::Center}, {"bottom", TextVAlignment::Bottom}};
    TextHAlignment h;
    if (readEnum(obj, "hAlign", path, hAligns, h)) w.setTextHorizontalAlignment(h);
    TextVAlignment v;
    if (readEnum(obj, "vAlign", path, vAligns, v)) w.setTextVerticalAlignment(v);
    const json* outline = nullptr;
    // The object's presence turns the outline on; an empty one gives opaque black with size 1. The
    // results of the two reads can be ignored, since a missing or bad value leaves these defaults
    // in place.
    if (readObject(obj, "outline", path, outline)) {
        const std::string p = key(path, "outline");
        checkKeys(*outline, p, {"color", "size"});
        Color4B oc(0, 0, 0, 255);
        readColor4(*outline, "color", p, oc);
        int size = 1;
        readInt(*outline, "size", p, size, 0, 1000);
        w.enableOutline(oc, size);
    }
    if (readString(obj, "text", path, s)) w.setString(s);
}

void Reader::applyTextField(TextField& w, const json& obj, const std::string& path) {
    std::string s;
    if (readString(obj, "font", path, s)) w.setFontName(s);
    float f = 0;
    if (readFontSize(obj, "fontSize", path, f)) w.setFontSize(f);
    Color4B c;
    if (readColor4(obj, "textColor", path, c)) w.setTextColor(c);
    if (readColor4(obj, "placeholderColor", path, c)) w.setPlaceHolderColor(c);
    if (readString(obj, "placeholder", path, s)) w.setPlaceHolder(s);
    int n = 0;
    // 0 means no limit: the limit is switched off and the stored length is not touched. With 12,
    // it is switched on and set to 12.
    if (readInt(obj, "maxLength", path, n, 0, 1 << 20)) {
        w.setMaxLengthEnabled(n > 0);
        if (n > 0) w.setMaxLength(n);
    }
    bool b = false;
    if (readBool(obj, "password", path, b)) w.setPasswordEnabled(b);
    if (readString(obj, "passwordChar", path, s)) w.setPasswordStyleText(s);
    // Set after the limit and the password settings, so they are in force when the text arrives.
    if (readString(obj, "text", path, s)) w.setString(s);
}

void Reader::applyEditBox(EditBox& w, const json& obj, const std::string& path) {
    ImageField image;
    if (readImage(obj, "background", path, image)) w.setBackground(image.name, image.source);
    Rect r;
    if (readRect(obj, "capInsets", path, r)) w.setBackgroundCapInsets(r);
    std::string s;
    if (readString(obj, "font", path, s)) w.setFontName(s);
    float f = 0;
    if (readFontSize(obj, "fontSize", path, f)) w.setFontSize(f);
    // setPlaceholderFont takes font and size together, so both start from what the widget has now
    // and the reads replace only what the file gives: placeholderFontSize 16 alone keeps the font
    // name and changes the default 20 to 16. With neither, the setter is not called.
    std::string placeholderFont = w.getPlaceholderFontName();
    float placeholderSize = w.getPlaceholderFontSize();
    const bool pf = readString(obj, "placeholderFont", path, placeholderFont);
    const bool ps = readFontSize(obj, "placeholderFontSize", path, placeholderSize);
    if (pf || ps) w.setPlaceholderFont(placeholderFont, placeholderSize);
    Color3B c;
    if (readColor3(obj, "textColor", path, c)) w.setFontColor(c);
    if (readColor3(obj, "placeholderColor", path, c)) w.setPlaceholderFontColor(c);
    if (readString(obj, "placeholder", path, s)) w.setPlaceHolder(s);
    int n = 0;
    if (readInt(obj, "maxLength", path, n, 0, 1 << 20)) w.setMaxLength(n);
    static const std::map<std::string, EditBox::InputMode> modes = {
        {"any", EditBox::InputMode::Any},
        {"email", EditBox::InputMode::EmailAddress},
        {"numeric", EditBox::InputMode::Numeric},
        {"phone", EditBox::InputMode::PhoneNumber},
        {"url", EditBox::InputMode::Url},
        {"decimal", EditBox::InputMode::Decimal},
        {"singleLine", EditBox::InputMode::SingleLine}};
    static const std::map<std::string, EditBox::InputFlag> flags = {
        {"none", EditBox::InputFlag::None},
        {"password", EditBox::InputFlag::Password},
        {"sensitive", EditBox::InputFlag::Sensitive},
        {"initialCapsWord", EditBox::InputFlag::InitialCapsWord},
        {"initialCapsSentence", EditBox::InputFlag::InitialCapsSentence},
        {"initialCapsAllCharacters", EditBox::InputFlag::InitialCapsAllCharacters},
        {"lowercaseAllCharacters", EditBox::InputFlag::LowercaseAllCharacters}};
    static const std::map<std::string, EditBox::ReturnType> returns = {
        {"default", EditBox::ReturnType::Default}, {"done", EditBox::ReturnType::Done},
        {"send", EditBox::ReturnType::Send},       {"search", EditBox::ReturnType::Search},
        {"go", EditBox::ReturnType::Go},           {"next", EditBox::ReturnType::Next}};
    EditBox::InputMode mode;
    if (readEnum(obj, "inputMode", path, modes, mode)) w.setInputMode(mode);
    EditBox::InputFlag flag;
    if (readEnum(obj, "inputFlag", path, flags, flag)) w.setInputFlag(flag);
    EditBox::ReturnType ret;
    if (readEnum(obj, "returnType", path, returns, ret)) w.setReturnType(ret);
    // The mode and maxLength are set by now, so setText applies both in one pass: with maxLength
    // 5, "abcdefg" is stored as "abcde".
    if (readString(obj, "text", path, s)) w.setText(s);
}

void Reader::applySlider(Slider& w, const json& obj, const std::string& path) {
    ImageField image;
    if (readImage(obj, "bar", path, image)) w.loadBarTexture(image.name, image.source);
    if (readImage(obj, "progress", path, image)) w.loadProgressBarTexture(image.name, image.source);
    ImageField normal, pressed, disabled;
    // The three ball pictures go to the slider in one call, so all are read first. A ball that is
    // not given keeps an empty name.
    const bool n = readImage(obj, "ballNormal", path, normal);
    const bool p = readImage(obj, "ballPressed", path, pressed);
    const bool d = readImage(obj, "ballDisabled", path, disabled);
    if (n || p || d) {
        // One source covers all three names; it comes from the first ball given, in the order
        // normal, pressed, disabled. With ballPressed alone as a frame, the call gets an empty
        // normal name, the frame name, an empty disabled name and Frame.
        w.loadSlidBallTextures(normal.name, pressed.name, disabled.name,
                               n   ? normal.source
                               : p ? pressed.source
                                   : disabled.source);
        // A picture whose kind differs from the normal one is reported after the load, which has
        // used the normal one's source for it.
        if ((n && p && normal.source != pressed.source) || (n && d && normal.source != disabled.source))
            report(key(path, "ballNormal"), "the ball pictures must all be files or all frames");
    }
    Rect r;
    if (readRect(obj, "capInsets", path, r)) w.setCapInsets(r);
    bool b = false;
    if (readBool(obj, "scale9", path, b)) w.setScale9Enabled(b);
    int percent = 0;
    if (readInt(obj, "percent", path, percent, 0, 100)) w.setPercent(percent);
}

void Reader::applyLoadingBar(LoadingBar& w, const json& obj, const std::string& path) {
    ImageField image;
    if (readImage(obj, "image", path, image)) w.loadTexture(image.name, image.source);
    Rect r;
    if (readRect(obj, "capInsets", path, r)) w.setCapInsets(r);
    bool b = false;
    if (readBool(obj, "scale9", path, b)) w.setScale9Enabled(b);
    static const std::map<std::string, LoadingBar::Direction> directions = {
        {"left", LoadingBar::Direction::Left}, {"right", LoadingBar::Direction::Right}};
    LoadingBar::Direction d;
    if (readEnum(obj, "direction", path, directions, d)) w.setDirection(d);
    float f = 0;
    if (readNumber(obj, "percent", path, f)) {
        // Unlike the slider's, a percent out of range is not dropped: 130 is reported and then
        // handed to setPercent.
        if (f < 0 || f > 100) report(key(path, "percent"), "outside 0..100; cut to it");
        w.setPercent(f);
    }
}

// Builds the children in file order and adds them to parent. A fault costs one child or the list,
// not the parent, which readWidget returns either way.
void Reader::readChildren(Widget& parent, const json& obj, const std::string& path, int depth) {
    const json* children = field(obj, "children");
    if (!children) return;
    const std::string p = key(path, "children");
    if (!children->is_array()) {
        report(p, "expected an array of widgets");
        return;
    }
    // Bounds the recursion, and so the stack that readWidget and readChildren use. The root is
    // depth 1: with a kMaxDepth of 3, the root, its children and their children are built, and the
    // next level is left out with one report per widget that has it.
    if (depth >= LayoutLoader::kMaxDepth) {
        report(p, formatf("nested deeper than %d; left out", LayoutLoader::kMaxDepth));
        return;
    }
    for (size_t i = 0; i < children->size(); ++i) {
        const std::string cp = formatf("%s[%zu]", p.c_str(), i);
        const json& c = (*children)[i];
        if (!c.is_object()) {
            report(cp, "expected a widget object; left out");
            continue;
        }
        std::unique_ptr<Widget> child = readWidget(c, cp, depth + 1);
        // Taken before the move, as child is empty afterwards; asking for it inside the addChild
        // call would depend on the order in which the arguments are evaluated.
        const int z = child->getLocalZOrder();
        // A ListView takes its children as items through its own call, in file order, and z is not
        // passed on. Other parents get them through getContentParent, which may return a different
        // node than the parent itself.
        if (auto* list = dynamic_cast<ListView*>(&parent)) {
            list->pushBackCustomItem(std::move(child));
        } else {
            parent.getContentParent()->addChild(std::move(child), z);
        }
    }
}

}  // namespace

std::unique_ptr<Widget> LayoutLoader::loadFromString(const std::string& text, const std::string& sourceName) {
    json doc;
    try {
        // Parse errors arrive as exceptions and end here, so bad JSON gives null like a wrong
        // document does. An empty text also counts as bad JSON.
        doc = json::parse(text);
    } catch (const json::exception& e) {
        logf("LayoutLoader: %s: not JSON: %s", sourceName.c_str(), e.what());
        return nullptr;
    }
    return Reader(sourceName).readDocument(doc);
}

std::unique_ptr<Widget> LayoutLoader::load(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    // Tested apart so that a missing file is logged as such and not as text that is not JSON; the
    // path then serves as source name in the reports.
    if (path.empty() || !files->isFileExist(path)) {
        logf("LayoutLoader: %s: file not found", path.c_str());
        return nullptr;
    }
    return loadFromString(files->getStringFromFile(path), path);
}

}  // namespace engine
