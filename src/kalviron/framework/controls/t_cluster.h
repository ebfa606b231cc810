// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kalviron/framework/controls/s_item.h"
#include "kalviron/framework/views/t_view.h"

namespace kalviron {

class TStream;
struct TStreamRec;

// A group of items drawn as marker boxes with their texts, one column of Size.y items after
// another. Value holds the marks (how, is the subclass's business), Sel the selected item.
//
// Keys: Up/Down move the selection (Left/Right across columns), space presses the selected
// item, an item's hot key selects and presses it (Alt+letter always, the plain letter in the
// post-process phase). A click presses the item under the mouse when the button is released
// over it. Each movement of the selection calls MovedTo, each press Press.
class TCluster : public TView {
  public:
    TCluster(const TRect& bounds, std::unique_ptr<TSItem> items);
    explicit TCluster(TStream& s);  // Load
    ~TCluster() override;

    // At most this many items go on a stream (the bits of EnableMask): Store refuses more with
    // std::length_error, and a load takes no more (stDataError).
    static constexpr std::uint16_t kMaxStreamItems = 32;

    // 2: the low 16 bits of Value (check boxes: one bit an item, so at most 16 items, see
    // TCheckBoxes::kMaxItems; radio buttons: the chosen item's number).
    std::uint16_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;  // sets Value and redraws
    const TPalette* GetPalette() const override;
    std::uint16_t GetHelpCtx() override;  // HelpCtx, hcDragging while dragged
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t state, bool enable) override;

    // Whether item `item` shows its marker (DrawBox).
    virtual bool Mark(int item);
    // Which character of the markers item `item` shows (DrawMultiBox); default Mark as 0 or 1.
    virtual std::uint8_t MultiMark(int item);
    // The item is pressed (space, hot key, click).
    virtual void Press(int item);
    // The selection moved to `item` by a key.
    virtual void MovedTo(int item);

    // Whether item `item` can be selected and pressed (its EnableMask bit; items from 32 on
    // always can).
    bool ButtonState(int item) const;
    // Enables or disables the items whose bits are in `mask`; a cluster left with no enabled
    // item is no longer selectable.
    void SetButtonState(std::uint32_t mask, bool enable);

    // Draws every item as `icon` (e.g. " [ ] ") and its text; `marker` replaces the character
    // at position 2 of the icon where Mark(item) is true.
    void DrawBox(std::string_view icon, char marker);
    // The same with markers[MultiMark(item)] at position 2.
    void DrawMultiBox(std::string_view icon, std::string_view markers);

    void Store(TStream& s) const override;

    std::uint32_t Value = 0;
    int Sel = 0;
    std::uint32_t EnableMask = 0xFFFFFFFF;
    std::vector<std::string> Strings;  // the item texts, UTF-8, "~" included (CP437 on a stream)

  protected:
    // The column where item `item` starts, its row, and the item at a local point (-1: none).
    int Column(int item) const;
    int Row(int item) const;
    int FindSel(TPoint p) const;

  private:
    void MoveSel(int item);
    int StepSel(int from, int delta) const;
    int StepColumn(int from, int direction) const;
    bool HandleHotKey(TEvent& event);
    void TrackMouse(TEvent& event);
};

extern const TStreamRec RCluster;

}  // namespace kalviron
