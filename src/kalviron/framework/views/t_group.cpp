// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_group.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "kalviron/base/fixed_field.h"
#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/framework/views/t_deferred_drawing.h"
#include "kalviron/framework/views/view_host.h"

namespace kalviron {

namespace {

constexpr std::uint16_t kNoSubview = 0xFFFF;
// Far more subviews than a real group holds (though room for the growth benchmark's 32000): a
// count above it is damage, not data.
constexpr std::uint16_t kMaxLoadedSubviews = 0x7FFF;
// Up to this many subviews IndexOf just looks through them.
constexpr std::size_t kFewSubviews = 32;

bool IsSelectable(const TView* v) {
    return v->GetState(sfVisible) && (v->Options & ofSelectable) != 0 && !v->GetState(sfDisabled);
}

}  // namespace

const TStreamRec RGroup = MakeStreamRec<TGroup>(2);

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    Options |= ofSelectable;
    EventMask = 0xFFFF;
}

TGroup::TGroup(TStream& s) : TView(s) {
    std::uint16_t count = s.ReadU16();
    if (count > kMaxLoadedSubviews) {
        s.Error(stDataError);
        count = 0;
    }
    for (std::uint16_t i = 0; i < count && s.Status == stOk; ++i) {
        std::unique_ptr<TView> view = s.GetAs<TView>();
        if (!view) {
            if (s.Status == stOk) s.Error(stDataError);
            break;
        }
        AppendLoaded(view.release());
    }
    const std::uint16_t current = s.ReadU16();
    if (current != kNoSubview) {
        TView* view = At(current);
        if (view == nullptr) {
            s.Error(stDataError);
        } else {
            SetCurrent(view);
        }
    }
}

TGroup::~TGroup() {
    DestroySubviews();
}

void TGroup::DestroySubviews() {
    Current = nullptr;
    std::vector<TView*> views;
    views.swap(subviews_);
    Changed();
    ViewHost* host = Host();
    for (const TView* v : views) TDeferredDrawing::Forget(host, v);
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        (*it)->Owner = nullptr;
        delete *it;
    }
}

void TGroup::Store(TStream& s) const {
    TView::Store(s);
    s.WriteU16(ToFixedField<std::uint16_t>(subviews_.size(), "TGroup::Store: the subviews",
                                           kMaxLoadedSubviews));
    for (const TView* v : subviews_) s.Put(v);
    const int current = IndexOf(Current);
    s.WriteU16(current < 0 ? kNoSubview : static_cast<std::uint16_t>(current));
}

// --- the subviews ---

void TGroup::AppendLoaded(TView* view) {
    view->Owner = this;
    Append(view);
}

void TGroup::InsertView(TView* view) {
    if (view == nullptr || view->Owner != nullptr) return;
    if ((view->Options & ofCenterX) != 0) view->Origin.x = (Size.x - view->Size.x) / 2;
    if ((view->Options & ofCenterY) != 0) view->Origin.y = (Size.y - view->Size.y) / 2;
    view->Owner = this;
    Append(view);
    if (GetState(sfActive)) view->SetState(sfActive, true);
    if (IsSelectable(view)) SetCurrent(view);
    if (!view->GetState(sfVisible)) return;
    if (view->GetState(sfShadow)) {
        DrawArea(ShownArea(view));  // the views behind darken under the shadow
    } else {
        // In front of every other subview, it alone shows in its place: redrawing the others
        // there would write nothing (and cost as many draws as there are subviews).
        view->DrawView();
    }
}

void TGroup::RemoveView(TView* view) {
    if (std::find(subviews_.begin(), subviews_.end(), view) == subviews_.end()) return;
    TDeferredDrawing::Forget(Host(), view);  // out of the host's views, it draws nothing
    const bool wasCurrent = Current == view;
    if (wasCurrent) SetCurrent(nullptr);
    // Found again: taking the focus away may have run code that changed the subviews.
    subviews_.erase(std::find(subviews_.begin(), subviews_.end(), view));
    Changed();
    view->Owner = nullptr;
    if (wasCurrent) {
        // The front-most selectable view left takes over.
        for (auto r = subviews_.rbegin(); r != subviews_.rend(); ++r) {
            if (IsSelectable(*r)) {
                SetCurrent(*r);
                break;
            }
        }
    }
    if (view->GetState(sfVisible)) DrawArea(ShownArea(view));
}

std::unique_ptr<TView> TGroup::Delete(TView* view) {
    if (view == nullptr || view->Owner != this) return nullptr;
    RemoveView(view);
    return std::unique_ptr<TView>(view);
}

void TGroup::Append(TView* view) {
    subviews_.push_back(view);
    // Known positions stay known: building a group does not make them again per view.
    const bool known = hasPositions_ && positionsMade_ == changes_;
    Changed();
    if (known) {
        positions_.emplace(view, static_cast<int>(subviews_.size() - 1));
        positionsMade_ = changes_;
    }
}

