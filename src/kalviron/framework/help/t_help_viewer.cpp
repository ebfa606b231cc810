// SPDX-License-Identifier: MIT
#include "kalviron/framework/help/t_help_viewer.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/framework/help/help_file.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_draw_buffer.h"

namespace kalviron {

namespace {

// Shows one help topic at a time, scrolls it, and moves between topics along their
// cross-references. ShowTopic is where topic_, selected_ and Delta are reset together;
// SwitchToTopic records the topic being left before calling it, and GoBack takes that record off
// again. Delta is the text position at the view's upper left corner, shared by drawing, mouse hits
// and the scroll bars. topic_ is not null once the constructor has run, since a missing topic is
// replaced by a short message.
constexpr std::string_view kNoHelp = "No help is available in this context.";

std::unique_ptr<THelpTopic> NoHelpTopic() {
    auto topic = std::make_unique<THelpTopic>();
    topic->AddParagraph(kNoHelp, 0);
    return topic;
}

}  // namespace

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         std::unique_ptr<THelpFile> helpFile, std::uint16_t context)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), file_(std::move(helpFile)) {
    Options |= ofSelectable;
    GrowMode = gfGrowHiX | gfGrowHiY;
    EventMask |= evBroadcast;
    ShowTopic(context);
}

THelpViewer::~THelpViewer() = default;

void THelpViewer::ShowTopic(std::uint16_t context) {
    context_ = context;
    topic_ = file_ ? file_->GetTopic(context) : nullptr;
    found_ = topic_ != nullptr;
    if (!topic_) topic_ = NoHelpTopic();
    // The width comes first: SetLimit below measures lines, which depend on the wrapping.
    topic_->SetWidth(Size.x);
    selected_ = topic_->NumCrossRefs() > 0 ? 0 : -1;
    Delta = {};
    SetLimit();
    DrawView();
}

void THelpViewer::SwitchToTopic(std::uint16_t context) {
    // The oldest step is dropped at the limit, so GoBack reaches back MaxHistory topics at most.
    if (history_.size() == MaxHistory) history_.erase(history_.begin());
    history_.push_back(context_);
    ShowTopic(context);
}

bool THelpViewer::GoBack() {
    if (history_.empty()) return false;
    const std::uint16_t context = history_.back();
    history_.pop_back();
    // Shown through ShowTopic, not SwitchToTopic, so going back adds no step of its own.
    ShowTopic(context);
    return true;
}

void THelpViewer::ClampDelta() {
    const int maxX = std::max(0, topic_->LongestLine() - Size.x);
    // Fifty lines in a view of twenty rows allow Delta.y from 0 to 30; text that fits allows 0
    // alone.
    const int maxY = std::max(0, topic_->NumLines() - Size.y);
    Delta.x = std::clamp(Delta.x, 0, maxX);
    Delta.y = std::clamp(Delta.y, 0, maxY);
}

void THelpViewer::SetLimit() {
    ClampDelta();
    // The bars broadcast a change of their value; Delta is already where they will say.
    if (HScrollBar != nullptr) {
        HScrollBar->SetParams(Delta.x, 0, std::max(0, topic_->LongestLine() - Size.x),
                              std::max(1, Size.x - 1), 1);
    }
    if (VScrollBar != nullptr) {
        VScrollBar->SetParams(Delta.y, 0, std::max(0, topic_->NumLines() - Size.y),
                              std::max(1, Size.y - 1), 1);
    }
}

void THelpViewer::ScrollTo(int x, int y) {
    const TPoint old = Delta;
    Delta = {x, y};
    ClampDelta();
    if (HScrollBar != nullptr) HScrollBar->SetValue(Delta.x);
    if (VScrollBar != nullptr) VScrollBar->SetValue(Delta.y);
    if (Delta != old) DrawView();
}

void THelpViewer::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    topic_->SetWidth(Size.x);  // the lines change with the width: wrap again
    ClampDelta();
    // Wrapping can move the selected cross-reference to another line, out of view.
    MakeSelectedVisible();
    SetLimit();
    DrawView();
}

void THelpViewer::Select(int index) {
    if (topic_->NumCrossRefs() == 0) return;
    selected_ = index;
    MakeSelectedVisible();
    DrawView();
}

