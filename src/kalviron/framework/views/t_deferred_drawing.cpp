// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_deferred_drawing.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kalviron/framework/views/t_group.h"
#include "kalviron/framework/views/t_view.h"

namespace kalviron {

namespace {

// Counts nested deferrals in the host's drawing state and, when the count is back at zero, replays
// the queued draws that no other queued draw covers. The count and the queue belong to the host,
// so deferrals on the same host share them. The queue holds plain view pointers that the replay
// follows, so a view that goes away must be passed to Forget first.
bool Inside(const TView* view, const TView* outer) {
    for (const TView* v = view; v != nullptr; v = v->Owner) {
        if (v == outer) return true;
    }
    return false;
}

// The part of the screen a held-back draw would write: the view's rectangle cut to the clip.
TRect Reach(const TDeferredDraw& draw) {
    const TPoint origin = draw.View->MakeGlobal({0, 0});
    TRect r(origin, origin + draw.View->Size);
    if (draw.Clip) r.Intersect(*draw.Clip);
    return r;
}

bool Contains(const TRect& outer, const TRect& inner) {
    return inner.Empty() || (outer.a.x <= inner.a.x && outer.a.y <= inner.a.y &&
                             inner.b.x <= outer.b.x && inner.b.y <= outer.b.y);
}

// The draws that no other one makes needless: one by the view or an owner of it that reaches
// over all of its place (of two alike, the first stays).
std::vector<TDeferredDraw> Needed(const std::vector<TDeferredDraw>& draws) {
    std::vector<TRect> reach;
    std::unordered_map<const TView*, std::vector<std::size_t>> byView;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        reach.push_back(Reach(draws[i]));
        byView[draws[i].View].push_back(i);
    }
    auto covers = [&](std::size_t j, std::size_t i) {
        if (j == i || !Contains(reach[j], reach[i])) return false;
        // Two draws of one view with equal reach cover each other. The lower index wins: of draws
        // 2 and 5, draw 2 stays. Without this tie-break both would be dropped.
        const bool alike = draws[j].View == draws[i].View && Contains(reach[i], reach[j]);
        return !alike || j < i;
    };
    std::vector<TDeferredDraw> needed;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        bool covered = false;
        for (const TView* v = draws[i].View; v != nullptr && !covered; v = v->Owner) {
            const auto found = byView.find(v);
            if (found == byView.end()) continue;
            covered = std::any_of(found->second.begin(), found->second.end(),
                                  [&](std::size_t j) { return covers(j, i); });
        }
        if (!covered) needed.push_back(draws[i]);
    }
    return needed;
}

}  // namespace

TDeferredDrawing::TDeferredDrawing(ViewHost* host) : host_(host) {
    if (host_ != nullptr) ++host_->Drawing().Defer;
}

TDeferredDrawing::~TDeferredDrawing() {
    if (host_ == nullptr) return;
    // With two deferrals nested, the inner one leaves the count at 1 and draws nothing.
    if (--host_->Drawing().Defer == 0) DrawNow(*host_);
}

void TDeferredDrawing::DrawNow(ViewHost& host) {
    TDrawState& drawing = host.Drawing();
    if (drawing.Deferred.empty()) return;
    // The queue is emptied before any drawing, so a request made during the replay cannot disturb
    // the list being walked.
    const std::vector<TDeferredDraw> draws = Needed(std::exchange(drawing.Deferred, {}));
    // A zero count keeps the draws below from being held back again; the old count returns at the
    // end for a caller still inside a deferral.
    const int defer = std::exchange(drawing.Defer, 0);
    const std::optional<TRect> clip = drawing.Clip;
    for (const TDeferredDraw& draw : draws) {
        // Each draw runs under the clip it was queued with, not the one in force now.
        drawing.Clip = draw.Clip;
        draw.View->DrawView();
    }
    drawing.Clip = clip;
    drawing.Defer = defer;
}

void TDeferredDrawing::Forget(ViewHost* host, const TView* view) {
    if (host == nullptr || host->Drawing().Deferred.empty()) return;
    // The test climbs the Owner links, so they must still be in place when this is called.
    std::erase_if(host->Drawing().Deferred,
                  [&](const TDeferredDraw& draw) { return Inside(draw.View, view); });
}

}  // namespace kalviron