int TGroup::IndexOf(const TView* view) const {
    if (subviews_.size() <= kFewSubviews) {
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        return it == subviews_.end() ? -1 : static_cast<int>(it - subviews_.begin());
    }
    if (!hasPositions_ || positionsMade_ != changes_) {
        positions_.clear();
        positions_.reserve(subviews_.size());
        for (std::size_t i = 0; i < subviews_.size(); ++i) {
            positions_.emplace(subviews_[i], static_cast<int>(i));
        }
        positionsMade_ = changes_;
        hasPositions_ = true;
    }
    const auto found = positions_.find(view);
    return found == positions_.end() ? -1 : found->second;
}

TView* TGroup::At(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= subviews_.size()) return nullptr;
    return subviews_[static_cast<std::size_t>(index)];
}

// A copy is walked, and checked against the subviews only once they have changed: a walk that
// changes nothing costs no look-ups at all. The views are compared by address, never touched,
// since one that went away may be destroyed.
template <class Visit>
void TGroup::VisitSubviews(bool backwards, Visit visit) const {
    const std::vector<TView*> views = subviews_;
    const std::uint32_t changes = changes_;
    auto visitPresent = [&](TView* v) {
        return (changes_ == changes || IndexOf(v) >= 0) ? visit(v) : true;
    };
    if (backwards) {
        for (auto it = views.rbegin(); it != views.rend(); ++it) {
            if (!visitPresent(*it)) return;
        }
    } else {
        for (TView* v : views) {
            if (!visitPresent(v)) return;
        }
    }
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) const {
    TView* found = nullptr;
    VisitSubviews(false, [&](TView* v) {
        if (!test(v)) return true;
        found = v;
        return false;
    });
    return found;
}

void TGroup::ForEach(const std::function<void(TView*)>& action) const {
    VisitSubviews(false, [&](TView* v) {
        action(v);
        return true;
    });
}

// --- focus ---

TView* TGroup::FindNext(bool forwards) const {
    const int n = static_cast<int>(subviews_.size());
    if (n == 0) return nullptr;
    const int step = forwards ? -1 : 1;
    const int current = IndexOf(Current);
    const int start = current >= 0 ? current : (forwards ? 0 : n - 1);
    for (int i = 1; i <= n; ++i) {
        const int j = ((start + step * i) % n + n) % n;
        if (j == current) return nullptr;
        TView* v = subviews_[static_cast<std::size_t>(j)];
        if (IsSelectable(v)) return v;
    }
    return nullptr;
}

void TGroup::SelectNext(bool forwards) {
    if (TView* v = FindNext(forwards)) v->Select();
}

bool TGroup::FocusNext(bool forwards) {
    TView* v = FindNext(forwards);
    return v == nullptr || v->Focus();
}

void TGroup::SetCurrent(TView* view) {
    if (Current == view) return;
    TView* old = Current;
    Current = view;
    if (old != nullptr) {
        if (GetState(sfFocused)) old->SetState(sfFocused, false);
        old->SetState(sfSelected, false);
    }
    if (view != nullptr && Current == view) {
        view->SetState(sfSelected, true);
        if (GetState(sfFocused)) view->SetState(sfFocused, true);
    }
}

// --- modal runs ---

std::uint16_t TGroup::ExecView(TView* view) {
    if (view == nullptr) return cmCancel;
    TGroup* saveOwner = view->Owner;
    // A view of another group runs there: Current must always be one of our own subviews.
    if (saveOwner != nullptr && saveOwner != this) return saveOwner->ExecView(view);
    const std::uint16_t saveOptions = view->Options;
    TView* saveCurrent = Current;
    {
        // Inserting, activating, selecting and focusing each draw: the view is drawn once,
        // when it is all of that.
        const TDeferredDrawing drawOnce(Host());
        view->Options &= static_cast<std::uint16_t>(~ofSelectable);
        view->SetState(sfModal, true);
        if (saveOwner == nullptr) InsertView(view);
        SetCurrent(view);
    }
    const std::uint16_t result = view->Execute();
    const TDeferredDrawing drawOnce(Host());
    // A view inserted before the run stays where it was; one inserted for it goes again.
    SetCurrent(IndexOf(saveCurrent) >= 0 ? saveCurrent : nullptr);
    if (saveOwner == nullptr) RemoveView(view);
    view->SetState(sfModal, false);
    view->Options = saveOptions;
    return result;
}

std::uint16_t TGroup::Execute() {
    if (ViewHost* host = Host()) host->RetryInput();
    for (;;) {
        EndState = 0;
        do {
            TEvent event;
            GetEvent(event);
            if (event.What == evNothing && InputEnded()) {
                // Nothing more will come: end here without asking, or the loop never ends.
                EndState = cmCancel;
                return EndState;
            }
            HandleEvent(event);
            if (event.What != evNothing) EventError(event);
        } while (EndState == 0);
        if (Valid(EndState)) return EndState;
    }
}

void TGroup::EndModal(std::uint16_t command) {
    if (GetState(sfModal)) {
        EndState = command;
    } else {
        TView::EndModal(command);
    }
}

void TGroup::EventError(TEvent& event) {
    if (Owner != nullptr) Owner->EventError(event);
}

