#pragma once

#include <string>

#include "base/controls/SimpleMenuItemSprite.h"

// Builders of the game's standard buttons.
class UIUtility {
  public:
    // A button of picture with node centred on it.
    static SimpleMenuItemSprite* buildMenuItem(const std::string& picture, gv::Node* node,
                                               gv::MenuItem::Callback cb);
    template <class T>
    static SimpleMenuItemSprite* buildMenuItem(const std::string& picture, gv::Node* node, T* target,
                                               void (T::*handler)(gv::Object*)) {
        return buildMenuItem(picture, node, gv::MenuItem::bind(target, handler));
    }
    // A button of picture titled with title (regular font, smallest size, brown (64, 38, 12)).
    static SimpleMenuItemSprite* buildMenuItemWithTitle(const std::string& picture, const std::string& title,
                                                        gv::MenuItem::Callback cb);
    template <class T>
    static SimpleMenuItemSprite* buildMenuItemWithTitle(const std::string& picture, const std::string& title,
                                                        T* target, void (T::*handler)(gv::Object*)) {
        return buildMenuItemWithTitle(picture, title, gv::MenuItem::bind(target, handler));
    }
};
