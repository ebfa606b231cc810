// SPDX-License-Identifier: MIT
#pragma once

#include "kalviron/framework/views/view_host.h"

namespace kalviron {

class TView;

// Holds back the drawing of a host's views while it lives, then draws each view that asked to
// be drawn meanwhile once, as it is by then, leaving out those that a draw of an owner over the
// same place covers. A view set up in several steps that each draw it (inserted, activated,
// selected, focused) is so drawn once. Deferrals nest: the outermost one draws. A null host
// defers nothing.
class TDeferredDrawing {
  public:
    explicit TDeferredDrawing(ViewHost* host);  // not owned: it outlives the deferral
    ~TDeferredDrawing();
    TDeferredDrawing(const TDeferredDrawing&) = delete;
    TDeferredDrawing& operator=(const TDeferredDrawing&) = delete;

    // Forgets what `view` and the views inside it asked for: they leave the host's views.
    static void Forget(ViewHost* host, const TView* view);
    // Draws what was held back so far, and holds back again: a write outside a Draw goes over
    // what was drawn before it, as without the deferral.
    static void DrawNow(ViewHost& host);

  private:
    ViewHost* host_;
};

}  // namespace kalviron
