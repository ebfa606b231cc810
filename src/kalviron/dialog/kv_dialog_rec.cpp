// SPDX-License-Identifier: MIT
#include "kalviron/dialog/kv_dialog_rec.h"

#include "kalviron/dialog/t_size_collection.h"
#include "kalviron/registers/register_fields.h"
#include "kalviron/registers/signature.h"

namespace kalviron {

// Converts between the register image and the configuration dialog's record. Each region's start
// address is spread over two register bytes, the second of which also carries the size code, so
// both directions handle the bytes in pairs. The record also carries the shared list pointers, so
// NCSizes must be made before ToDialogRec runs.
void ToDialogRec(const TKVRegs& KVRegs, TKVDialogRec& KVDialog) {
    // CCR1 goes to the high byte: CCR1 = 01h with CCR0 = 12h gives 0112h.
    KVDialog.Checks = static_cast<std::uint16_t>(KVRegs.CCR1 * 256 + KVRegs.CCR0);
    KVDialog.NC1 = BlockNumber(KVRegs.C5, KVRegs.C6);
    KVDialog.Size1Choices = NCSizes;
    KVDialog.Size1 = SizeCode(KVRegs.C6);
    KVDialog.NC2 = BlockNumber(KVRegs.C8, KVRegs.C9);
    KVDialog.Size2Choices = NCSizes;
    KVDialog.Size2 = SizeCode(KVRegs.C9);
    KVDialog.NC3 = BlockNumber(KVRegs.CB, KVRegs.CC);
    KVDialog.Size3Choices = NCSizes;
    KVDialog.Size3 = SizeCode(KVRegs.CC);
    KVDialog.NC4 = BlockNumber(KVRegs.CE, KVRegs.CF);
    KVDialog.Size4Choices = NCSizes;
    KVDialog.Size4 = SizeCode(KVRegs.CF);
}

void ToKVRec(const TKVDialogRec& KVDialog, TKVRegs& KVRegs) {
    // Only the length and the ten characters: the rest of the field is no one's business.
    KVRegs.Signature.AssignCp437Bytes(SignatureCheck.view());
    KVRegs.CCR0 = static_cast<std::uint8_t>(KVDialog.Checks & 0xFF);
    // Only bit 8 survives: Checks = 0312h gives CCR1 = 1, so a round trip through the dialog
    // clears CCR1 bits 1-7.
    KVRegs.CCR1 = static_cast<std::uint8_t>((KVDialog.Checks & 0x100) >> 8);
    KVRegs.C5 = AddressByte(KVDialog.NC1);
    KVRegs.C6 = AddressAndSizeByte(KVDialog.NC1, KVDialog.Size1);
    KVRegs.C8 = AddressByte(KVDialog.NC2);
    KVRegs.C9 = AddressAndSizeByte(KVDialog.NC2, KVDialog.Size2);
    KVRegs.CB = AddressByte(KVDialog.NC3);
    KVRegs.CC = AddressAndSizeByte(KVDialog.NC3, KVDialog.Size3);
    KVRegs.CE = AddressByte(KVDialog.NC4);
    KVRegs.CF = AddressAndSizeByte(KVDialog.NC4, KVDialog.Size4);
}

}  // namespace kalviron
