#pragma once
// ShowNewRole: a presenter of a new girl that swallows every touch. Each
// setNewRole runs a chain of named steps (exeAni): the backdrop comes into
// view row by row the first time ("BGLayer"), a large faint copy of the girl
// shrinks into place ("BGSprite"), the girl grows in ("MainSprite"), and the
// info box comes into view tile by tile the first time ("InfoBG") with her
// name, her description, the falling particles and the stars. A second girl
// runs the chain again over the same backdrop and box. No screen opens it.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

class ShowNewRole final : public engine::Layer {
public:
    static constexpr const char* kBackdrop = "ui/showNewRole/showNewRoleBG.png";
    static constexpr const char* kBox = "ui/showNewRole/huode_bg.png";
    static constexpr const char* kParticles = "ui/showNewRole/particle_texture.plist";
    static constexpr const char* kStar = "ui/showNewRole/star.png";

    static std::unique_ptr<ShowNewRole> create();
    ShowNewRole();

    // Ignored when the picture, the name or the description is missing, or when any one of
    // them is the one already shown; otherwise shows the girl from the first step.
    void setNewRole(const std::string& image, const std::string& name, const std::string& description,
                    const std::string& expression);
    // One step of the chain, by name; an unknown name does nothing.
    void exeAni(const std::string& step);

    const std::vector<std::string>& steps() const { return steps_; }  // the steps run, in order

private:
    engine::Node* infoBox() const;

    std::string image_, name_, description_, expression_;
    std::vector<std::string> steps_;
};
