// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "kalviron/framework/controls/s_item.h"
#include "kalviron/framework/streams/t_memory_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/usertv/t_input_boolean.h"
#include "kalviron/usertv/t_input_character.h"
#include "kalviron/usertv/t_input_date.h"
#include "kalviron/usertv/t_input_hex_word.h"
#include "kalviron/usertv/t_input_integer.h"
#include "kalviron/usertv/t_input_line_pack.h"
#include "kalviron/usertv/t_input_line_uc.h"
#include "kalviron/usertv/t_input_long_integer.h"
#include "kalviron/usertv/t_input_name30.h"
#include "kalviron/usertv/t_input_phone.h"
#include "kalviron/usertv/t_input_word.h"
#include "kalviron/usertv/t_new_check_boxes.h"
#include "kalviron/usertv/t_new_radio_buttons.h"
#include "kalviron/usertv/t_static_string30.h"
#include "kalviron/usertv/t_work_button.h"
#include "kalviron/usertv/user_tv_stream_types.h"

namespace kalviron {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes input lines, clusters, a button and a static text to memory streams and reads them back.
// Put yields the type number followed by the object's own data; Tail takes off what a base class
// wrote, which leaves exactly the bytes a type adds; Get rebuilds the object so its fields can be
// compared. Both directions need the registration done once for the fixture. The last tests damage
// the bytes with a wrong length, a small MaxLen or a cut, and check what the load makes of them.
const TRect kBounds{2, 3, 22, 4};

class UserTVStreams : public ::testing::Test {
  protected:
    // Runs once, before the first test of the fixture. Tests that put or get objects have to use
    // this fixture, because the stream finds a type through its registered record.
    static void SetUpTestSuite() {
        RegisterUserTV();
        RegisterUserTV();  // a second start-up does nothing
    }
};

// The stream lives only as long as this call, so its bytes are copied into a vector of their own
// before it goes.
Bytes BytesOf(const std::function<void(TStream&)>& write) {
    TMemoryStream s;
    write(s);
    EXPECT_EQ(s.Status, stOk);
    const auto b = s.Bytes();
    return Bytes(b.begin(), b.end());
}

Bytes Put(const TStreamable& object) {
    return BytesOf([&](TStream& s) { s.Put(&object); });
}

// GetAs would also be content with an object of a class derived from T, so the exact type is
// compared as well. A failed load is reported here but does not end the test: callers have to
// check the pointer before they use it.
template <class T>
std::unique_ptr<T> Get(const Bytes& bytes) {
    TMemoryStream s(bytes);
    std::unique_ptr<T> object = s.GetAs<T>();
    EXPECT_EQ(s.Status, stOk);
    EXPECT_NE(object, nullptr);
    if (object) {
        EXPECT_EQ(typeid(*object), typeid(T));
    }
    return object;
}

// The number is stored low byte first: 102 is 66 00 in hex. Fewer than two bytes make at() throw.
std::uint16_t TypeNumber(const Bytes& bytes) {
    return static_cast<std::uint16_t>(bytes.at(0) | (bytes.at(1) << 8));
}

// The bytes a type writes after `base` (its base's Store) wrote its own.
Bytes Tail(const Bytes& whole, const Bytes& base) {
    EXPECT_GE(whole.size(), base.size());
    EXPECT_TRUE(std::equal(base.begin(), base.end(), whole.begin())) << "base data first";
    return Bytes(whole.begin() + static_cast<std::ptrdiff_t>(base.size()), whole.end());
}

// Takes the string's memory as it is: the length byte, the characters and also the unused bytes
// behind them. A string for 15 characters therefore gives 16 bytes whatever its text, and
// comparing with it proves that the unused part is written too.
template <std::size_t N>
Bytes Counted(const CountedString<N>& s) {
    Bytes b(sizeof s);
    std::memcpy(b.data(), &s, sizeof s);
    return b;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A line with a text and positions within it (the loader clamps positions beyond the text).
void FillLine(TInputLine& line, const std::string& text) {
    // "ABC" gets cursor 2, first position 1 and selection 1 to 3, while "7" gets 1 for all four.
    // Nonzero positions make a field that was not loaded stand out. The text must not be longer
    // than the line's MaxLen, since loading cuts it to that length and the comparison would fail.
    const int len = static_cast<int>(text.size());
    line.Data = text;
    line.CurPos = std::min(2, len);
    line.FirstPos = std::min(1, len);
    line.SelStart = std::min(1, len);
    line.SelEnd = std::min(3, len);
    line.HelpCtx = 42;
}

// Covers what an input line and its view hold. Fields of a derived line, such as AllCaps, Low or
// FieldName, have to be checked by the caller.
void ExpectSameLine(const TInputLine& a, const TInputLine& b) {
    EXPECT_EQ(a.Data, b.Data);
    EXPECT_EQ(a.MaxLen, b.MaxLen);
    EXPECT_EQ(a.CurPos, b.CurPos);
    EXPECT_EQ(a.FirstPos, b.FirstPos);
    EXPECT_EQ(a.SelStart, b.SelStart);
    EXPECT_EQ(a.SelEnd, b.SelEnd);
    EXPECT_EQ(a.HelpCtx, b.HelpCtx);
    EXPECT_EQ(a.Origin, b.Origin);
    EXPECT_EQ(a.Size, b.Size);
    EXPECT_EQ(a.Options, b.Options);
}

// The numbers are part of the stored format: changing one would make existing streams load as
// another type or not at all. Looking up by number and by type must lead to the same record, as
// reading starts from the number and writing from the type.
TEST_F(UserTVStreams, RecordsAreRegisteredUnderTheirNumbersInOrder) {
    const std::pair<std::uint16_t, const std::type_info*> table[] = {
        {100, &typeid(TInputLineUC)},     {101, &typeid(TInputLinePack)},
        {102, &typeid(TInputInteger)},    {103, &typeid(TInputWord)},
        {104, &typeid(TInputBoolean)},    {105, &typeid(TInputLongInteger)},
        {106, &typeid(TInputCharacter)},  {107, &typeid(TInputHexWord)},
        {108, &typeid(TInputDate)},       {109, &typeid(TInputName30)},
        {110, &typeid(TInputPhone)},      {111, &typeid(TNewCheckBoxes)},
        {112, &typeid(TNewRadioButtons)}, {113, &typeid(TWorkButton)},
        {114, &typeid(TStaticString30)},
    };
    for (const auto& [number, type] : table) {
        const TStreamRec* rec = FindStreamRec(number);
        ASSERT_NE(rec, nullptr) << number;
        EXPECT_EQ(rec->VmtLink, std::type_index(*type)) << number;
        EXPECT_EQ(FindStreamRec(std::type_index(*type)), rec) << number;
    }
}

TEST_F(UserTVStreams, InputLineUCWritesTheInputLineOnly) {
    TInputLineUC line(kBounds, 10);
    FillLine(line, "ABC");
    const Bytes bytes = Put(line);
    EXPECT_EQ(TypeNumber(bytes), 100);
    // The qualified call runs the base class's Store even if the line overrides it. With the type
    // number in front, this gives what Put would write if the line added nothing, so an empty tail
    // proves that it adds nothing.
    EXPECT_TRUE(Tail(bytes, BytesOf([&](TStream& s) {
                         s.WriteU16(100);
                         line.TInputLine::Store(s);
                     }))
                    .empty());
    auto back = Get<TInputLineUC>(bytes);
    ASSERT_TRUE(back);
    ExpectSameLine(*back, line);
}

TEST_F(UserTVStreams, InputLinePackAddsItsAllCapsByte) {
    // Both values are tried because a flag that is always written or loaded the same way would
    // pass with one of them.
    for (bool allCaps : {true, false}) {
        TInputLinePack line(kBounds, 40, allCaps);
        FillLine(line, "file.reg");
        const Bytes bytes = Put(line);
        EXPECT_EQ(TypeNumber(bytes), 101);
        const Bytes base = BytesOf([&](TStream& s) {
            s.WriteU16(101);
            line.TInputLine::Store(s);
        });
        EXPECT_EQ(Tail(bytes, base), Bytes{static_cast<std::uint8_t>(allCaps ? 1 : 0)});
        auto back = Get<TInputLinePack>(bytes);
        ASSERT_TRUE(back);
        ExpectSameLine(*back, line);
        EXPECT_EQ(back->AllCaps, allCaps);
    }
}

// The 94 bytes are 32 for the set of 256 characters, 61 for the message (its length and 60
// characters) and 1 for MakeCap. Another order or size would break streams already written.
TEST_F(UserTVStreams, InputCharacterWrites94BytesAfterTheInputLine) {
    TInputCharacter line(kBounds, 1);
    FillLine(line, "A");
    // The member 200 lies in the upper half of the set, so a set stored for codes up to 127 only
    // would fail.
    line.ValidChars = CharSet{'A', 'B', 200};
    line.ErrMsg = "Enter A or B";
    line.ErrMsg.chars[40] = 'z';  // bytes beyond the length go too
    line.MakeCap = true;
    const Bytes bytes = Put(line);
    EXPECT_EQ(TypeNumber(bytes), 106);
    const Bytes tail = Tail(bytes, BytesOf([&](TStream& s) {
                                s.WriteU16(106);
                                line.TInputLine::Store(s);
                            }));
    ASSERT_EQ(tail.size(), 94u);
    Bytes set(line.ValidChars.bits.begin(), line.ValidChars.bits.end());
    // This compares the raw bytes, and so also the 'z' that lies behind the 12 characters of the
    // message.
    EXPECT_EQ(tail, Concat({set, Counted(line.ErrMsg), Bytes{1}}));

    auto back = Get<TInputCharacter>(bytes);
    ASSERT_TRUE(back);
    ExpectSameLine(*back, line);
    EXPECT_EQ(back->ValidChars, line.ValidChars);
    EXPECT_EQ(back->ErrMsg, line.ErrMsg);
    EXPECT_TRUE(back->MakeCap);
}

// Builds the expected bytes by hand, without the stream's own writer, so an error in that writer
// cannot hide in both sides of a comparison. 300 is 0x012C and gives 2C 01.
Bytes Le16(std::uint16_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
}
// Does the same for four bytes: 0x12345678 gives 78 56 34 12.
Bytes Le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

// Gives the type number and everything a packed line stores, its AllCaps byte included. What Tail
// leaves after it belongs to the derived line alone.
template <class Line>
Bytes PackedBase(const Line& line, std::uint16_t type) {
    return BytesOf([&](TStream& s) {
        s.WriteU16(type);
        line.TInputLinePack::Store(s);
    });
}

TEST_F(UserTVStreams, InputIntegerWritesLowHighAndFieldName) {
    TInputInteger line(kBounds, 6, true);
    FillLine(line, "-3");
    line.Low = -5;
    line.High = 300;
    line.FieldName = "Count";
    const Bytes bytes = Put(line);
    EXPECT_EQ(TypeNumber(bytes), 102);
    const Bytes tail = Tail(bytes, PackedBase(line, 102));
    // Two bytes for each bound and 16 for the field name make 20. Low is -5, which is 0xFFFB as a
    // 16-bit word.
    EXPECT_EQ(tail.size(), 20u);
    EXPECT_EQ(tail, Concat({Le16(0xFFFB), Le16(300), Counted(line.FieldName)}));
    auto back = Get<TInputInteger>(bytes);
    ASSERT_TRUE(back);
    ExpectSameLine(*back, line);
    EXPECT_TRUE(back->AllCaps);
    EXPECT_EQ(back->Low, -5);
    EXPECT_EQ(back->High, 300);
    EXPECT_EQ(back->FieldName, line.FieldName);
}

// Both lines get the same text, bounds and name, so that any difference in their bytes beyond the
// type number must come from the layout.
TEST_F(UserTVStreams, InputWordAndHexWordShareOneLayout) {
    TInputWord word(kBounds, 5, false);
    FillLine(word, "65535");
    word.Low = 16;
    word.High = 0xFFFF;
    word.FieldName = "Port";
    TInputHexWord hex(kBounds, 5, false);
    FillLine(hex, "65535");
    hex.Low = 16;
    hex.High = 0xFFFF;
    hex.FieldName = "Port";

    const Bytes wordBytes = Put(word);
    const Bytes hexBytes = Put(hex);
    EXPECT_EQ(TypeNumber(wordBytes), 103);
    EXPECT_EQ(TypeNumber(hexBytes), 107);
    const Bytes tail = Tail(wordBytes, PackedBase(word, 103));
    EXPECT_EQ(tail, Concat({Le16(16), Le16(0xFFFF), Counted(word.FieldName)}));
    // Apart from the type number, a hex word is a word on the stream.
    EXPECT_EQ(Bytes(hexBytes.begin() + 2, hexBytes.end()),
              Bytes(wordBytes.begin() + 2, wordBytes.end()));

    auto back = Get<TInputHexWord>(hexBytes);
    ASSERT_TRUE(back);
    ExpectSameLine(*back, hex);
    EXPECT_EQ(back->Low, 16);
    EXPECT_EQ(back->High, 0xFFFF);
    EXPECT_EQ(back->FieldName, hex.FieldName);
    // And it behaves as a hex word again.
    std::uint8_t rec[2] = {};
    back->GetData(rec);
    // The text "65535" is now read as hex digits: 0x65535 keeps its low 16 bits, 0x5535. A plain
    // word line would give 0xFFFF, so this tells the two types apart after loading.
    EXPECT_EQ(rec[0] | (rec[1] << 8), 0x5535);
}

TEST_F(UserTVStreams, InputLongIntegerWrites24BytesLowFirst) {
    TInputLongInteger line(kBounds, 11, false);
    FillLine(line, "7");
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, and the minus sign
    // would be applied only after the literal.
    line.Low = -2147483647 - 1;
    line.High = 0x12345678;
    line.FieldName = "Population";
    const Bytes bytes = Put(line);
    EXPECT_EQ(TypeNumber(bytes), 105);
    const Bytes tail = Tail(bytes, PackedBase(line, 105));
    // Four bytes for each bound and 16 for the field name make 24.
    ASSERT_EQ(tail.size(), 24u);
    EXPECT_EQ(tail, Concat({Le32(0x80000000u), Le32(0x12345678u), Counted(line.FieldName)}));
    auto back = Get<TInputLongInteger>(bytes);
    ASSERT_TRUE(back);
    ExpectSameLine(*back, line);
    EXPECT_EQ(back->Low, line.Low);
    EXPECT_EQ(back->High, line.High);
    EXPECT_EQ(back->FieldName, line.FieldName);
}

TEST_F(UserTVStreams, InputBooleanWritesItsFieldName) {
    TInputBoolean line(kBounds, 1, true);
    FillLine(line, "Y");
    line.FieldName = "Enabled";
    const Bytes bytes = Put(line);
    EXPECT_EQ(TypeNumber(bytes), 104);
    // The 16 bytes of the name are all that a boolean line adds: it has no bounds to store.
    EXPECT_EQ(Tail(bytes, PackedBase(line, 104)), Counted(line.FieldName));
    auto back = Get<TInputBoolean>(bytes);
    ASSERT_TRUE(back);
    ExpectSameLine(*back, line);
    EXPECT_EQ(back->FieldName, line.FieldName);
}

TEST_F(UserTVStreams, InputDateWritesFNameWhole) {
    TInputDate line(kBounds, 10, false);
    FillLine(line, "1/2/90");
    line.FName = "Birthday";
    const Bytes bytes = Put(line);
    EXPECT_EQ(TypeNumber(bytes), 108);
    const Bytes tail = Tail(bytes, PackedBase(line, 108));
    // The length byte and 20 characters, although "Birthday" uses only 8 of them. This name is
    // larger than the 16-byte field names of the other lines.
    EXPECT_EQ(tail.size(), 21u);
    EXPECT_EQ(tail, Counted(line.FName));
    auto back = Get<TInputDate>(bytes);
    ASSERT_TRUE(back);
    ExpectSameLine(*back, line);
    EXPECT_EQ(back->FName, line.FName);
}

// These two types differ from a packed line on the stream only in their number, so the number
// alone decides which class is built. One line has AllCaps set and the other has not, which shows
// that the packed line's flag gets through in both states.
TEST_F(UserTVStreams, NameAndPhoneLinesAreWrittenAsPackedLines) {
    TInputName30 name(kBounds, 30, true);
    FillLine(name, "SMITH, JOHN");
    TInputPhone phone(kBounds, 12, false);
    FillLine(phone, "800-555-1212");
    const Bytes nameBytes = Put(name);
    const Bytes phoneBytes = Put(phone);
    EXPECT_EQ(TypeNumber(nameBytes), 109);
    EXPECT_EQ(TypeNumber(phoneBytes), 110);
    EXPECT_TRUE(Tail(nameBytes, PackedBase(name, 109)).empty());
    EXPECT_TRUE(Tail(phoneBytes, PackedBase(phone, 110)).empty());
    auto nameBack = Get<TInputName30>(nameBytes);
    auto phoneBack = Get<TInputPhone>(phoneBytes);
    ASSERT_TRUE(nameBack && phoneBack);
    ExpectSameLine(*nameBack, name);
    EXPECT_TRUE(nameBack->AllCaps);
    ExpectSameLine(*phoneBack, phone);
    EXPECT_FALSE(phoneBack->AllCaps);
}

// The cluster types add no data of their own, so what comes back rests on TCluster's Store and
// load. With three items, Sel 2 is the last of them, and its survival shows that the selection is
// kept along with the strings.
template <class Cluster>
void ExpectClusterRoundTrip(std::uint16_t type) {
    Cluster cluster(kBounds, NewSItem("~O~ne", NewSItem("~T~wo", NewSItem("T~h~ree"))));
    cluster.Value = 2;
    cluster.Sel = 2;
    cluster.HelpCtx = 5;
    const Bytes bytes = Put(cluster);
    EXPECT_EQ(TypeNumber(bytes), type);
    EXPECT_TRUE(Tail(bytes, BytesOf([&](TStream& s) {
                         s.WriteU16(type);
                         cluster.TCluster::Store(s);
                     }))
                    .empty());
    auto back = Get<Cluster>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Strings, cluster.Strings);
    EXPECT_EQ(back->Value, 2u);
    EXPECT_EQ(back->Sel, 2);
    EXPECT_EQ(back->HelpCtx, 5);
    // The help context stays at 5 although the item with index 2 is selected: it does not move
    // with the selection.
    EXPECT_EQ(back->GetHelpCtx(), 5);
    EXPECT_EQ(back->Size, cluster.Size);
}

TEST_F(UserTVStreams, ClustersAreWrittenAsClusters) {
    ExpectClusterRoundTrip<TNewCheckBoxes>(111);
    ExpectClusterRoundTrip<TNewRadioButtons>(112);
}

TEST_F(UserTVStreams, WorkButtonIsWrittenAsAButton) {
    TWorkButton button(TRect(1, 1, 11, 3), "~R~ead", 101, bfDefault);
    const Bytes bytes = Put(button);
    EXPECT_EQ(TypeNumber(bytes), 113);
    // Compared with the plain button's data, since a work button stores nothing beyond it. A field
    // added to the work button's Store would show up here as a tail.
    EXPECT_TRUE(Tail(bytes, BytesOf([&](TStream& s) {
                         s.WriteU16(113);
                         button.TButton::Store(s);
                     }))
                    .empty());
    auto back = Get<TWorkButton>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(StrOf(back->Title), "~R~ead");
    EXPECT_EQ(back->Command, 101);
    EXPECT_EQ(back->Flags, bfDefault);
}

TEST_F(UserTVStreams, StaticString30IsWrittenAsAStaticText) {
    for (const char* text : {"Status", ""}) {
        TStaticString30 view(kBounds, text);
        const Bytes bytes = Put(view);
        EXPECT_EQ(TypeNumber(bytes), 114);
        EXPECT_TRUE(Tail(bytes, BytesOf([&](TStream& s) {
                             s.WriteU16(114);
                             view.TStaticText::Store(s);
                         }))
                        .empty());
        auto back = Get<TStaticString30>(bytes);
        ASSERT_TRUE(back);
        // Text can be null for an empty text, so it is compared through StrOf and not
        // dereferenced.
        EXPECT_EQ(StrOf(back->Text), text);
        EXPECT_EQ(back->DataSize(), 31);
    }
}

// --- damaged streams ---

// The offset of a counted string's length byte: `offsetFromEnd` bytes before the end.
Bytes WithByte(Bytes bytes, std::size_t offsetFromEnd, std::uint8_t value) {
    // The vector is a copy, so the caller's bytes stay intact. Counting from the end avoids
    // knowing the size of the base data: in an integer line's last 20 bytes, offset 16 skips the
    // two bounds and hits the length byte of the name.
    bytes.at(bytes.size() - offsetFromEnd) = value;
    return bytes;
}

// Loads the damaged bytes twice. Get gives back no object after an error, so the first load calls
// the constructor directly, which lets the check look at the fields left behind. The type number
// has to be read off first, because the constructor expects the data that follows it.
template <class T>
void ExpectDataError(const Bytes& bytes, const std::function<void(const T&)>& check) {
    TMemoryStream s(bytes);
    EXPECT_EQ(s.ReadU16(), TypeNumber(bytes));
    T loaded(s);
    EXPECT_EQ(s.Status, stDataError);
    check(loaded);
    TMemoryStream again(bytes);
    EXPECT_EQ(again.Get(), nullptr);  // Get drops the half-built object
    EXPECT_EQ(again.Status, stDataError);
}

TEST_F(UserTVStreams, CountedStringLengthBeyondItsCapacityIsADataError) {
    TInputCharacter ch(kBounds, 1);
    ch.ErrMsg = "x";
    // The length byte is 62 bytes from the end: the 61 of the message and the MakeCap flag behind
    // it. The length 200 is brought down to the capacity, 60, so that view() stays within the
    // characters.
    ExpectDataError<TInputCharacter>(WithByte(Put(ch), 62, 200), [](const TInputCharacter& l) {
        EXPECT_EQ(l.ErrMsg.len, 60);
        EXPECT_EQ(l.ErrMsg.view().size(), 60u);
    });

    TInputInteger integer(kBounds, 6, false);
    // 16 is the first length beyond the capacity of 15, so this case checks the limit itself; the
    // lines below use values further off.
    ExpectDataError<TInputInteger>(WithByte(Put(integer), 16, 16),
                                   [](const TInputInteger& l) { EXPECT_EQ(l.FieldName.len, 15); });
    TInputWord word(kBounds, 6, false);
    ExpectDataError<TInputWord>(WithByte(Put(word), 16, 255),
                                [](const TInputWord& l) { EXPECT_EQ(l.FieldName.len, 15); });
    TInputLongInteger longInt(kBounds, 11, false);
    ExpectDataError<TInputLongInteger>(
        WithByte(Put(longInt), 16, 99),
        [](const TInputLongInteger& l) { EXPECT_EQ(l.FieldName.len, 15); });
    TInputBoolean boolean(kBounds, 1, false);
    ExpectDataError<TInputBoolean>(WithByte(Put(boolean), 16, 40),
                                   [](const TInputBoolean& l) { EXPECT_EQ(l.FieldName.len, 15); });
    TInputDate date(kBounds, 10, false);
    // This name has 20 characters, so its length byte is 21 bytes from the end, and 21 is the
    // first length that does not fit.
    ExpectDataError<TInputDate>(WithByte(Put(date), 21, 21),
                                [](const TInputDate& l) { EXPECT_EQ(l.FName.len, 20); });
}

TEST_F(UserTVStreams, MaxLenBelowTheTextLengthLeavesASoundLine) {
    TInputLinePack line(kBounds, 10, true);
    FillLine(line, "abcdefgh");
    line.CurPos = 8;
    Bytes bytes = Put(line);
    // MaxLen follows the view's own data.
    const std::size_t at = 2 + BytesOf([&](TStream& s) { line.TView::Store(s); }).size();
    bytes.at(at) = 3;
    bytes.at(at + 1) = 0;
    TMemoryStream s(bytes);
    auto back = s.GetAs<TInputLinePack>();
    ASSERT_TRUE(back);
    // The smaller MaxLen wins over the stored text: the 8 characters are cut to 3, and the cursor
    // moves from 8 to 3.
    EXPECT_EQ(back->MaxLen, 3);
    EXPECT_EQ(back->Data, "abc") << "cut to MaxLen";
    EXPECT_EQ(back->CurPos, 3) << "at the end of what is left";
    EXPECT_TRUE(back->AllCaps);  // the fields after it are still read in their places
}

// Cuts the bytes of one object of each registered type at every length from 0 up to one byte short
// of the whole. Lengths 0 and 1 break the type number itself, the others the data behind it. A new
// stream type has to be added to the list to be covered.
TEST_F(UserTVStreams, EveryCutOfEveryTypeFailsCleanly) {
    TInputCharacter ch(kBounds, 1);
    ch.ErrMsg = "Bad";
    TInputInteger integer(kBounds, 6, false);
    integer.FieldName = "Count";
    TInputDate date(kBounds, 10, false);
    date.FName = "When";
    TNewRadioButtons radios(kBounds, NewSItem("~A~", NewSItem("~B~")));
    TWorkButton button(kBounds, "~G~o", 200, bfNormal);
    TStaticString30 text(kBounds, "Hello");
    TInputLineUC uc(kBounds, 5);
    TInputLinePack pack(kBounds, 5, true);
    TInputWord word(kBounds, 5, true);
    TInputHexWord hex(kBounds, 5, true);
    TInputLongInteger longInt(kBounds, 5, true);
    TInputBoolean boolean(kBounds, 5, true);
    TInputName30 name(kBounds, 30, true);
    TInputPhone phone(kBounds, 12, true);
    TNewCheckBoxes checks(kBounds, NewSItem("~X~"));
    // The list only points to the objects above, which have to outlive it.
    const TStreamable* all[] = {&uc,   &pack, &integer, &word,   &boolean, &longInt, &ch,  &hex,
                                &date, &name, &phone,   &checks, &radios,  &button,  &text};
    for (const TStreamable* object : all) {
        const Bytes whole = Put(*object);
        for (std::size_t cut = 0; cut < whole.size(); ++cut) {
            TMemoryStream s(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
            EXPECT_EQ(s.Get(), nullptr) << TypeNumber(whole) << " cut at " << cut;
            // Only a status other than stOk is asked for, since which error is set may depend on
            // where the cut falls.
            EXPECT_NE(s.Status, stOk);
        }
    }
}

}  // namespace

}  // namespace kalviron