// --- drawing ---

void TGroup::Draw() {
    ForEach([](TView* v) { v->DrawView(); });
}

void TGroup::Redraw() {
    DrawView();
}

void TGroup::DrawArea(const TRect& area) {
    TRect global(MakeGlobal(area.a), MakeGlobal(area.b));
    global.Intersect(TRect(MakeGlobal({0, 0}), MakeGlobal(Size)));
    ViewHost* host = Host();
    if (global.Empty() || host == nullptr) return;
    // Clips nest: a redraw inside a redraw stays within both areas.
    std::optional<TRect>& clip = host->Drawing().Clip;
    const std::optional<TRect> outer = clip;
    if (outer) global.Intersect(*outer);
    clip = global;
    DrawView();
    clip = outer;
}

void TGroup::ResetCursor() {
    if (Current != nullptr) Current->ResetCursor();
}

// --- events ---

void TGroup::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evNothing) return;

    // To a view known to be a subview.
    auto deliverTo = [&](TView* v) {
        if (v->GetState(sfDisabled)) return;
        if (Phase == TPhase::phPreProcess && (v->Options & ofPreProcess) == 0) return;
        if (Phase == TPhase::phPostProcess && (v->Options & ofPostProcess) == 0) return;
        // A paste is typed text: offered to the views that take keys.
        const std::uint16_t wants =
            (v->EventMask & evKeyDown) != 0 ? v->EventMask | evPaste : v->EventMask;
        if ((event.What & wants) != 0) v->HandleEvent(event);
    };
    auto deliver = [&](TView* v) {
        if (v != nullptr && event.What != evNothing && IndexOf(v) >= 0) deliverTo(v);
    };
    auto deliverToAll = [&] {
        VisitSubviews(false, [&](TView* v) {
            if (event.What == evNothing) return false;
            deliverTo(v);
            return true;
        });
    };

    // An event can come in the middle of another's phases (a timer firing in the modal loop of
    // a box that a post-process handler opened): each puts back the phase it found.
    const TPhase outer = Phase;
    if ((event.What & (evKeyboard | evPaste | evCommand)) != 0) {
        Phase = TPhase::phPreProcess;
        deliverToAll();
        Phase = TPhase::phFocused;
        deliver(Current);
        Phase = TPhase::phPostProcess;
        deliverToAll();
    } else if ((event.What & evMouse) != 0) {
        Phase = TPhase::phFocused;
        for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
            if ((*it)->ContainsMouse(event)) {
                deliver(*it);
                break;
            }
        }
    } else {
        Phase = TPhase::phFocused;
        deliverToAll();
    }
    Phase = outer;
}

void TGroup::SetState(std::uint16_t state, bool enable) {
    TView::SetState(state, enable);
    const auto shared = static_cast<std::uint16_t>(state & (sfActive | sfDragging));
    if (shared != 0) ForEach([&](TView* v) { v->SetState(shared, enable); });
    if ((state & sfFocused) != 0 && Current != nullptr) Current->SetState(sfFocused, enable);
}

void TGroup::ChangeBounds(const TRect& bounds) {
    const TPoint delta = (bounds.b - bounds.a) - Size;
    SetBounds(bounds);
    if (delta.x != 0 || delta.y != 0) {
        const TDrawingLock lock(Host());
        ForEach([&](TView* v) {
            TRect r;
            v->CalcBounds(r, delta);
            if (r != v->GetBounds()) v->ChangeBounds(r);
        });
    }
    DrawView();
}

std::uint16_t TGroup::GetHelpCtx() {
    std::uint16_t h = Current != nullptr ? Current->GetHelpCtx() : hcNoContext;
    if (h == hcNoContext) h = TView::GetHelpCtx();
    return h;
}

bool TGroup::Valid(std::uint16_t command) {
    if (command == cmReleasedFocus) {
        if (Current != nullptr && (Current->Options & ofValidate) != 0) {
            return Current->Valid(command);
        }
        return true;
    }
    bool valid = true;
    VisitSubviews(true, [&](TView* v) {
        valid = v->Valid(command);
        return valid;
    });
    return valid;
}

std::uint16_t TGroup::DataSize() {
    std::size_t total = 0;
    for (TView* v : subviews_) total += v->DataSize();
    // A record is at most 65535 bytes; a larger one cut here would be overrun by GetData.
    return ToFixedField<std::uint16_t>(total, "TGroup::DataSize: the bytes of the record");
}

void TGroup::GetData(void* rec) {
    auto* bytes = static_cast<std::uint8_t*>(rec);
    std::size_t offset = 0;
    for (TView* v : subviews_) {
        v->GetData(bytes + offset);
        offset += v->DataSize();
    }
}

void TGroup::SetData(const void* rec) {
    const auto* bytes = static_cast<const std::uint8_t*>(rec);
    std::size_t offset = 0;
    for (TView* v : subviews_) {
        v->SetData(bytes + offset);
        offset += v->DataSize();
    }
}

void TGroup::Awaken() {
    ForEach([](TView* v) { v->Awaken(); });
}

}  // namespace kalviron
