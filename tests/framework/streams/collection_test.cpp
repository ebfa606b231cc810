// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "kalviron/framework/streams/heap_string.h"
#include "kalviron/framework/streams/t_collection.h"

namespace kalviron {

namespace {

// Counts how often each item is freed, and frees nothing itself (the items live in the test).
class CountingCollection : public TCollection {
  public:
    using TCollection::TCollection;
    ~CountingCollection() override { FreeAll(); }
    void FreeItem(void* item) override { ++(*freed)[item]; }
    std::map<void*, int>* freed = nullptr;
};

// A collection of heap strings, as the program keeps its texts.
class TextCollection : public TCollection {
  public:
    using TCollection::TCollection;
    ~TextCollection() override { FreeAll(); }
    void FreeItem(void* item) override { DisposeStr(static_cast<PString>(item)); }
};

// An object item that reports its destruction, for the default FreeItem.
class Tracked : public TObject {
  public:
    explicit Tracked(int* destroyed) : destroyed_(destroyed) {}
    ~Tracked() override { ++*destroyed_; }

  private:
    int* destroyed_;
};

TEST(HeapStringTest, EmptyTextIsNoTextAndDisposeAcceptsIt) {
    EXPECT_EQ(NewStr(""), nullptr);
    DisposeStr(nullptr);
    PString s = NewStr("KALVIRON.REG");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(*s, "KALVIRON.REG");
    EXPECT_EQ(StrOf(s), "KALVIRON.REG");
    EXPECT_EQ(StrOf(nullptr), "");
    DisposeStr(s);
    // CP437 bytes, NUL included, are kept as they are.
    PString bytes = NewStr(std::string_view("\x00\xB0\xFE", 3));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes->size(), 3u);
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[2]), 0xFE);
    DisposeStr(bytes);
}

TEST(CollectionTest, DestroyingFreesEveryItemOnceThroughFreeItem) {
    std::map<void*, int> freed;
    int a = 0, b = 0, c = 0;
    {
        CountingCollection list(2, 1);  // grows twice on the way
        list.freed = &freed;
        list.Insert(&a);
        list.Insert(&b);
        list.Insert(&c);
        EXPECT_EQ(list.Count(), 3);
        EXPECT_TRUE(freed.empty());
    }
    EXPECT_EQ(freed.size(), 3u);
    EXPECT_EQ(freed[&a], 1);
    EXPECT_EQ(freed[&b], 1);
    EXPECT_EQ(freed[&c], 1);
}

TEST(CollectionTest, RemovingDoesNotFreeButFreeAllAndFreeDo) {
    std::map<void*, int> freed;
    int a = 0, b = 0, c = 0, d = 0;
    {
        CountingCollection list(16, 4);
        list.freed = &freed;
        for (int* p : {&a, &b, &c, &d}) list.Insert(p);
        list.AtRemove(1);  // b handed back
        list.Delete(&d);   // d handed back
        EXPECT_EQ(list.Count(), 2);
        EXPECT_EQ(list.At(0), &a);
        EXPECT_EQ(list.At(1), &c);
        EXPECT_TRUE(freed.empty());
        list.Free(&c);
        EXPECT_EQ(freed[&c], 1);
        list.FreeAll();
        EXPECT_EQ(freed[&a], 1);
        EXPECT_EQ(list.Count(), 0);
        // Emptied, the collection takes new items and frees only those at the end.
        list.Insert(&b);
    }
    EXPECT_EQ(freed[&a], 1);
    EXPECT_EQ(freed[&b], 1);
    EXPECT_EQ(freed[&c], 1);
    EXPECT_EQ(freed.count(&d), 0u);
}

TEST(CollectionTest, DeleteAllTakesEveryItemOutAndFreesNone) {
    std::map<void*, int> freed;
    int a = 0, b = 0, c = 0;
    {
        CountingCollection list(16, 4);
        list.freed = &freed;
        list.Insert(&a);
        list.Insert(&b);
        list.DeleteAll();
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.At(0), nullptr);
        EXPECT_EQ(list.IndexOf(&a), -1);
        EXPECT_TRUE(freed.empty());
        list.Insert(&c);  // emptied, it takes new items, and frees only those at the end
        EXPECT_EQ(list.At(0), &c);
    }
    EXPECT_EQ(freed.count(&a), 0u);
    EXPECT_EQ(freed.count(&b), 0u);
    EXPECT_EQ(freed[&c], 1);
}

TEST(CollectionTest, IndexesOutOfRangeAreHarmless) {
    std::map<void*, int> freed;
    int a = 0, b = 0;
    CountingCollection list(16, 4);
    list.freed = &freed;
    list.Insert(&a);
    EXPECT_EQ(list.At(-1), nullptr);
    EXPECT_EQ(list.At(1), nullptr);
    EXPECT_EQ(list.IndexOf(&a), 0);
    EXPECT_EQ(list.IndexOf(&b), -1);
    list.AtRemove(5);
    list.AtFree(-1);
    list.Free(&b);  // not in it: nothing freed
    EXPECT_EQ(list.AtPut(3, &b), nullptr);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(freed.empty());
    EXPECT_EQ(list.AtPut(0, &b), &a);  // the old item is handed back, not freed
    EXPECT_EQ(list.At(0), &b);
    list.AtInsert(-3, &a);  // clamped to the front
    EXPECT_EQ(list.At(0), &a);
    EXPECT_EQ(list.At(1), &b);
}

TEST(CollectionTest, KeepsInsertionOrderAndGrowsWithoutAStep) {
    TextCollection texts(1, 0);  // no growth step: it must still take every text
    const char* sizes[] = {"disabled", "  4K", "  8K", " 16K", " 32K"};
    for (const char* s : sizes) texts.Insert(NewStr(s));
    ASSERT_EQ(texts.Count(), 5);
    EXPECT_EQ(texts.Limit(), 5);  // one more at a time
    for (int i = 0; i < 5; ++i) EXPECT_EQ(*static_cast<PString>(texts.At(i)), sizes[i]);
    texts.AtFree(0);
    EXPECT_EQ(*static_cast<PString>(texts.At(0)), "  4K");
    // The destructor disposes the remaining strings; the sanitizer build checks each goes once.
}

TEST(CollectionTest, DefaultFreeItemDestroysObjects) {
    int destroyed = 0;
    {
        TCollection objects(16, 4);
        objects.Insert(new Tracked(&destroyed));
        objects.Insert(new Tracked(&destroyed));
        objects.AtFree(0);
        EXPECT_EQ(destroyed, 1);
    }
    EXPECT_EQ(destroyed, 2);
}

}  // namespace

}  // namespace kalviron
