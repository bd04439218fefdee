#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace gv {

class Action;
class Node;

// Runs the actions of every node, targets in order of their first action. Holds a reference to
// each action; a target's actions pause while it is paused (not running). Safe against actions
// added, stopped or targets destroyed while it steps.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    // Steps every running action by dt.
    void update(float dt);
    // Actions held in all.
    size_t size() const;

private:
    struct Element {
        Node* target;
        std::vector<Action*> actions;  // nullptr marks a removed slot while stepping
        bool paused;
        bool dead;
    };
    Element* find(const Node* target) const;
    void compact();

    std::vector<Element*> elements_;
    std::unordered_map<const Node*, Element*> index_;
    bool updating_ = false;
};

}  // namespace gv
