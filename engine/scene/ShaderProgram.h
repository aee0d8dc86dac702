#pragma once
// A shader program as a node keeps it for a renderer: the source of both
// stages, the vertex attributes bound by name, and whether it linked. Nothing
// is compiled headless; a renderer with a GPU backend compiles the sources.
//
// The engine keeps one cached standard program (textured, vertex-coloured
// geometry whose vertices arrive in world coordinates); a node without a
// program of its own draws with it. Programs are shared (shared_ptr) and not
// changed once set on a node.

#include <map>
#include <memory>
#include <string>

namespace engine {

// Vertex attribute slots of our vertex layout.
enum class VertexAttrib { Position = 0, Color = 1, TexCoord = 2 };

enum class ProgramKind {
    PositionTextureColor,  // the standard program (cached, see standard())
    Custom,                // built from sources at run time
};

class ShaderProgram {
public:
    // The cached standard program; the same instance for the whole run.
    static std::shared_ptr<const ShaderProgram> standard();
    // A custom program from its two stages; bind attributes, then link().
    static std::shared_ptr<ShaderProgram> createWithSources(std::string vertexSource,
                                                            std::string fragmentSource);

    void bindAttribLocation(const std::string& name, VertexAttrib slot);
    // Headless: links when both stages have source and a position attribute is bound; false is logged.
    bool link();

    ProgramKind getKind() const { return kind_; }
    bool isLinked() const { return linked_; }
    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }
    const std::map<std::string, VertexAttrib>& getAttributes() const { return attributes_; }

private:
    ShaderProgram(ProgramKind kind, std::string vertexSource, std::string fragmentSource);

    ProgramKind kind_;
    std::string vertexSource_;
    std::string fragmentSource_;
    std::map<std::string, VertexAttrib> attributes_;
    bool linked_ = false;
};

}  // namespace engine
