/*
 * Registers each animated node with the director when constructed and removes it when destroyed.
 */
#include "engine/scene/AnimatedNode.h"

#include "engine/director/Director.h"

namespace engine {

AnimatedNode::AnimatedNode() {
    Director::getInstance()->getAnimatedNodes()->add(this);
}

AnimatedNode::~AnimatedNode() {
    Director::getInstance()->getAnimatedNodes()->remove(this);
}

}  // namespace engine
