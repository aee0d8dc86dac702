#pragma once
// What a node's shader program does to its pixels, as far as the software
// canvas can follow it. The canvas runs no shader: it multiplies pictures by a
// tint. So a program is read for the one form a tint can stand in for: its
// fragment stage writes the texture sample with each channel scaled by a
// constant, times its vertex colour or not, as in
//
//   vec4 c = texture2D(u_texture, v_texCoord);
//   gl_FragColor = vec4(c.r * 0.5, c.g * 0.5, c.b * 0.5, c.a);   // colour halved, no vertex colour
//
// The standard program is the texture sample times the vertex colour (the
// node's displayed colour and opacity). A program of another form draws as
// the standard one; it is logged once.

#include <string>
#include <unordered_map>

#include "engine/base/Color.h"

namespace engine {

class ShaderProgram;

struct ProgramLook {
    float red = 1, green = 1, blue = 1, alpha = 1;  // factors on the texture sample, 0 to 1
    bool vertexColour = true;                       // the node's colour and opacity multiply the sample

    // The tint that draws a node of displayed colour and opacity `tint` with this program.
    Color4B tintFor(Color4B tint) const;
};

class ProgramLooks {
public:
    // The look of a program; nullptr is the standard one. Read once per fragment source.
    const ProgramLook& of(const ShaderProgram* program);

    // The look of a fragment stage's source; false when it has no form the canvas can follow.
    static bool read(const std::string& fragmentSource, ProgramLook& out);

private:
    std::unordered_map<std::string, ProgramLook> byFragment_;
};

}  // namespace engine
