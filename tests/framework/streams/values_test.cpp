// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/streams/test_types.h"
#include "kalviron/framework/streams/t_memory_stream.h"
#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "support/little_endian_cases.h"

namespace kalviron {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Tests the byte format of the streams, their error state, the registry of streamable types, and
// the storing and loading of whole objects, all on memory streams. Values are written, compared as
// raw bytes, and read back after a Seek to 0. The registry is shared by the whole process, so
// tests register through calls that may be repeated, and registrations meant to fail run in a
// child process. Put finds the number by class and Get the class by number, so objects depend on
// it. Damaged input is cut from a good pair of nested shapes or written out by hand.
Bytes BytesOf(const TMemoryStream& s) {
    return Bytes(s.Bytes().begin(), s.Bytes().end());
}

// The streams' words follow the one table of little-endian words, both ways.
TEST(StreamValues, WordsFollowTheTableOfLittleEndianWords) {
    for (const auto& w : little_endian_cases::kWords16) {
        TMemoryStream s;
        s.WriteU16(w.value);
        EXPECT_EQ(BytesOf(s), Bytes(w.bytes.begin(), w.bytes.end()));
        s.Seek(0);
        EXPECT_EQ(s.ReadU16(), w.value);
    }
    for (const auto& w : little_endian_cases::kWords32) {
        TMemoryStream s;
        s.WriteU32(w.value);
        EXPECT_EQ(BytesOf(s), Bytes(w.bytes.begin(), w.bytes.end()));
        s.Seek(0);
        EXPECT_EQ(s.ReadU32(), w.value);
    }
}

TEST(StreamValues, FixedWidthValuesAreLittleEndian) {
    TMemoryStream s;
    s.WriteU8(0x12);
    s.WriteU16(0x3456);
    s.WriteI16(-2);
    s.WriteU32(0x789ABCDE);
    s.WriteI32(-1000);
    // Low byte first, with no padding between values: 0x3456 gives 56 34, -2 is 0xFFFE and gives
    // FE FF, -1000 is 0xFFFFFC18 and gives 18 FC FF FF.
    EXPECT_EQ(BytesOf(s), (Bytes{0x12, 0x56, 0x34, 0xFE, 0xFF, 0xDE, 0xBC, 0x9A, 0x78, 0x18, 0xFC,
                                 0xFF, 0xFF}));
    s.Seek(0);
    EXPECT_EQ(s.ReadU8(), 0x12);
    EXPECT_EQ(s.ReadU16(), 0x3456);
    EXPECT_EQ(s.ReadI16(), -2);
    EXPECT_EQ(s.ReadU32(), 0x789ABCDEu);
    EXPECT_EQ(s.ReadI32(), -1000);
    EXPECT_EQ(s.Status, stOk);
}

TEST(StreamValues, StringsAreOneLengthByteAndTheirCharacters) {
    TMemoryStream s;
    s.WriteStr("");
    // The explicit length keeps the zero character; built from the bare literal, the string would
    // end after a.
    s.WriteStr(std::string("a\0b", 3));
    s.WriteStr(std::string(300, 'x'));  // the length byte carries at most 255
    const Bytes bytes = BytesOf(s);
    // The empty string takes 1 byte, the second 1 + 3, and the long one 1 + 255: its last 45
    // characters are dropped without an error status.
    ASSERT_EQ(bytes.size(), 1u + 4u + 256u);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ((Bytes(bytes.begin() + 1, bytes.begin() + 5)), (Bytes{3, 'a', 0, 'b'}));
    EXPECT_EQ(bytes[5], 255);
    s.Seek(0);
    EXPECT_EQ(s.ReadStr(), "");
    EXPECT_EQ(s.ReadStr(), std::string("a\0b", 3));
    EXPECT_EQ(s.ReadStr(), std::string(255, 'x'));
    EXPECT_EQ(s.Status, stOk);
}

TEST(StreamErrors, AfterTheFirstErrorReadsGiveZerosAndWritesNothing) {
    TMemoryStream s(Bytes{0xAA, 0xBB, 0xCC, 0xDD, 0xEE});
    EXPECT_EQ(s.ReadU32(), 0xDDCCBBAAu);
    EXPECT_EQ(s.ReadU16(), 0);  // one byte left: not enough
    EXPECT_EQ(s.Status, stReadError);
    EXPECT_EQ(s.ReadU8(), 0);  // the byte that is there is not handed out either
    EXPECT_EQ(s.ReadStr(), "");
    s.Error(stDataError);  // the first error stays
    EXPECT_EQ(s.Status, stReadError);
    // Back to the front, so that a write getting through would change 0xAA and show up in the
    // comparison.
    s.Seek(0);
    s.WriteU8(1);
    EXPECT_EQ(BytesOf(s), (Bytes{0xAA, 0xBB, 0xCC, 0xDD, 0xEE}));
    s.Reset();
    s.Seek(4);
    EXPECT_EQ(s.ReadU8(), 0xEE);
    EXPECT_EQ(s.Status, stOk);
}

TEST(StreamErrors, TruncatedStringReadsEmpty) {
    TMemoryStream s(Bytes{5, 'a', 'b'});
    // The length promises five characters and two are there; the part that exists is not returned.
    EXPECT_EQ(s.ReadStr(), "");
    EXPECT_EQ(s.Status, stReadError);
}

TEST(MemoryStream, ReadOnlySpanReadsInPlaceAndRefusesWrites) {
    const Bytes source{1, 2, 3};
    // The stream reads the caller's bytes directly, so source has to outlive it.
    TMemoryStream s = TMemoryStream::ReadOnly(source);
    EXPECT_EQ(s.GetSize(), 3);
    EXPECT_EQ(s.ReadU16(), 0x0201);
    s.WriteU8(9);
    EXPECT_EQ(s.Status, stWriteError);
    EXPECT_EQ(source, (Bytes{1, 2, 3}));
}

TEST(MemoryStream, WritesOverwriteAndGrow) {
    TMemoryStream s(Bytes{1, 2, 3});
    s.Seek(2);
    // The low byte 4 replaces the 3 at position 2, and the high byte 5 extends the data to four
    // bytes.
    s.WriteU16(0x0504);
    EXPECT_EQ(BytesOf(s), (Bytes{1, 2, 4, 5}));
    EXPECT_EQ(s.GetPos(), 4);
    s.Seek(5);  // past the end
    EXPECT_EQ(s.Status, stError);
}

// --- registry ---

TEST(StreamRegistry, FindsRecordsByNumberAndByType) {
    RegisterTestTypes();
    ASSERT_TRUE(IsRegistered(kTestShapeType));
    const TStreamRec* byNumber = FindStreamRec(kTestShapeType);
    const TStreamRec* byType = FindStreamRec(std::type_index(typeid(TTestShape)));
    ASSERT_NE(byNumber, nullptr);
    EXPECT_EQ(byNumber, byType);
    EXPECT_EQ(byNumber->ObjType, kTestShapeType);
    // Lookup by class is exact: this class derives from a registered one and is still not found,
    // which keeps Put from storing it under its base's number.
    EXPECT_EQ(FindStreamRec(std::type_index(typeid(TUnregisteredShape))), nullptr);
    // Number 0 marks a null object in the data, so it cannot belong to a class.
    EXPECT_FALSE(IsRegistered(0));
    EXPECT_FALSE(IsRegistered(0xFFFF));
    EXPECT_EQ(FindStreamRec(std::uint16_t{0xFFFF}), nullptr);
}

// Types of their own for the start-up registration, under numbers no other test takes.
class TListedShape : public TTestShape {
  public:
    using TTestShape::TTestShape;
};
class TListedTag : public TTestTag {
  public:
    using TTestTag::TTestTag;
};
const TStreamRec RListedShape = MakeStreamRec<TListedShape>(92);
const TStreamRec RListedTag = MakeStreamRec<TListedTag>(93);

TEST(StreamRegistry, StartUpRegistersWhatIsMissingAndLeavesWhatIsThere) {
    // RegisterType ends the program on a number it already has, so this check lets the test run
    // again in the same process.
    if (!IsRegistered(RListedShape.ObjType)) RegisterType(RListedShape);  // by hand, first
    const TStreamRec* before = FindStreamRec(RListedShape.ObjType);
    RegisterStreamTypes({&RListedShape, &RListedTag});
    RegisterStreamTypes({&RListedShape, &RListedTag});  // a second start-up does nothing
    EXPECT_EQ(FindStreamRec(RListedShape.ObjType), before);
    const TStreamRec* tag = FindStreamRec(RListedTag.ObjType);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->VmtLink, std::type_index(typeid(TListedTag)));
    EXPECT_EQ(FindStreamRec(std::type_index(typeid(TListedTag))), tag);
}

