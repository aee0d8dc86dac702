/*
 * Keeps shader sources and attribute bindings as plain data and decides whether a program counts
 * as linked. A custom program starts unlinked: callers bind attributes, then link, and a later
 * named binding clears the linked state until the next link. The standard program goes through the
 * same steps once, inside its own factory.
 */
#include "engine/scene/ShaderProgram.h"

#include "engine/base/Log.h"

namespace engine {

ShaderProgram::ShaderProgram(ProgramKind kind, std::string vertexSource, std::string fragmentSource)
    : kind_(kind), vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)) {}

std::shared_ptr<const ShaderProgram> ShaderProgram::standard() {
    // The static initializer runs on the first call, once even if threads race. Binding comes
    // before link(), which would otherwise find no position attribute.
    static const std::shared_ptr<const ShaderProgram> program = [] {
        std::shared_ptr<ShaderProgram> p(new ShaderProgram(ProgramKind::PositionTextureColor,
                                                           "builtin:position_texture_color.vert",
                                                           "builtin:position_texture_color.frag"));
        p->bindAttribLocation("a_position", VertexAttrib::Position);
        p->bindAttribLocation("a_color", VertexAttrib::Color);
        p->bindAttribLocation("a_texCoord", VertexAttrib::TexCoord);
        p->link();
        return p;
    }();
    return program;
}

std::shared_ptr<ShaderProgram> ShaderProgram::createWithSources(std::string vertexSource,
                                                                std::string fragmentSource) {
    return std::shared_ptr<ShaderProgram>(
        new ShaderProgram(ProgramKind::Custom, std::move(vertexSource), std::move(fragmentSource)));
}

void ShaderProgram::bindAttribLocation(const std::string& name, VertexAttrib slot) {
    if (name.empty()) {
        logLine("ShaderProgram::bindAttribLocation: attribute without a name ignored");
        return;
    }
    // Binding a name again replaces its slot, so moving the only position attribute to Color makes
    // the next link() return false.
    attributes_[name] = slot;
    linked_ = false;
}

bool ShaderProgram::link() {
    bool hasPosition = false;
    for (const auto& [name, slot] : attributes_) hasPosition = hasPosition || slot == VertexAttrib::Position;
    linked_ = !vertexSource_.empty() && !fragmentSource_.empty() && hasPosition;
    if (!linked_) logLine("ShaderProgram::link: a stage has no source or no position attribute is bound");
    return linked_;
}

}  // namespace engine
