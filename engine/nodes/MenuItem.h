#pragma once

#include <functional>
#include <string>
#include <vector>

#include "nodes/Node.h"

namespace gv {

// A tappable entry of a Menu: runs its callback when activated while enabled. Colour and
// opacity cascade to its pictures.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Object* sender)>;
    template <class T>
    static Callback bind(T* target, void (T::*m)(Object*)) {
        return [target, m](Object* sender) { (target->*m)(sender); };
    }

    bool init(Callback cb);
    virtual void activate();
    // The finger came down on (or back onto) the item.
    virtual void selected() { selected_ = true; }
    // The finger left the item or was lifted.
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    // The item's touch area in its parent's space (scale left out, so a pressed item that
    // shrinks keeps the finger).
    Rect rect() const;

protected:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// An item shown by nodes: normal, selected (optional) and disabled (optional).
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback cb) {
        return createObject<MenuItemSprite>(normal, selected, disabled, std::move(cb));
    }
    static MenuItemSprite* create(Node* normal, Node* selected, Callback cb) {
        return createObject<MenuItemSprite>(normal, selected, nullptr, std::move(cb));
    }
    bool init(Node* normal, Node* selected, Node* disabled, Callback cb);
    void setNormalImage(Node* n);
    void setSelectedImage(Node* n);
    void setDisabledImage(Node* n);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImg_; }
    Node* getDisabledImage() const { return disabled_; }
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    void replaceImage(Node*& slot, Node* n, int tag);
    void updateImagesVisibility();
    Node* normal_ = nullptr;
    Node* selectedImg_ = nullptr;
    Node* disabled_ = nullptr;
};

// An item made of image files.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback cb) {
        return createObject<MenuItemImage>(normal, selected, std::string(), std::move(cb));
    }
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 Callback cb) {
        return createObject<MenuItemImage>(normal, selected, disabled, std::move(cb));
    }
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled, Callback cb);
};

// An item that shows one of its sub-items and moves to the next one each time it is activated.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(Callback cb, const std::vector<MenuItem*>& items) {
        return createObject<MenuItemToggle>(std::move(cb), items);
    }
    bool init(Callback cb, const std::vector<MenuItem*>& items);
    ~MenuItemToggle() override;
    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return items_; }
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return index_; }
    MenuItem* selectedItem() const { return items_.empty() ? nullptr : items_[index_]; }
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<MenuItem*> items_;
    unsigned index_ = 0;
};

}  // namespace gv
