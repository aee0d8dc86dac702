/*
 * Works out whether a custom fragment shader does no more than multiply one texture sample by
 * constants and perhaps the vertex colour, in which case a tint can stand in for it.
 * ProgramLooks::of looks the source text up in its cache and calls read for new text; read strips
 * comments, collects names and checks the factors of the output one by one. Anything it does not
 * recognise makes it give up, and the standard look is used.
 */
#include "engine/render/ProgramLooks.h"

#include <cmath>
#include <regex>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/ShaderProgram.h"

namespace engine {
namespace {

std::string trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string withoutComments(const std::string& source) {
    // A comment becomes a space, not nothing, so the words on either side of it do not run
    // together.
    static const std::regex comments(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    return std::regex_replace(source, comments, " ");
}

// The parts of `expr` between `sep`s outside parentheses, trimmed; empty when the parentheses
// do not pair.
std::vector<std::string> splitTop(const std::string& expr, char sep) {
    // Split at '*', "a * (b * c) * d" gives "a", "(b * c)" and "d". An empty result needs no check
    // of its own in the callers: it holds no sample, so they refuse it.
    std::vector<std::string> parts;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < expr.size(); ++i) {
        if (expr[i] == '(') ++depth;
        if (expr[i] == ')' && --depth < 0) return {};
        if (expr[i] == sep && depth == 0) {
            parts.push_back(trimmed(expr.substr(start, i - start)));
            start = i + 1;
        }
    }
    if (depth != 0) return {};
    parts.push_back(trimmed(expr.substr(start)));
    return parts;
}

bool number(const std::string& s, float& out) {
    // Matches plain unsigned literals such as 1, 0.5 or .5; a sign or a suffix, as in -1 or 1.0f,
    // makes the term unreadable and so rejects the shader.
    static const std::regex literal(R"((\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)");
    if (!std::regex_match(s, literal)) return false;
    out = std::stof(s);
    return std::isfinite(out);
}

// What the fragment stage names: the texture sample's variables and its vec4 varyings.
struct Names {
    std::set<std::string> samples;
    std::set<std::string> varyings;
    bool isSample(const std::string& term) const {
        static const std::regex inlineSample(R"(texture2D\s*\(\s*\w+\s*,\s*\w+\s*\))");
        return samples.count(term) > 0 || std::regex_match(term, inlineSample);
    }
};

// One component of vec4(...): the sample's channel `index` times constants.
bool readComponent(const std::string& expr, int index, const Names& names, float& factor) {
    // Both spellings of each channel: index 2 accepts .b or .z. A swapped channel, such as c.g in
    // the red place, is refused because a tint cannot move colour between channels.
    static const char* const channels[] = {"rx", "gy", "bz", "aw"};
    factor = 1;
    int channelTerms = 0;
    for (const std::string& term : splitTop(expr, '*')) {
        float k = 0;
        if (number(term, k)) {
            factor *= k;
            continue;
        }
        const size_t dot = term.rfind('.');
        // Exactly one character may follow the dot, so swizzles like c.rgb fail.
        if (dot == std::string::npos || dot + 2 != term.size()) return false;
        const std::string base = trimmed(term.substr(0, dot));
        const char channel = term.back();
        if (!names.isSample(base) || (channel != channels[index][0] && channel != channels[index][1]))
            return false;
        ++channelTerms;
    }
    // No channel would be a constant colour and two would square the sample; a tint can express
    // neither.
    return channelTerms == 1;
}

}  // namespace

Color4B ProgramLook::tintFor(Color4B tint) const {
    const Color4B base = vertexColour ? tint : Color4B(255, 255, 255, 255);
    // Stays within a byte because read accepts only factors from 0 to 1. A channel of 255 at 0.5
    // gives 127.5, rounded to 128.
    auto scaled = [](uint8_t c, float k) { return static_cast<uint8_t>(std::lround(c * k)); };
    return {scaled(base.r, red), scaled(base.g, green), scaled(base.b, blue), scaled(base.a, alpha)};
}

// Writes `out` only on success; on failure the caller's look is untouched.
bool ProgramLooks::read(const std::string& fragmentSource, ProgramLook& out) {
    const std::string source = withoutComments(fragmentSource);
    Names names;
    static const std::regex sample(R"((\w+)\s*=\s*texture2D\s*\(\s*\w+\s*,\s*\w+\s*\)\s*;)");
    for (std::sregex_iterator it(source.begin(), source.end(), sample), end; it != end; ++it)
        names.samples.insert((*it)[1]);
    static const std::regex varying(R"(varying\s+(?:(?:lowp|mediump|highp)\s+)?vec4\s+(\w+)\s*;)");
    for (std::sregex_iterator it(source.begin(), source.end(), varying), end; it != end; ++it)
        names.varyings.insert((*it)[1]);

    static const std::regex output(R"(gl_FragColor\s*=([^;]*);)");
    std::smatch m;
    if (!std::regex_search(source, m, output)) return false;
    if (std::regex_search(m.suffix().first, source.end(), output)) return false;  // written twice

    ProgramLook look;
    look.vertexColour = false;
    float all = 1;
    int sampleTerms = 0;
    // Plain numbers gather in `all` and are applied to the four channels at the end. For "0.5 *
    // vec4(c.r, c.g, c.b * 0.5, c.a)", with c a sample, the factors come out as 0.5, 0.5, 0.25 and
    // 0.5.
    for (const std::string& term : splitTop(trimmed(m[1]), '*')) {
        float k = 0;
        if (number(term, k)) {
            all *= k;
        } else if (names.varyings.count(term) && !look.vertexColour) {
            // Taken once only: a second varying factor falls through to the refusal, as one tint
            // cannot be multiplied in twice.
            look.vertexColour = true;
        } else if (names.isSample(term)) {
            ++sampleTerms;
        } else if (term.size() > 5 && term.rfind("vec4", 0) == 0 && term.back() == ')' &&
                   trimmed(term.substr(4)).front() == '(') {
            const std::string inner = trimmed(term.substr(4));
            // The outer parentheses are cut off first; otherwise the commas would lie inside them
            // and nothing would split.
            const std::vector<std::string> parts = splitTop(inner.substr(1, inner.size() - 2), ',');
            float* factors[] = {&look.red, &look.green, &look.blue, &look.alpha};
            if (parts.size() != 4) return false;
            for (int i = 0; i < 4; ++i) {
                if (!readComponent(parts[i], i, names, *factors[i])) return false;
            }
            ++sampleTerms;
        } else {
            return false;
        }
    }
    if (sampleTerms != 1) return false;
    for (float* f : {&look.red, &look.green, &look.blue, &look.alpha}) {
        *f *= all;
        if (!(*f >= 0 && *f <= 1)) return false;  // a tint cannot brighten
    }
    out = look;
    return true;
}

const ProgramLook& ProgramLooks::of(const ShaderProgram* program) {
    static const ProgramLook standard;
    if (!program || program->getKind() != ProgramKind::Custom) return standard;
    const std::string& source = program->getFragmentSource();
    // Keyed by the source text, so programs with the same text share one look. A refusal is stored
    // too, so its message is logged once per text, not on each draw.
    auto it = byFragment_.find(source);
    if (it != byFragment_.end()) return it->second;
    ProgramLook look;
    if (!read(source, look)) {
        logLine(
            "Renderer: a shader program of a form the software canvas cannot follow draws as the "
            "standard one");
        look = standard;
    }
    return byFragment_.emplace(source, look).first->second;
}

}  // namespace engine
