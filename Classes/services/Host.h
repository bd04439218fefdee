#pragma once

#include <memory>
#include <set>
#include <string>

// A static method of the host application, found by Host::findStaticMethod. It releases its hold
// on the host class when destroyed.
class HostStaticMethod {
  public:
    virtual ~HostStaticMethod() = default;
    virtual void callVoid() = 0;
    virtual int callInt() = 0;
    virtual bool callBooleanWithInt(int argument) = 0;
};

// The application that hosts the game (the Android activity on phones).
class Host {
  public:
    virtual ~Host() = default;
    // The static method of classPath with that name and signature, or nullptr when there is none.
    virtual std::unique_ptr<HostStaticMethod> findStaticMethod(const std::string& classPath,
                                                               const std::string& name,
                                                               const std::string& signature) = 0;

    // True the first time this host is asked about a method it lacks (the bridge logs it then).
    bool firstMiss(const std::string& name) { return missed_.insert(name).second; }

    // The installed host; a NoHost until the platform installs its own.
    static Host& shared();
    // Installs a host (nullptr restores a NoHost). Returns the installed host.
    static Host& install(std::unique_ptr<Host> host);

  private:
    std::set<std::string> missed_;
};

// A host that offers no methods (tests and tools; the desktop game installs a DesktopHost).
class NoHost : public Host {
  public:
    std::unique_ptr<HostStaticMethod> findStaticMethod(const std::string&, const std::string&,
                                                       const std::string&) override {
        return nullptr;
    }
};
