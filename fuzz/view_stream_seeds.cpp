// Writes the seed corpus of view_stream_fuzz: one stream per framework view type, a dialog full
// of linked controls, and a few objects in a row. Usage: view_stream_seeds DIR

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/register_views.h"
#include "framework/s_item.h"
#include "framework/t_button.h"
#include "framework/t_check_boxes.h"
#include "framework/t_cluster.h"
#include "framework/t_dialog.h"
#include "framework/t_frame.h"
#include "framework/t_group.h"
#include "framework/t_input_line.h"
#include "framework/t_label.h"
#include "framework/t_list_box.h"
#include "framework/t_memory_stream.h"
#include "framework/t_radio_buttons.h"
#include "framework/t_scroll_bar.h"
#include "framework/t_static_text.h"
#include "framework/t_view.h"
#include "framework/t_window.h"
#include "usertv/register_user_tv.h"
#include "usertv/t_input_boolean.h"
#include "usertv/t_input_character.h"
#include "usertv/t_input_date.h"
#include "usertv/t_input_hex_word.h"
#include "usertv/t_input_integer.h"
#include "usertv/t_input_line_pack.h"
#include "usertv/t_input_line_uc.h"
#include "usertv/t_input_long_integer.h"
#include "usertv/t_input_name30.h"
#include "usertv/t_input_phone.h"
#include "usertv/t_input_word.h"
#include "usertv/t_new_check_boxes.h"
#include "usertv/t_new_radio_buttons.h"
#include "usertv/t_static_string30.h"
#include "usertv/t_work_button.h"

namespace {

std::unique_ptr<TSItem> Items() {
    return NewSItem("~O~ne", NewSItem("~T~wo", NewSItem("T~h~ree")));
}

std::unique_ptr<TDialog> LinkedDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 44, 16), "Seed");
    auto* input = d->Insert(std::make_unique<TInputLine>(TRect(10, 2, 30, 3), 20));
    d->Insert(std::make_unique<TLabel>(TRect(2, 2, 9, 3), "~N~ame", input));
    d->Insert(std::make_unique<TCheckBoxes>(TRect(2, 4, 20, 7), Items()));
    d->Insert(std::make_unique<TRadioButtons>(TRect(22, 4, 40, 7), Items()));
    auto* bar = d->Insert(std::make_unique<TScrollBar>(TRect(30, 8, 31, 12)));
    d->Insert(std::make_unique<TListBox>(TRect(10, 8, 30, 12), 1, bar));
    d->Insert(std::make_unique<TButton>(TRect(2, 13, 12, 15), "O~K~", cmOK, bfDefault));
    d->SelectNext(false);
    return d;
}

std::vector<std::pair<std::string, std::vector<std::unique_ptr<TView>>>> Seeds() {
    const TRect r(1, 1, 21, 5);
    std::vector<std::pair<std::string, std::vector<std::unique_ptr<TView>>>> seeds;
    auto add = [&seeds](std::string name, std::unique_ptr<TView> v) {
        seeds.emplace_back(std::move(name), std::vector<std::unique_ptr<TView>>{});
        seeds.back().second.push_back(std::move(v));
    };
    add("view", std::make_unique<TView>(r));
    auto group = std::make_unique<TGroup>(TRect(0, 0, 30, 10));
    group->Insert(std::make_unique<TStaticText>(TRect(1, 1, 10, 2), "in a group"));
    add("group", std::move(group));
    add("frame", std::make_unique<TFrame>(r));
    add("window", std::make_unique<TWindow>(TRect(0, 0, 30, 10), "Window", 1));
    add("dialog", LinkedDialog());
    add("button", std::make_unique<TButton>(r, "~G~o", 100, bfDefault));
    add("static_text", std::make_unique<TStaticText>(r,
                                                     "\x03"
                                                     "Centred\nsecond line"));
    add("label", std::make_unique<TLabel>(r, "~L~abel", nullptr));
    auto input = std::make_unique<TInputLine>(r, 12);
    input->Data = "abc";
    add("input_line", std::move(input));
    add("check_boxes", std::make_unique<TCheckBoxes>(r, Items()));
    add("radio_buttons", std::make_unique<TRadioButtons>(r, Items()));
    add("list_box", std::make_unique<TListBox>(r, 1, nullptr));
    add("scroll_bar", std::make_unique<TScrollBar>(TRect(0, 0, 1, 8)));
    add("cluster", std::make_unique<TCluster>(r, Items()));
    // The control library's types.
    add("input_line_uc", std::make_unique<TInputLineUC>(r, 10));
    add("input_line_pack", std::make_unique<TInputLinePack>(r, 10, true));
    add("input_integer", std::make_unique<TInputInteger>(r, 6, false));
    add("input_word", std::make_unique<TInputWord>(r, 5, false));
    add("input_boolean", std::make_unique<TInputBoolean>(r, 3, true));
    add("input_long_integer", std::make_unique<TInputLongInteger>(r, 11, false));
    add("input_character", std::make_unique<TInputCharacter>(r, 1));
    add("input_hex_word", std::make_unique<TInputHexWord>(r, 4, true));
    add("input_date", std::make_unique<TInputDate>(r, 10, false));
    add("input_name30", std::make_unique<TInputName30>(r, 30, false));
    add("input_phone", std::make_unique<TInputPhone>(r, 20, false));
    add("new_check_boxes", std::make_unique<TNewCheckBoxes>(r, Items()));
    add("new_radio_buttons", std::make_unique<TNewRadioButtons>(r, Items()));
    add("work_button", std::make_unique<TWorkButton>(r, "~W~ork", 101, bfNormal));
    add("static_string30", std::make_unique<TStaticString30>(r, "thirty at most"));
    // Several objects in a row, as the fuzz target reads them.
    seeds.emplace_back("row", std::vector<std::unique_ptr<TView>>{});
    seeds.back().second.push_back(std::make_unique<TButton>(r, "~A~", 1, bfNormal));
    seeds.back().second.push_back(std::make_unique<TInputLine>(r, 5));
    seeds.back().second.push_back(std::make_unique<TRadioButtons>(r, Items()));
    return seeds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    RegisterViews();
    RegisterUserTV();
    for (const auto& [name, views] : Seeds()) {
        TMemoryStream s;
        for (const auto& v : views) s.Put(v.get());
        if (s.Status != stOk) {
            std::fprintf(stderr, "%s: stream error %d\n", name.c_str(), s.Status);
            return 1;
        }
        const std::string path = std::string(argv[1]) + "/" + name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(s.Bytes().data()),
                  static_cast<std::streamsize>(s.Bytes().size()));
        if (!out) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
