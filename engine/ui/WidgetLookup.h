#pragma once
// Finding widgets below any node (a scene, a layer or a widget). Widget
// children are read through Widget::getContentParent(), so a scroll view's
// inner container is stepped over: "list/row_1" names a row of "list".

#include <string>
#include <vector>

namespace engine {

class Node;
class Widget;

// The children that lookups see: a widget's content children, a plain node's children.
std::vector<Node*> lookupChildren(const Node* node);

// The first widget of that name or tag at any depth, `root` included, depth first in
// drawing order. A miss is logged with the key and gives nullptr.
Widget* seekWidgetByName(const Node* root, const std::string& name);
Widget* seekWidgetByTag(const Node* root, int tag);

// Direct children by name, one path part at a time ("panel/button_ok"). A miss logs the
// path and the part that was not found; a node on the path that is not a widget at the
// end gives nullptr too.
Widget* findWidgetByPath(const Node* root, const std::string& path);

}  // namespace engine
