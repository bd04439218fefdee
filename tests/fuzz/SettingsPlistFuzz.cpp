// The settings store and the property-list reader on any bytes: no crash, no undefined behaviour,
// and a store the game writes back always reads again whole.
#include "FuzzSupport.h"
#include "base/AutoreleasePool.h"
#include "base/Plist.h"
#include "base/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = gvfuzz::dataDir() + "settings.plist";
    gvfuzz::clearDataDir();
    {
        gv::AutoreleaseScope scope;
        std::string error;
        gv::Plist::parseDictionary(std::string(reinterpret_cast<const char*>(data), size), &error);
    }
    gvfuzz::writeInput("settings.plist", data, size);
    {
        gv::SettingsStore store(path);
        for (const char* key : {"gDiamondCount", "OldGameKey", "mTimepast", "a"}) {
            store.getIntegerForKey(key, -1);
            store.getBoolForKey(key);
            store.getDoubleForKey(key);
            store.getStringForKey(key);
        }
        store.setIntegerForKey("gDiamondCount", 7);
        if (!store.flush()) gvfuzz::fail("flush of a store in a writable directory failed");
    }
    gv::SettingsStore again(path);
    if (!again.keptAsidePath().empty()) gvfuzz::fail("a store the game wrote does not read back");
    if (again.getIntegerForKey("gDiamondCount") != 7) gvfuzz::fail("a written value did not read back");
    return 0;
}
