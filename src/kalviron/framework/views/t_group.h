// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "kalviron/framework/views/t_view.h"

namespace kalviron {

struct TStreamRec;

// A view made of subviews, which it owns: inserting hands a view over, destroying the group
// destroys the views still in it. Subviews are kept in insertion order; the newest is in front.
class TGroup : public TView {
  public:
    explicit TGroup(const TRect& bounds);
    explicit TGroup(TStream& s);  // Load: its subviews from the stream
    ~TGroup() override;

    // Takes ownership and places the view in front; a visible selectable view becomes current.
    template <class T>
    T* Insert(std::unique_ptr<T> view) {
        T* raw = view.release();
        InsertView(raw);
        return raw;
    }
    // Takes a subview out and gives ownership back to the caller.
    std::unique_ptr<TView> Delete(TView* view);

    const std::vector<TView*>& Subviews() const { return subviews_; }  // insertion order
    // The position of a subview in insertion order (-1: not a subview), and the subview at a
    // position (nullptr: out of range). Links between subviews are streamed as these indexes.
    int IndexOf(const TView* view) const;
    TView* At(int index) const;
    // Walk the subviews in insertion order: FirstThat stops at the first for which `test` is
    // true and returns it (nullptr: none), ForEach visits them all. Both walk the subviews as they
    // were at the start: one that a visit took away is skipped, one it inserted is not visited.
    TView* FirstThat(const std::function<bool(TView*)>& test) const;
    void ForEach(const std::function<void(TView*)>& action) const;
    // The next selectable view in insertion order (wrapping) when `forwards` is false, the one
    // before it when true; nullptr when there is none.
    TView* FindNext(bool forwards) const;
    // Makes FindNext(forwards) current: Tab is SelectNext(false), Shift+Tab SelectNext(true).
    void SelectNext(bool forwards);
    bool FocusNext(bool forwards);
    // Both take a subview, which the group owns already (SetCurrent also takes null: none).
    void SetCurrent(TView* view);
    void MakeFront(TView* view);  // brings a subview to the front (the end of the order)
    // Moves a subview to just in front of `target`, another subview (nullptr: to the very back).
    void PutInFrontOf(TView* view, TView* target);

    // Runs `view` modally: inserts it if it has no owner (without taking ownership), runs its
    // Execute and removes it again. Returns the command that ended it. Nests to any depth.
    std::uint16_t ExecView(TView* view);
    std::uint16_t Execute() override;  // the modal loop: GetEvent, HandleEvent until EndModal
    void EndModal(std::uint16_t command) override;
    virtual void EventError(TEvent& event);  // an event no view took

    void Draw() override;
    void Redraw();
    // Redraws the part `area` (in this group's coordinates) of the subviews: what shows through
    // where a view went away, moved or lost its shadow.
    void DrawArea(const TRect& area);
    void ResetCursor() override;
    void HandleEvent(TEvent& event) override;  // pre-process, focused, post-process phases
    void SetState(std::uint16_t state, bool enable) override;
    void ChangeBounds(const TRect& bounds) override;
    std::uint16_t GetHelpCtx() override;  // the current view's, or the group's own where that is 0
    bool Valid(std::uint16_t command) override;  // last inserted first; stops at the first False
    // The subviews' sizes added up: a record is at most 65535 bytes, and a larger sum is
    // refused with std::length_error.
    std::uint16_t DataSize() override;
    void GetData(void* rec) override;  // each subview its own bytes, insertion order
    void SetData(const void* rec) override;
    void Awaken() override;
    // At most 32767 subviews go on a stream (what a load takes); more: std::length_error.
    void Store(TStream& s) const override;

    TView* Current = nullptr;
    TPhase Phase = TPhase::phFocused;
    std::uint16_t EndState = 0;

  protected:
    virtual void InsertView(TView* view);  // takes ownership of a heap view
    // Destroys every subview now, front to back, without drawing (for a destructor that must
    // get rid of them while its own object is still whole).
    void DestroySubviews();

  private:
    friend class TView;              // a view destroyed while inserted takes itself out
    void RemoveView(TView* view);    // takes it out without destroying it
    void AppendLoaded(TView* view);  // a view read from a stream: no selection, no drawing
    void Append(TView* view);        // at the end of subviews_
    void Changed() { ++changes_; }   // after every change of subviews_
    static TRect ShownArea(const TView* view);  // its bounds and its shadow
    // Calls visit(view) for each subview as they are now, first to last or last to first, while
    // it answers true. The visit may insert, remove or destroy views: one that is gone when its
    // turn comes is skipped, one inserted meanwhile is not visited.
    template <class Visit>
    void VisitSubviews(bool backwards, Visit visit) const;

    std::vector<TView*> subviews_;
    std::uint32_t changes_ = 0;
    // The position of each subview, made when IndexOf needs it in a large group after a change:
    // a walk that checks each view, or streams a link per view, then stays linear.
    mutable std::unordered_map<const TView*, int> positions_;
    mutable std::uint32_t positionsMade_ = 0;
    mutable bool hasPositions_ = false;
};

extern const TStreamRec RGroup;

}  // namespace kalviron
