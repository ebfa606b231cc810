// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kalviron/framework/streams/heap_string.h"
#include "kalviron/framework/streams/t_collection.h"
#include "kalviron/framework/streams/t_text_collection.h"

namespace kalviron {

namespace {

// Tests who frees the items of a collection, and how. A text collection holds heap strings and
// frees them as such, while a plain collection treats its items as TObjects and, in builds that
// track live objects, ends the program on an item that is not one. Items are untyped pointers, so
// the address an object is inserted under matters; Tagged exists to have two different ones. Tests
// that need the tracking skip themselves when the build has none.
TEST(TextCollection, KeepsHeapCopiesAndFreesEachOnce) {
    // The sanitized build sees a text freed as an object, twice, or not at all.
    auto list = std::make_unique<TTextCollection>(2, 1);
    const std::string source = "block";
    EXPECT_EQ(list->InsertText(source), 0);
    EXPECT_EQ(list->InsertText(""), 1);  // an empty text is a null item
    EXPECT_EQ(list->Insert(NewStr("\xB0\xFE")), 2);
    list->AtInsert(0, NewStr("first"));
    EXPECT_EQ(list->Count(), 4);
    EXPECT_EQ(list->At(2), nullptr);
    EXPECT_NE(list->At(1), static_cast<const void*>(&source));  // a copy, not the caller's
    EXPECT_EQ(list->TextAt(0), "first");
    EXPECT_EQ(list->TextAt(1), "block");
    EXPECT_EQ(list->TextAt(2), "");
    EXPECT_EQ(list->TextAt(3), "\xB0\xFE");
    EXPECT_EQ(list->TextAt(4), "");
    EXPECT_EQ(list->TextAt(-1), "");
    list->AtFree(1);
    // AtFree(1) took "block", and this takes "first" by its pointer, which leaves the null item at
    // 0 and the two-byte text at 1.
    list->Free(list->At(0));
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(list->TextAt(1), "\xB0\xFE");
    list.reset();
}

TEST(TextCollection, AnItemTakenOutIsTheCallersToFree) {
    TTextCollection list;
    EXPECT_EQ(list.Limit(), 16);
    EXPECT_EQ(list.Delta(), 4);
    list.InsertText("kept");
    PString taken = static_cast<PString>(list.At(0));
    // AtRemove takes the item out without freeing it, so the pointer stays valid and DisposeStr
    // has to release it.
    list.AtRemove(0);
    EXPECT_EQ(*taken, "kept");
    DisposeStr(taken);
}

// A second base before TObject puts the object at another address than the derived pointer.
struct Tag {
    virtual ~Tag() = default;
    int tag = 7;
};
class Tagged : public Tag, public TObject {};

TEST(LiveObjects, TheBuildSaysWhetherItKeepsThem) {
#ifdef NDEBUG
    EXPECT_FALSE(TObject::TracksLiveObjects());
#else
    EXPECT_TRUE(TObject::TracksLiveObjects());
#endif
}

TEST(LiveObjects, OnlyTheAddressOfALiveObjectIsOne) {
    if (!TObject::TracksLiveObjects()) GTEST_SKIP() << "this build keeps no set of live objects";
    auto object = std::make_unique<Tagged>();
    const TObject* asObject = object.get();
    const Tag* asTag = object.get();
    EXPECT_TRUE(TObject::IsLive(asObject));
    // The Tag part lies at another address than the TObject part, and the set knows just the
    // latter.
    EXPECT_FALSE(TObject::IsLive(asTag));
    std::string text = "not an object";
    EXPECT_FALSE(TObject::IsLive(&text));
    object.reset();
    EXPECT_FALSE(TObject::IsLive(asObject));
}

using PlainCollectionDeathTest = ::testing::Test;

TEST_F(PlainCollectionDeathTest, HeapStringsFreedAsObjectsStopWithAMessage) {
    if (!TObject::TracksLiveObjects()) GTEST_SKIP() << "this build does not check items";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The list frees its items as the block ends, which triggers the check. The address differs
    // from run to run, so the pattern accepts any hex number.
    EXPECT_DEATH(
        {
            TCollection list(4, 4);
            list.Insert(NewStr("NCR1"));
        },
        "Run-time error: TCollection::FreeItem: item 0x[0-9a-f]+ is not a live TObject; a "
        "collection of other items frees them with its own FreeItem \\(heap strings: "
        "TTextCollection\\)");
    // An object inserted through a pointer that is not its TObject address is caught too.
    EXPECT_DEATH(
        {
            TCollection list(4, 4);
            list.Insert(static_cast<Tag*>(new Tagged));
        },
        "is not a live TObject");
}

TEST(PlainCollection, ObjectsAndNullItemsAreStillFreedAsBefore) {
    int destroyed = 0;
    struct Counted : TObject {
        explicit Counted(int* n) : n_(n) {}
        ~Counted() override { ++*n_; }
        // Points to a counter outside the object, since the count is read after the object is
        // gone.
        int* n_;
    };
    {
        TCollection list(4, 4);
        list.Insert(new Counted(&destroyed));
        list.Insert(nullptr);
        // The cast makes the untyped item hold the TObject address; without it, a build that
        // tracks objects would stop here as in the death test above.
        list.Insert(static_cast<TObject*>(new Tagged));
        list.Insert(new Counted(&destroyed));
    }
    EXPECT_EQ(destroyed, 2);
}

}  // namespace

}  // namespace kalviron
