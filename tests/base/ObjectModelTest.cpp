/*
 * Checks reference counting by watching when objects die. A factory hands out an object with a
 * count of one that belongs to the current autorelease pool; retain carries it past a drain, and a
 * scope puts a pool of its own on top and frees its objects on closing. The container and
 * pointer-helper tests drain the frame pool midway, so that only the owner under test still holds
 * the objects. The property-list tests check parsed values and that unusable input gives null.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "base/Base.h"

namespace {

// Counts live instances so tests can see exactly when objects are freed.
struct Tracked : gv::Object {
    // Shared by all tests in the process, so each test that counts sets it to zero first.
    static int alive;
    int value = 0;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    static Tracked* create(int v) { return gv::createObject<Tracked>(v); }
    bool init(int v) {
        value = v;
        return v >= 0;  // a negative value makes init fail
    }
};
int Tracked::alive = 0;

// No fixture: under ctest each test runs in a process of its own, so this scope is the process's
// first use of the pools, and the frame pool made then must go beneath it.
TEST(AutoreleaseFirstUse, AScopeOpenedBeforeAnyPoolFreesItsObjectsWhenItCloses) {
    Tracked::alive = 0;
    {
        gv::AutoreleaseScope scope;
        Tracked::create(1);
        // The two pools are the frame pool at the bottom and the scope's own above it; closing the
        // scope leaves the frame pool, hence the depth of 1 afterwards.
        EXPECT_EQ(gv::AutoreleasePool::depth(), 2u);
    }
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(gv::AutoreleasePool::depth(), 1u);
    gv::AutoreleasePool::frame().drain();
}

struct ObjectModel : ::testing::Test {
    void SetUp() override {
        // Drains before the reset: an object left from earlier that died after it would take alive
        // below zero.
        gv::AutoreleasePool::frame().drain();
        Tracked::alive = 0;
    }
    void TearDown() override { gv::AutoreleasePool::frame().drain(); }
};

TEST_F(ObjectModel, FactoryAutoreleasesAndReturnsNothingWhenInitFails) {
    Tracked* ok = Tracked::create(3);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->value, 3);
    // This one reference is the pool's. The caller owns nothing until it calls retain.
    EXPECT_EQ(ok->retainCount(), 1u);
    EXPECT_TRUE(gv::AutoreleasePool::current().contains(ok));

    EXPECT_EQ(Tracked::create(-1), nullptr);
    EXPECT_EQ(Tracked::alive, 1) << "a failed init must free its object";

    gv::AutoreleasePool::frame().drain();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(ObjectModel, RetainedObjectSurvivesTheFrameDrain) {
    Tracked* obj = Tracked::create(1);
    // The count goes to 2, the drain takes back the pool's share, and the final release brings it
    // from 1 to 0 and frees the object.
    obj->retain();
    gv::AutoreleasePool::frame().drain();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(obj->retainCount(), 1u);
    obj->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(ObjectModel, NestedScopeFreesItsObjectsAtOnceAndLeavesTheOuterPool) {
    Tracked* outer = Tracked::create(1);
    size_t depth = gv::AutoreleasePool::depth();
    {
        gv::AutoreleaseScope scope;
        EXPECT_EQ(gv::AutoreleasePool::depth(), depth + 1);
        // 100 objects here, one outside and one in the inner scope make 102. Closing the inner
        // scope removes only its own object, which leaves 101.
        for (int i = 0; i < 100; ++i) Tracked::create(i);
        {
            gv::AutoreleaseScope inner;
            Tracked::create(7);
            EXPECT_EQ(Tracked::alive, 102);
        }
        EXPECT_EQ(Tracked::alive, 101);
    }
    EXPECT_EQ(gv::AutoreleasePool::depth(), depth);
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_TRUE(gv::AutoreleasePool::frame().contains(outer));
    EXPECT_EQ(outer->retainCount(), 1u);
}

TEST_F(ObjectModel, ObjectRetainedOutOfAScopeOutlivesIt) {
    Tracked* kept = nullptr;
    {
        gv::AutoreleaseScope scope;
        kept = Tracked::create(5);
        // Must happen before the scope closes; afterwards the object would be freed and kept would
        // dangle.
        kept->retain();
    }
    EXPECT_EQ(Tracked::alive, 1);
    kept->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(ObjectModel, ArrayRetainsWhatItHoldsAndReleasesOnRemoval) {
    gv::Array* array = gv::Array::create();
    // The array is autoreleased like any other object, so without this the drain below would free
    // it together with its elements.
    array->retain();
    Tracked* a = Tracked::create(1);
    Tracked* b = Tracked::create(2);
    Tracked* c = Tracked::create(3);
    array->addObject(a);
    array->addObject(c);
    // Inserting at 1 moves c up, so the order is a, b, c.
    array->insertObject(b, 1);
    // Takes away the pool's references and leaves the array as sole owner, so each removal below
    // frees its object at once.
    gv::AutoreleasePool::frame().drain();
    ASSERT_EQ(Tracked::alive, 3);

    EXPECT_EQ(array->count(), 3u);
    EXPECT_EQ(array->objectAtIndex(1), b);
    EXPECT_EQ(array->indexOfObject(c), 2u);
    EXPECT_EQ(array->lastObject(), c);
    EXPECT_TRUE(array->containsObject(a));

    array->removeObject(b);
    EXPECT_EQ(Tracked::alive, 2);
    EXPECT_EQ(array->indexOfObject(b), gv::Array::npos);
    array->removeLastObject();
    EXPECT_EQ(Tracked::alive, 1);
    array->removeObjectAtIndex(0);
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(array->lastObject(), nullptr);
    array->removeLastObject();  // empty: nothing happens

    // The new object is held by both the array and the pool, so it takes the array's end and the
    // drain to bring alive to 0.
    array->addObject(Tracked::create(4));
    array->release();  // the array's end releases its elements
    gv::AutoreleasePool::frame().drain();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(ObjectModel, DictionaryRetainsValuesAndReleasesReplacedOnes) {
    gv::Dictionary* dict = gv::Dictionary::create();
    dict->retain();
    dict->setObject(Tracked::create(1), "a");
    dict->setObject(gv::String::create("text"), "s");
    gv::AutoreleasePool::frame().drain();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(dict->stringForKey("s"), "text");
    EXPECT_EQ(dict->stringForKey("missing", "dflt"), "dflt");

    // Two objects are alive until the old value is replaced. The one left after the drain is
    // second, held by the dictionary alone.
    Tracked* second = Tracked::create(2);
    dict->setObject(second, "a");
    gv::AutoreleasePool::frame().drain();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(dict->objectForKey("a"), second);

    dict->removeObjectForKey("a");
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(dict->objectForKey("a"), nullptr);
    dict->release();
}

TEST_F(ObjectModel, AssignRetainedHandlesSelfAssignment) {
    Tracked* held = nullptr;
    Tracked* obj = Tracked::create(1);
    gv::assignRetained(held, obj);
    // Assigning the same object again must leave the count unchanged: the pool and held have one
    // reference each, and after the drain one remains. Releasing the old value before retaining
    // the new one would be fatal if held were the only owner.
    gv::assignRetained(held, obj);
    gv::AutoreleasePool::frame().drain();
    EXPECT_EQ(held->retainCount(), 1u);
    gv::releaseAndClear(held);
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(held, nullptr);
}

TEST(Plist, ParsesNestedValuesAndRejectsBrokenText) {
    // There is no fixture here, so the scope frees the parsed objects when the test ends.
    gv::AutoreleaseScope scope;
    const char* xml = R"(<?xml version="1.0"?><plist version="1.0"><dict>
        <key>name</key><string>Gridvane %d</string>
        <key>n</key><integer>-42</integer>
        <key>r</key><real>1.5</real>
        <key>yes</key><true/>
        <key>list</key><array><string>a</string><integer>2</integer></array>
        <key>sub</key><dict><key>k</key><string>v</string></dict>
    </dict></plist>)";
    gv::Dictionary* dict = gv::Plist::parseDictionary(xml);
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict->stringForKey("name"), "Gridvane %d");
    // The casts also check the mapping from element to class: integer gives Integer, real gives
    // Float and true gives Bool.
    EXPECT_EQ(dynamic_cast<gv::Integer*>(dict->objectForKey("n"))->getValue(), -42);
    EXPECT_DOUBLE_EQ(dynamic_cast<gv::Float*>(dict->objectForKey("r"))->getValue(), 1.5);
    EXPECT_TRUE(dynamic_cast<gv::Bool*>(dict->objectForKey("yes"))->getValue());
    EXPECT_EQ(dynamic_cast<gv::Array*>(dict->objectForKey("list"))->count(), 2u);
    EXPECT_EQ(dynamic_cast<gv::Dictionary*>(dict->objectForKey("sub"))->stringForKey("k"), "v");

    std::string error;
    // Three ways to fail: text that breaks off, a list whose root is an array instead of a
    // dictionary, and a file that does not exist.
    EXPECT_EQ(gv::Plist::parseDictionary("<plist><dict><key>a</key>", &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(gv::Plist::parseDictionary("<plist><array/></plist>", &error), nullptr);
    EXPECT_EQ(gv::Plist::readDictionary("/nonexistent/file.plist", &error), nullptr);
}

// A FIFO or device in place of a property list reads as no list, at once; so does a file larger
// than any list the game reads.
TEST(Plist, ReadsOnlyRegularFilesOfBoundedSize) {
    gv::AutoreleaseScope scope;
    gvtest::TempDataDir dir;
    const std::string fifo = dir.path() + "fifo.plist";
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
    // reader that did not look at the file type first would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = dir.path() + "large.plist";
    // Begins with a valid list, then is stretched to 64 MiB, that is 67108864 bytes, with zeros
    // after the text.
    std::ofstream(large) << "<plist><dict><key>a</key><string>b</string></dict></plist>";
    std::filesystem::resize_file(large, 64u << 20);  // sparse: costs no disk
    // /dev/zero has no end, so reading it to the end would never return.
    for (const std::string& path : {fifo, std::string("/dev/zero"), large}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_EQ(gv::Plist::readDictionary(path, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