using StreamRegistryDeathTest = ::testing::Test;

// The registration runs in a child process, so ending the program does not end the tests; the exit
// code and the message on standard error are both checked.
TEST_F(StreamRegistryDeathTest, TypeNumberZeroEndsTheProgram) {
    EXPECT_EXIT(RegisterType(MakeStreamRec<TUnregisteredShape>(0)),
                ::testing::ExitedWithCode(EXIT_FAILURE),
                "Run-time error: stream type 0 is not allowed");
}

TEST_F(StreamRegistryDeathTest, NumberRegisteredTwiceEndsTheProgram) {
    RegisterTestTypes();
    // The class has no number yet, so the number is the one thing that clashes.
    EXPECT_EXIT(RegisterType(MakeStreamRec<TUnregisteredShape>(kTestShapeType)),
                ::testing::ExitedWithCode(EXIT_FAILURE),
                "Run-time error: stream type 90 registered twice");
}

TEST_F(StreamRegistryDeathTest, SameRecordRegisteredTwiceEndsTheProgram) {
    // RegisterType refuses even the identical record, where RegisterStreamTypes passes over it.
    // Number 97 is taken in the child alone, so the class stays unregistered for the tests that
    // count on that.
    EXPECT_EXIT(
        {
            const TStreamRec rec = MakeStreamRec<TUnregisteredShape>(97);
            RegisterType(rec);
            RegisterType(rec);
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "Run-time error: stream type 97 registered twice");
}

TEST_F(StreamRegistryDeathTest, ClassUnderASecondNumberEndsTheProgram) {
    RegisterTestTypes();
    // Put could not tell which number to write.
    EXPECT_EXIT(RegisterType(MakeStreamRec<TTestShape>(98)),
                ::testing::ExitedWithCode(EXIT_FAILURE),
                "Run-time error: stream type 98: its class is already stream type 90");
}

TEST_F(StreamRegistryDeathTest, StartUpOnANumberOfAnotherTypeEndsTheProgram) {
    RegisterTestTypes();
    // A number already taken is passed over only if it belongs to the same class; here 90 belongs
    // to TTestShape.
    const TStreamRec taken = MakeStreamRec<TUnregisteredShape>(kTestShapeType);
    EXPECT_EXIT(RegisterStreamTypes({&taken}), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Run-time error: stream type 90 registered twice");
}

// --- Put and Get ---

std::unique_ptr<TTestShape> MakeShapes() {
    // Stored, this pair takes 30 bytes. Each shape has 2 for the type, 2 for Kind, 4 for Offset
    // and 1 + 5 for its name, 14 in all, and the inner one's null child adds 2. The truncation
    // cases below depend on these positions.
    auto outer = std::make_unique<TTestShape>();
    outer->Kind = 0xBEEF;
    outer->Offset = -123456;
    outer->Name = "outer";
    outer->Child = std::make_unique<TTestShape>();
    outer->Child->Kind = 7;
    outer->Child->Name = "inner";
    return outer;
}

TEST(StreamPutGet, RoundTripKeepsTypeAndFields) {
    RegisterTestTypes();
    const auto original = MakeShapes();
    TMemoryStream s;
    s.Put(original.get());
    ASSERT_EQ(s.Status, stOk);
    const Bytes bytes = BytesOf(s);
    // The type number comes first, then the object's own data.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], kTestShapeType);
    EXPECT_EQ(bytes[1], 0);

    s.Seek(0);
    std::unique_ptr<TStreamable> object = s.Get();
    ASSERT_EQ(s.Status, stOk);
    auto* loaded = dynamic_cast<TTestShape*>(object.get());
    ASSERT_NE(loaded, nullptr);
    // The cast above would accept a derived class as well; this demands the exact one.
    EXPECT_EQ(typeid(*loaded), typeid(TTestShape));
    EXPECT_EQ(loaded->Kind, 0xBEEF);
    EXPECT_EQ(loaded->Offset, -123456);
    EXPECT_EQ(loaded->Name, "outer");
    ASSERT_NE(loaded->Child, nullptr);
    EXPECT_EQ(loaded->Child->Kind, 7);
    EXPECT_EQ(loaded->Child->Name, "inner");
    EXPECT_EQ(loaded->Child->Child, nullptr);
    EXPECT_EQ(s.GetPos(), s.GetSize());
    // Once whole, the object read is awakened; what its loader read inside it is not.
    EXPECT_EQ(loaded->Awakenings, 1);
    EXPECT_EQ(loaded->Child->Awakenings, 0);
}

TEST(StreamPutGet, NullIsTypeZero) {
    TMemoryStream s;
    s.Put(nullptr);
    EXPECT_EQ(BytesOf(s), (Bytes{0, 0}));
    s.Seek(0);
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_EQ(s.Status, stOk);
}

TEST(StreamPutGet, UnregisteredClassIsRefused) {
    TUnregisteredShape shape;
    TMemoryStream s;
    s.Put(&shape);
    EXPECT_EQ(s.Status, stPutError);
    // A refused object leaves not even a type number behind.
    EXPECT_TRUE(s.Bytes().empty());
}

TEST(StreamPutGet, GetAsTheWrongTypeGivesNothing) {
    RegisterTestTypes();
    TTestTag tag;
    tag.Value = 5;
    TMemoryStream s;
    s.Put(&tag);
    s.Seek(0);
    // The data is whole and its type registered; the error comes from the mismatch between the
    // class read and the class asked for.
    EXPECT_EQ(s.GetAs<TTestShape>(), nullptr);
    EXPECT_EQ(s.Status, stGetError);
}

// Damaged streams: every case gives no object and an error status.
struct DamagedCase {
    const char* name;
    Bytes bytes;
    int status;
};

Bytes ShapeBytes() {
    // Registered here because the parameter list below calls this function before any test body
    // has run.
    RegisterTestTypes();
    const auto shapes = MakeShapes();
    TMemoryStream s;
    s.Put(shapes.get());
    return BytesOf(s);
}

Bytes Truncated(Bytes b, std::size_t keep) {
    // keep must not exceed the size, or resize would append zeros.
    b.resize(keep);
    return b;
}

Bytes DeeplyNested(int depth) {
    // Each level takes 9 bytes and the closing null child 2, so a depth of 50 gives 452 bytes and
    // 100000 gives 900002.
    Bytes b;
    for (int i = 0; i < depth; ++i) {
        // type 90, Kind, Offset, an empty Name, then the child
        b.insert(b.end(), {kTestShapeType, 0, 1, 0, 0, 0, 0, 0, 0});
    }
    b.insert(b.end(), {0, 0});
    return b;
}

class StreamDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(StreamDamaged, GivesNoObjectAndAnErrorStatus) {
    RegisterTestTypes();
    const DamagedCase& c = GetParam();
    TMemoryStream s = TMemoryStream::ReadOnly(c.bytes);
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_EQ(s.Status, c.status);
}

// Of the 30 good bytes, 5 leave one byte of the outer Offset, 10 the name's length and first
// letter, 14 end just before the child's type number, and 27 lose the inner name's last letter. An
// error inside a child fails the whole load, so the outer object is dropped too. Children are read
// by nested calls, so the depth needs a limit before 100000 levels can exhaust the stack.
INSTANTIATE_TEST_SUITE_P(
    Cases, StreamDamaged,
    ::testing::Values(DamagedCase{"empty", {}, stReadError},
                      DamagedCase{"half_a_type_number", {kTestShapeType}, stReadError},
                      DamagedCase{"unregistered_number", {0x39, 0x30, 1, 2, 3}, stGetError},
                      DamagedCase{"type_only", {kTestShapeType, 0}, stReadError},
                      DamagedCase{"cut_in_the_fields", Truncated(ShapeBytes(), 5), stReadError},
                      DamagedCase{"cut_in_the_name", Truncated(ShapeBytes(), 10), stReadError},
                      DamagedCase{"cut_before_the_child", Truncated(ShapeBytes(), 14), stReadError},
                      DamagedCase{"cut_in_the_child",
                                  Truncated(ShapeBytes(), ShapeBytes().size() - 3), stReadError},
                      DamagedCase{"child_of_unregistered_type",
                                  {kTestShapeType, 0, 0, 0, 0, 0, 0, 0, 0, 0xEE, 0xEE},
                                  stGetError},
                      DamagedCase{"child_of_the_wrong_type",
                                  {kTestShapeType, 0, 0, 0, 0, 0, 0, 0, 0, kTestTagType, 0, 1},
                                  stGetError},
                      DamagedCase{"nested_too_deep", DeeplyNested(100000), stDataError}),
    [](const ::testing::TestParamInfo<DamagedCase>& param) { return param.param.name; });

TEST(StreamDamaged, EveryPrefixOfAGoodStreamFailsCleanly) {
    const Bytes whole = ShapeBytes();
    // keep runs from 0 to 29. Even 28, where the fields of both shapes are complete, has to fail,
    // since the inner shape's null child still needs its two bytes.
    for (std::size_t keep = 0; keep < whole.size(); ++keep) {
        const Bytes part = Truncated(whole, keep);
        TMemoryStream s = TMemoryStream::ReadOnly(part);
        EXPECT_EQ(s.Get(), nullptr) << keep;
        EXPECT_NE(s.Status, stOk) << keep;
    }
}

TEST(StreamDamaged, ModerateNestingStillLoads) {
    RegisterTestTypes();
    // The counterpart to the case of 100000 levels: wherever the depth limit lies, 50 levels must
    // pass.
    const Bytes b = DeeplyNested(50);
    TMemoryStream s = TMemoryStream::ReadOnly(b);
    EXPECT_NE(s.Get(), nullptr);
    EXPECT_EQ(s.Status, stOk);
}

}  // namespace

}  // namespace kalviron
