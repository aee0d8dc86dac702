/*
 * Switches a node between a darkening program, compiled from the two sources below, and the
 * engine's standard one. Neither function records which program a node has; RkSkeleton tracks that
 * in its own flag.
 */
#include "view/Armature/rkutils.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/ShaderProgram.h"

namespace rkutils {
namespace {

const char* const kDarkVertex = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kDarkFragment = R"(varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(c.r * 0.5, c.g * 0.5, c.b * 0.5, c.a);
}
)";

}  // namespace

void shaderDarkNode(engine::Node* node) {
    if (!node) {
        engine::logf("rkutils::shaderDarkNode: no node");
        return;
    }
    auto program = engine::ShaderProgram::createWithSources(kDarkVertex, kDarkFragment);
    // OpenGL applies attribute bindings at link time, so all three must precede link(). Bound
    // later, the attributes could sit in other slots than the ones the engine feeds.
    program->bindAttribLocation("a_position", engine::VertexAttrib::Position);
    program->bindAttribLocation("a_color", engine::VertexAttrib::Color);
    program->bindAttribLocation("a_texCoord", engine::VertexAttrib::TexCoord);
    program->link();
    node->setProgram(std::move(program));
}

void recoverShader(engine::Node* node) {
    if (!node) {
        engine::logf("rkutils::recoverShader: no node");
        return;
    }
    node->setProgram(engine::ShaderProgram::standard());
}

}  // namespace rkutils
