#pragma once
// A scroll view that lays its items out in one line: from the top down
// (vertical) or from the left (horizontal), each `itemsMargin` points after
// the one before. Sizes along the line are the items' content sizes times
// their scale. The inner container is as wide as the view (vertical) or as
// high (horizontal) and as long as the items with their margins, at least the
// view's size; across the line the gravity places each item (default: the
// centre; a gravity of the other axis also means the centre). Every change of the items, the margin, the
// gravity, the direction or the view's size lays the list out again at once; refreshView does it after an
// item changed its own size. Items are widgets; widgets added with addChild become items at the end.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/NodeRef.h"
#include "engine/ui/ScrollView.h"

namespace engine {

class ListView : public ScrollView {
public:
    enum class Gravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };

    static std::unique_ptr<ListView> create();
    ListView();
    const char* getWidgetType() const override { return "ListView"; }

    // ---- Items. Indices count from 0; a bad index is logged and changes nothing, except
    // that an item inserted outside 0..count is logged and put at the nearer end.
    Widget* pushBackCustomItem(std::unique_ptr<Widget> item);
    Widget* insertCustomItem(std::unique_ptr<Widget> item, int index);
    void removeItem(int index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(int index) const;
    std::vector<Widget*> getItems() const;
    int getIndex(const Widget* item) const;  // -1 when it is not an item
    size_t getItemCount() const { return getItems().size(); }

    template <class T>
    T* addChild(std::unique_ptr<T> child, int localZOrder = 0, int tag = kInvalidTag) {
        if constexpr (std::is_base_of_v<Widget, T>) {
            if (tag != kInvalidTag) child->setTag(tag);
            child->setLocalZOrder(localZOrder);
            return static_cast<T*>(pushBackCustomItem(std::move(child)));
        } else {
            return ScrollView::addChild(std::move(child), localZOrder, tag);
        }
    }
    template <class T>
    T* addChild(std::unique_ptr<T> child, int localZOrder, const std::string& name) {
        child->setName(name);
        return addChild(std::move(child), localZOrder);
    }
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true) {
        removeAllItems();
        ScrollView::removeAllChildren(cleanup);
    }

    // ---- Layout.
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return gravity_; }
    void setDirection(Direction direction) override;
    void refreshView() { doLayout(); }

protected:
    void onSizeChanged() override;
    std::unique_ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& model) override;
    void copyClonedWidgetChildren(const Widget& model) override;
    virtual void doLayout();

private:
    Widget* addItem(std::unique_ptr<Widget> item, size_t index);
    void prune();

    std::vector<NodeRef<Widget>> items_;
    float margin_ = 0;
    Gravity gravity_ = Gravity::CenterHorizontal;
    bool laying_ = false;
};

}  // namespace engine
