// SPDX-License-Identifier: MIT
// Writes the framework's part of the seed corpus of view_stream_fuzz: one stream per framework
// view type, a dialog full of linked controls, and a few objects in a row (the usertv_* seeds
// come from the control library). Usage: view_stream_seeds DIR

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kalviron/framework/controls/s_item.h"
#include "kalviron/framework/controls/stream_types.h"
#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_check_boxes.h"
#include "kalviron/framework/controls/t_cluster.h"
#include "kalviron/framework/controls/t_input_line.h"
#include "kalviron/framework/controls/t_label.h"
#include "kalviron/framework/controls/t_list_box.h"
#include "kalviron/framework/controls/t_radio_buttons.h"
#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/framework/controls/t_static_text.h"
#include "kalviron/framework/streams/t_memory_stream.h"
#include "kalviron/framework/views/t_dialog.h"
#include "kalviron/framework/views/t_frame.h"
#include "kalviron/framework/views/t_group.h"
#include "kalviron/framework/views/t_view.h"
#include "kalviron/framework/views/t_window.h"

namespace kalviron {

namespace {

// Built from the tail, since each call takes over the chain that follows its item. The caller owns
// a new chain each time, so no two controls share one.
std::unique_ptr<TSItem> Items() {
    return NewSItem("~O~ne", NewSItem("~T~wo", NewSItem("T~h~ree")));
}

// Insert takes ownership and returns a plain pointer, by which later controls link to earlier
// ones: the label to the input line, the list box to the scroll bar. The linked control must
// therefore go in first.
std::unique_ptr<TDialog> LinkedDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 44, 16), "Seed");
    auto* input = d->Insert(std::make_unique<TInputLine>(TRect(10, 2, 30, 3), 20));
    d->Insert(std::make_unique<TLabel>(TRect(2, 2, 9, 3), "~N~ame", input));
    d->Insert(std::make_unique<TCheckBoxes>(TRect(2, 4, 20, 7), Items()));
    d->Insert(std::make_unique<TRadioButtons>(TRect(22, 4, 40, 7), Items()));
    auto* bar = d->Insert(std::make_unique<TScrollBar>(TRect(30, 8, 31, 12)));
    d->Insert(std::make_unique<TListBox>(TRect(10, 8, 30, 12), 1, bar));
    d->Insert(std::make_unique<TButton>(TRect(2, 13, 12, 15), "O~K~", cmOK, bfDefault));
    // Done once all the controls are in, so that the choice is made among all of them.
    d->SelectNext(false);
    return d;
}

// Each entry pairs a file name with the views that go into that file, in stream order.
std::vector<std::pair<std::string, std::vector<std::unique_ptr<TView>>>> Seeds() {
    const TRect r(1, 1, 21, 5);
    std::vector<std::pair<std::string, std::vector<std::unique_ptr<TView>>>> seeds;
    // The entry starts with an empty list and the view is moved in afterwards, because a
    // unique_ptr cannot be copied out of an initializer list.
    auto add = [&seeds](std::string name, std::unique_ptr<TView> v) {
        seeds.emplace_back(std::move(name), std::vector<std::unique_ptr<TView>>{});
        seeds.back().second.push_back(std::move(v));
    };
    add("view", std::make_unique<TView>(r));
    // The child goes in before the move, which leaves group null.
    auto group = std::make_unique<TGroup>(TRect(0, 0, 30, 10));
    group->Insert(std::make_unique<TStaticText>(TRect(1, 1, 10, 2), "in a group"));
    add("group", std::move(group));
    add("frame", std::make_unique<TFrame>(r));
    add("window", std::make_unique<TWindow>(TRect(0, 0, 30, 10), "Window", 1));
    add("dialog", LinkedDialog());
    add("button", std::make_unique<TButton>(r, "~G~o", 100, bfDefault));
    // Two literals, because a hex escape takes every hex digit that follows: in one piece it would
    // be read as \x03Ce.
    add("static_text", std::make_unique<TStaticText>(r,
                                                     "\x03"
                                                     "Centred\nsecond line"));
    // Unlinked, unlike the label in the dialog, so that a null link goes through Put as well.
    add("label", std::make_unique<TLabel>(r, "~L~abel", nullptr));
    auto input = std::make_unique<TInputLine>(r, 12);
    input->Data = "abc";
    add("input_line", std::move(input));
    add("check_boxes", std::make_unique<TCheckBoxes>(r, Items()));
    add("radio_buttons", std::make_unique<TRadioButtons>(r, Items()));
    add("list_box", std::make_unique<TListBox>(r, 1, nullptr));
    add("scroll_bar", std::make_unique<TScrollBar>(TRect(0, 0, 1, 8)));
    add("cluster", std::make_unique<TCluster>(r, Items()));
    // Several objects in a row, as the fuzz target reads them.
    seeds.emplace_back("row", std::vector<std::unique_ptr<TView>>{});
    // Three objects, within the four that the fuzz target reads from one input.
    seeds.back().second.push_back(std::make_unique<TButton>(r, "~A~", 1, bfNormal));
    seeds.back().second.push_back(std::make_unique<TInputLine>(r, 5));
    seeds.back().second.push_back(std::make_unique<TRadioButtons>(r, Items()));
    return seeds;
}

}  // namespace

}  // namespace kalviron

using namespace kalviron;

// Returns 2 for wrong usage and 1 at the first seed that fails, leaving the files written before
// it in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    RegisterViews();
    for (const auto& [name, views] : Seeds()) {
        TMemoryStream s;
        for (const auto& v : views) s.Put(v.get());
        // Checked before the file is opened, so a failed stream creates or truncates no file.
        if (s.Status != stOk) {
            std::fprintf(stderr, "%s: stream error %d\n", name.c_str(), s.Status);
            return 1;
        }
        const std::string path = std::string(argv[1]) + "/" + name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(s.Bytes().data()),
                  static_cast<std::streamsize>(s.Bytes().size()));
        // A failed open also shows here, for instance when DIR does not exist, as ofstream creates
        // no directories.
        if (!out) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
