// SPDX-License-Identifier: MIT
// The dialog record and its conversions, the block-size list and the hex tables.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "kalviron/dialog/hex_tables.h"
#include "kalviron/dialog/kv_dialog_rec.h"
#include "kalviron/dialog/t_size_collection.h"
#include "kalviron/framework/streams/heap_string.h"
#include "kalviron/registers/signature.h"

namespace kalviron {

namespace {

// NCSizes for one test, as the application object keeps it.
class WithSizes : public ::testing::Test {
  protected:
    WithSizes() : sizes_(NewSizeCollection()) {
        NCSizes = sizes_.get();
        FillHexTables();
    }
    ~WithSizes() override { NCSizes = nullptr; }

  private:
    std::unique_ptr<TSizeCollection> sizes_;
};

using ConversionTest = WithSizes;

TKVRegs Image(std::uint8_t ccr0, std::uint8_t ccr1, std::array<std::uint8_t, 8> regions) {
    TKVRegs r;
    r.CCR0 = ccr0;
    r.CCR1 = ccr1;
    r.C5 = regions[0];
    r.C6 = regions[1];
    r.C8 = regions[2];
    r.C9 = regions[3];
    r.CB = regions[4];
    r.CC = regions[5];
    r.CE = regions[6];
    r.CF = regions[7];
    return r;
}

TEST_F(ConversionTest, AllZeroImageIsAllZeroRecordOnTheSharedList) {
    TKVDialogRec rec;
    std::memset(static_cast<void*>(&rec), 0xEE, sizeof rec);  // every field must be written
    ToDialogRec(TKVRegs{}, rec);
    EXPECT_EQ(rec.Checks, 0);
    EXPECT_EQ(rec.NC1, 0);
    EXPECT_EQ(rec.NC2, 0);
    EXPECT_EQ(rec.NC3, 0);
    EXPECT_EQ(rec.NC4, 0);
    EXPECT_EQ(rec.Size1, 0);
    EXPECT_EQ(rec.Size2, 0);
    EXPECT_EQ(rec.Size3, 0);
    EXPECT_EQ(rec.Size4, 0);
    // Copied out first: a reference to a packed pointer field would be misaligned.
    const TSizeCollection* choices[] = {rec.Size1Choices, rec.Size2Choices, rec.Size3Choices,
                                        rec.Size4Choices};
    for (const TSizeCollection* c : choices) EXPECT_EQ(c, NCSizes);
}

TEST_F(ConversionTest, EachRegionHasItsOwnRegisters) {
    // Distinct bytes everywhere, so a region read from another's registers shows.
    const TKVRegs image = Image(0xA5, 0x01, {0x12, 0x34, 0x56, 0x7A, 0x9B, 0xCF, 0xFE, 0x01});
    TKVDialogRec rec;
    ToDialogRec(image, rec);
    EXPECT_EQ(rec.Checks, 0x01A5);
    EXPECT_EQ(rec.NC1, 0x123);  // start address 123000h
    EXPECT_EQ(rec.Size1, 4);    // " 32K"
    EXPECT_EQ(rec.NC2, 0x567);
    EXPECT_EQ(rec.Size2, 10);
    EXPECT_EQ(rec.NC3, 0x9BC);
    EXPECT_EQ(rec.Size3, 15);
    EXPECT_EQ(rec.NC4, 0xFE0);
    EXPECT_EQ(rec.Size4, 1);
}

TEST_F(ConversionTest, ImageToRecordToImageKeepsWhatTheDialogShows) {
    const TKVRegs images[] = {
        Image(0x00, 0x00, {}),
        Image(0xFF, 0xFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
        Image(0x81, 0xFE, {0x12, 0x3A, 0x45, 0x6B, 0x78, 0x9C, 0xA0, 0xFF}),
        Image(0x5A, 0x03, {0x00, 0x0F, 0xF0, 0x00, 0x01, 0x10, 0x80, 0x08}),
    };
    for (const TKVRegs& image : images) {
        TKVDialogRec rec;
        ToDialogRec(image, rec);
        TKVRegs back;
        ToKVRec(rec, back);
        EXPECT_TRUE(HasSignature(back));
        EXPECT_EQ(back.CCR0, image.CCR0);
        EXPECT_EQ(back.CCR1, image.CCR1 & 0x01);  // bits 1-7 have no check box
        const std::array<std::uint8_t, 8> want{image.C5, image.C6, image.C8, image.C9,
                                               image.CB, image.CC, image.CE, image.CF};
        const std::array<std::uint8_t, 8> got{back.C5, back.C6, back.C8, back.C9,
                                              back.CB, back.CC, back.CE, back.CF};
        EXPECT_EQ(got, want) << "CCR0 " << int{image.CCR0};
    }
}

TEST_F(ConversionTest, Ccr1HighBitsReachTheRecordButNotTheImage) {
    TKVDialogRec rec;
    ToDialogRec(Image(0x00, 0xFF, {}), rec);
    EXPECT_EQ(rec.Checks, 0xFF00);
    EXPECT_NE(rec.Checks & 0x100, 0);  // RPL marked
    TKVRegs back;
    ToKVRec(rec, back);
    EXPECT_EQ(back.CCR1, 0x01);
    EXPECT_EQ(back.CCR0, 0x00);
}

TEST_F(ConversionTest, RecordBitsNoRegisterHoldsAreDropped) {
    TKVDialogRec rec;
    ToDialogRec(TKVRegs{}, rec);
    rec.Checks = 0xFE00;  // bits 9-15 only
    rec.NC1 = 0xF123;     // bits 12-15 set
    rec.Size1 = 4;
    rec.NC4 = 0x1FFF;
    rec.Size4 = 0x1F;  // beyond the sixteen codes: never into the address bits
    TKVRegs back;
    ToKVRec(rec, back);
    EXPECT_EQ(back.CCR0, 0x00);
    EXPECT_EQ(back.CCR1, 0x00);
    EXPECT_EQ(back.C5, 0x12);
    EXPECT_EQ(back.C6, 0x34);
    EXPECT_EQ(back.CE, 0xFF);
    EXPECT_EQ(back.CF, 0xFF);
}

TEST_F(ConversionTest, SignatureIsSetAndTheRestOfItsFieldKept) {
    TKVRegs target;
    target.Signature.assign("something longer than ten");
    std::array<char, 10> tail{};
    std::memcpy(tail.data(), target.Signature.chars + 10, 10);
    TKVDialogRec rec;
    ToDialogRec(TKVRegs{}, rec);
    ToKVRec(rec, target);
    EXPECT_EQ(target.Signature, SignatureCheck);
    EXPECT_EQ(std::memcmp(target.Signature.chars + 10, tail.data(), 10), 0);
}

TEST(SizeCollection, SixteenTextsInCodeOrderFreedAsStrings) {
    const std::unique_ptr<TSizeCollection> sizes = NewSizeCollection();
    ASSERT_EQ(sizes->Count(), 16);
    EXPECT_EQ(sizes->Limit(), 16);
    EXPECT_EQ(sizes->Delta(), 4);
    const char* texts[] = {"disabled", "  4K", "  8K", " 16K", " 32K", " 64K", "128K", "256K",
                           "512K",     "  1M", "  2M", "  4M", "  8M", " 16M", " 32M", "  4G"};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(StrOf(static_cast<PString>(sizes->At(i))), texts[i]) << i;
    }
    // Freeing one through the collection (the sanitized build sees a wrong free or a leak).
    sizes->AtFree(0);
    EXPECT_EQ(sizes->Count(), 15);
}

void ExpectEveryEntry(const THexArray& hexArray, const THexStrArray& hexStrArray) {
    for (int c = '0'; c <= 'f'; ++c) {
        int want = 0;
        if (c >= '0' && c <= '9') want = c - '0';
        if (c >= 'A' && c <= 'F') want = c - 'A' + 10;
        if (c >= 'a' && c <= 'f') want = c - 'a' + 10;
        EXPECT_EQ(hexArray[static_cast<std::size_t>(c - '0')], want) << static_cast<char>(c);
    }
    EXPECT_EQ(std::string(hexStrArray.begin(), hexStrArray.end()), "0123456789ABCDEF");
}

TEST(HexTables, EveryEntryOfBothTables) {
    FillHexTables();
    ExpectEveryEntry(HexArray, HexStrArray);
}

// Taken while the globals of the test program are made, before main and so before any fill
// step: tables filled only at run time would read all zero here.
const THexArray kHexArrayAtStart = HexArray;
const THexStrArray kHexStrArrayAtStart = HexStrArray;
const std::int32_t kFFF000AtStart = HexToLongInt(String255("FFF000"));

TEST(HexTables, HoldTheirDigitsBeforeTheFillStep) {
    ExpectEveryEntry(kHexArrayAtStart, kHexStrArrayAtStart);
    EXPECT_EQ(kFFF000AtStart, 0xFFF000);
}

// The start-address field checks its text by one rule and converts it by the other's tables:
// both come from the one hex-digit rule, so they agree on every character.
TEST(HexTables, HexToLongIntReadsEveryCharacterAsTheHexDigitRuleDoes) {
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        const std::string text{'1', c};
        EXPECT_EQ(static_cast<std::uint32_t>(HexToLongInt(String255(text))), HexDigitsValue(text))
            << code;
    }
}

TEST(HexTables, HexToLongInt) {
    FillHexTables();
    struct Case {
        std::string text;
        std::int32_t value;
    };
    const Case cases[] = {
        {"", 0},
        {"ff", 255},
        {"FF", 255},
        {"123000", 0x123000},
        {"FFF000", 0xFFF000},
        {"0A0000", 0x0A0000},
        {"7FFFFFFF", 0x7FFFFFFF},
        {"FFFFFFFF", -1},
        {"100000000", 0},  // the low 32 bits
        // Characters outside the table count as 0, inside it but not digits as well.
        {"g", 0},
        {"1g", 0x10},
        {":@", 0},
        {" 1", 1},
        {"\xff"
         "1",
         1},
    };
    for (const Case& c : cases) EXPECT_EQ(HexToLongInt(String255(c.text)), c.value) << c.text;
}

}  // namespace

}  // namespace kalviron
