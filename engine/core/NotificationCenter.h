#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace gv {

class Object;

// Named broadcasts, such as "event_come_to_foreground". Observers are not retained; remove them
// before they go. Observers added or removed while a name is posted take effect safely.
class NotificationCenter {
public:
    static NotificationCenter& sharedNotificationCenter();

    void addObserver(Object* target, std::function<void(Object*)> fn, const std::string& name);
    void removeObserver(Object* target, const std::string& name);
    void removeAllObservers(Object* target);
    // Calls every observer of name with obj.
    void postNotification(const std::string& name, Object* obj = nullptr);
    size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        Object* target;
        std::function<void(Object*)> fn;
        std::string name;
        bool removed;
        unsigned id;
    };
    std::vector<Observer> observers_;
    unsigned nextId_ = 0;
    int posting_ = 0;
};

}  // namespace gv