void THelpViewer::MakeSelectedVisible() {
    if (selected_ < 0 || selected_ >= topic_->NumCrossRefs()) return;
    const TPoint at = topic_->CrossRefPos(selected_);
    TPoint d = Delta;
    if (at.y < d.y) d.y = at.y;
    if (at.y >= d.y + Size.y) d.y = at.y - Size.y + 1;
    if (at.x < d.x) d.x = at.x;
    if (at.x >= d.x + Size.x) d.x = at.x - Size.x + 1;
    if (d != Delta) ScrollTo(d.x, d.y);
}

void THelpViewer::FollowSelected() {
    if (selected_ < 0 || selected_ >= topic_->NumCrossRefs()) return;
    // The target is passed by value, so it outlives the topic that ShowTopic replaces.
    SwitchToTopic(topic_->CrossRefs()[static_cast<std::size_t>(selected_)].Target);
}

void THelpViewer::Draw() {
    const std::uint8_t normal = MapColor(1);
    const std::uint8_t reference = MapColor(2);
    const std::uint8_t selected = MapColor(3);
    for (int y = 0; y < Size.y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', normal, Size.x);
        const int line = Delta.y + y;
        const std::string_view text = topic_->GetLine(line);
        // Guards substr, which throws for a start beyond the end; rows below the text keep the
        // blanks put in above.
        if (static_cast<std::size_t>(Delta.x) < text.size()) {
            b.MoveStr(
                0, text.substr(static_cast<std::size_t>(Delta.x), static_cast<std::size_t>(Size.x)),
                normal);
        }
        for (const THelpTopic::TSpan& span : topic_->CrossRefSpans(line)) {
            const std::uint8_t attr = span.Ref == selected_ ? selected : reference;
            // Clips the span to the view: at Delta.x 10, column 8 with length 6 colours view
            // columns 0 to 3, if the view is that wide.
            const int from = std::max(span.Column - Delta.x, 0);
            const int to = std::min(span.Column + span.Length - Delta.x, Size.x);
            for (int x = from; x < to; ++x) b.PutAttribute(x, attr);
        }
        WriteLine(0, y, Size.x, 1, b);
    }
}

const TPalette* THelpViewer::GetPalette() const {
    // The three entries answer to MapColor(1) to MapColor(3) in Draw. Static, because the caller
    // gets a pointer.
    static const TPalette palette("\x06\x07\x08");
    return &palette;
}

void THelpViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
        case evKeyDown: {
            const int count = topic_->NumCrossRefs();
            switch (event.KeyDown.KeyCode) {
                case kbTab:
                    // Returning before ClearEvent leaves the key unused, so it can still serve
                    // elsewhere.
                    if (count == 0) return;
                    Select((selected_ + 1) % count);
                    break;
                case kbShiftTab:
                    if (count == 0) return;
                    // Adding count first keeps the remainder from going negative: of three, 0
                    // steps back to 2.
                    Select((selected_ + count - 1) % count);
                    break;
                case kbEnter:
                    if (selected_ < 0) return;
                    FollowSelected();
                    break;
                case kbBack:
                case kbAltF1:
                    if (!GoBack()) return;
                    break;
                default:
                    return;
            }
            ClearEvent(event);
            break;
        }
        case evMouseDown: {
            const TPoint where = MakeLocal(event.Mouse.Where) + Delta;
            const int ref = topic_->CrossRefAt(where);
            if (ref >= 0) {
                // No redraw for the new selection: FollowSelected replaces the topic at once.
                selected_ = ref;
                FollowSelected();
            }
            ClearEvent(event);
            break;
        }
        case evBroadcast:
            // A viewer without a bar holds null there, which a broadcast with a null InfoPtr would
            // match but for the last test.
            if (event.Message.Command == cmScrollBarChanged &&
                (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar) &&
                event.Message.InfoPtr != nullptr) {
                const TPoint old = Delta;
                if (HScrollBar != nullptr) Delta.x = HScrollBar->Value;
                if (VScrollBar != nullptr) Delta.y = VScrollBar->Value;
                ClampDelta();
                if (Delta != old) DrawView();
            }
            break;
        default:
            break;
    }
}

}  // namespace kalviron
