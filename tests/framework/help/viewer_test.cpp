// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "help_compiler.h"
#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/framework/help/help_file.h"
#include "kalviron/framework/help/t_help_viewer.h"
#include "kalviron/framework/help/t_help_window.h"
#include "kalviron/framework/streams/t_memory_stream.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/terminal/memory_terminal.h"
#include "kalviron/framework/views/t_application.h"

namespace kalviron {

namespace {

// An application with the help window's colours at 64..71, as a help application has them.
class TViewerApp : public TApplication {
  public:
    explicit TViewerApp(Terminal& t) : TApplication(t) { InitViews(); }
    const TPalette* GetPalette() const override {
        static const TPalette palette(std::string(AppPaletteFor(0).Entries()) +
                                      std::string(HelpWindowColors(0).Entries()));
        return &palette;
    }
};

const char kSource[] =
    ".topic Index = 0\n"
    "Welcome. Read about {the keys:Keys} or {the bits:Bits}.\n"
    "\n"
    ".topic Keys = 2\n"
    "Keys topic. Back to the {index:Index}.\n"
    "\n"
    ".topic Bits = 5\n"
    "Bits topic.\n";

std::vector<std::uint8_t> Compile(const std::string& source) {
    const THelpCompilation c = CompileHelpSource(source, "test.txt");
    EXPECT_TRUE(c.Ok()) << (c.Ok() ? "" : c.Errors.front());
    std::vector<THelpFileTopic> topics;
    for (const THelpSourceTopic& t : c.Topics) topics.emplace_back(t.Context, t.Topic.get());
    TMemoryStream s;
    EXPECT_TRUE(WriteHelpFile(s, topics));
    return {s.Bytes().begin(), s.Bytes().end()};
}

// A stream that tells when it is destroyed.
class TTrackedStream : public TMemoryStream {
  public:
    TTrackedStream(std::vector<std::uint8_t> bytes, bool* destroyed)
        : TMemoryStream(std::move(bytes)), destroyed_(destroyed) {}
    ~TTrackedStream() override { *destroyed_ = true; }

  private:
    bool* destroyed_;
};

class HelpViewerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        term_.SetExhaustionHandler([this] { ranOut_ = true; });
    }

    std::unique_ptr<THelpWindow> MakeWindow(std::uint16_t context,
                                            const std::string& source = kSource) {
        return std::make_unique<THelpWindow>(new THelpFile(new TMemoryStream(Compile(source))),
                                             context);
    }
    // A help window shown (not modally) in front of everything.
    THelpWindow* Open(std::uint16_t context, const std::string& source = kSource) {
        THelpWindow* w = app_.Insert(MakeWindow(context, source));
        app_.FlushScreen();
        return w;
    }
    void Key(THelpWindow* w, std::uint16_t key) {
        TEvent e = TEvent::Key(key);
        w->HandleEvent(e);
        app_.FlushScreen();
    }
    // The screen position of the first occurrence of `text`.
    TPoint Find(const std::string& text) const {
        if (const std::optional<TPoint> at = term_.Find(text)) return *at;
        ADD_FAILURE() << "not on the screen: " << text;
        return {-1, -1};
    }
    std::uint8_t AttrOf(const std::string& text) const {
        const TPoint p = Find(text);
        return term_.AttrAt(p.x, p.y);
    }
    std::uint8_t Color(std::size_t entry) const { return HelpWindowColors(0).At(entry); }

    MemoryTerminal term_;
    TViewerApp app_{term_};
    bool ranOut_ = false;
};

TEST_F(HelpViewerTest, ShowsTheTopicWithItsCrossReferencesHighlighted) {
    THelpWindow* w = Open(0);
    EXPECT_EQ(w->Viewer->Context(), 0);
    EXPECT_TRUE(w->Viewer->HasTopic());
    // Centred on the 80 by 25 screen, titled "Help".
    EXPECT_EQ(w->Origin, (TPoint{9, 3}));
    EXPECT_EQ(term_.Find("Help"), (TPoint{w->Origin.x + 29, 3}));
    const TPoint text = Find("Welcome. Read about the keys or the bits.");
    EXPECT_EQ(text, (TPoint{10, 4}));
    EXPECT_EQ(AttrOf("Welcome"), Color(6));
    EXPECT_EQ(AttrOf("the keys"), Color(8));  // the first reference starts selected
    EXPECT_EQ(AttrOf("the bits"), Color(7));
    EXPECT_EQ(AttrOf(" or "), Color(6));
}

TEST_F(HelpViewerTest, TabAndShiftTabWalkTheReferencesEnterFollowsBackspaceReturns) {
    THelpWindow* w = Open(0);
    THelpViewer* v = w->Viewer;
    Key(w, kbTab);
    EXPECT_EQ(v->Selected(), 1);
    EXPECT_EQ(AttrOf("the bits"), Color(8));
    EXPECT_EQ(AttrOf("the keys"), Color(7));
    Key(w, kbTab);  // wraps to the first
    EXPECT_EQ(v->Selected(), 0);
    Key(w, kbShiftTab);  // and back round to the last
    EXPECT_EQ(v->Selected(), 1);

    Key(w, kbEnter);
    EXPECT_EQ(v->Context(), 5);
    EXPECT_NE(Find("Bits topic."), (TPoint{-1, -1}));
    EXPECT_EQ(v->Selected(), -1);  // a topic without references
    Key(w, kbTab);
    EXPECT_EQ(v->Selected(), -1);

    Key(w, kbBack);
    EXPECT_EQ(v->Context(), 0);
    Find("Welcome.");
    TEvent more = TEvent::Key(kbBack);  // nothing further back: left for others
    w->HandleEvent(more);
    EXPECT_EQ(more.What, evKeyDown);
}

TEST_F(HelpViewerTest, AClickOnAReferenceFollowsIt) {
    THelpWindow* w = Open(0);
    const TPoint bits = Find("the bits");
    TEvent miss = TEvent::MouseEvent(evMouseDown, {bits.x - 2, bits.y});  // on " or"
    app_.HandleEvent(miss);
    EXPECT_EQ(w->Viewer->Context(), 0);

    TEvent click = TEvent::MouseEvent(evMouseDown, {bits.x + 3, bits.y});
    app_.HandleEvent(click);
    app_.FlushScreen();
    EXPECT_EQ(w->Viewer->Context(), 5);
    Find("Bits topic.");
}

TEST_F(HelpViewerTest, AContextWithoutATopicSaysSo) {
    THelpWindow* w = Open(3);
    EXPECT_FALSE(w->Viewer->HasTopic());
    EXPECT_EQ(w->Viewer->Selected(), -1);
    Find("No help is available in this context.");
}

std::string LongSource() {
    std::string s = ".topic Index = 0\nTop: {first:Other}.\n\n";
    for (int i = 1; i <= 40; ++i) s += "Paragraph " + std::to_string(i) + ".\n\n";
    s += "Bottom: {last:Other}.\n\n.topic Other = 1\nOther.\n";
    return s;
}

TEST_F(HelpViewerTest, SelectingAReferenceScrollsItIntoViewAndTheBarsFollow) {
    THelpWindow* w = Open(0, LongSource());
    THelpViewer* v = w->Viewer;
    EXPECT_EQ(v->Delta.y, 0);
    Key(w, kbTab);  // "last", on the text's last line
    EXPECT_EQ(v->Selected(), 1);
    const int lastLine = v->Topic().NumLines() - 1;
    EXPECT_EQ(v->Delta.y, lastLine - v->Size.y + 1);
    EXPECT_EQ(v->VScrollBar->Value, v->Delta.y);
    EXPECT_EQ(v->VScrollBar->Max, v->Topic().NumLines() - v->Size.y);
    Find("Bottom: last.");
    Key(w, kbTab);
    EXPECT_EQ(v->Delta.y, 0);
    Find("Top: first.");

    // The arrows go to the vertical bar, which scrolls the text.
    Key(w, kbDown);
    EXPECT_EQ(v->VScrollBar->Value, 1);
    EXPECT_EQ(v->Delta.y, 1);
    Key(w, kbCtrlPgDn);
    EXPECT_EQ(v->Delta.y, v->VScrollBar->Max);
}

TEST_F(HelpViewerTest, TheTextWrapsAgainWhenTheScreenAndSoTheWindowIsResized) {
    std::string words;
    for (int i = 0; i < 30; ++i) words += "word" + std::to_string(i) + " ";
    THelpWindow* w = Open(0, ".topic Index = 0\n" + words + "\n");
    THelpViewer* v = w->Viewer;
    EXPECT_EQ(v->Topic().Width(), 60);
    const int narrowLines = v->Topic().NumLines();
    ASSERT_GT(narrowLines, 1);

    term_.Resize({120, 25});
    TEvent e;
    app_.GetEvent(e);  // takes the size change, then the script has run out
    EXPECT_TRUE(ranOut_);
    app_.FlushScreen();
    // The window keeps its share of the screen: 62 of 80 columns become 93 of 120, of which
    // the frame takes two.
    EXPECT_EQ(w->Size.x, 93);
    EXPECT_EQ(v->Size.x, 91);
    EXPECT_EQ(v->Topic().Width(), v->Size.x);
    EXPECT_LT(v->Topic().NumLines(), narrowLines);
    // The first line on the screen is the first line of the new layout.
    const std::string first(v->Topic().GetLine(0));
    // 87 characters: "word14" would not fit in 91 any more.
    EXPECT_EQ(first,
              "word0 word1 word2 word3 word4 word5 word6 word7 word8 word9 word10 word11 "
              "word12 word13");
    Find(first);
}

TEST_F(HelpViewerTest, EscOrTheCloseIconEndsTheModalWindow) {
    auto w = MakeWindow(0);
    term_.PushKey(kbTab);
    term_.PushKey(kbEsc);
    EXPECT_EQ(app_.ExecView(w.get()), cmCancel);
    EXPECT_FALSE(ranOut_);
    EXPECT_EQ(w->Viewer->Selected(), 1);  // the Tab reached it before
    EXPECT_EQ(w->Owner, nullptr);

    // The close icon: "[" at column 2 of the frame's top line.
    term_.PushMouseClick({w->Origin.x + 3, w->Origin.y});
    EXPECT_EQ(app_.ExecView(w.get()), cmCancel);
    EXPECT_FALSE(ranOut_);
}

TEST_F(HelpViewerTest, DestroyingTheWindowDestroysTheHelpFileAndItsStream) {
    bool destroyed = false;
    auto* stream = new TTrackedStream(Compile(kSource), &destroyed);
    auto w = std::make_unique<THelpWindow>(new THelpFile(stream), 0);
    EXPECT_EQ(stream->Status, stOk);
    EXPECT_FALSE(destroyed);
    w.reset();
    EXPECT_TRUE(destroyed);
}

}  // namespace

}  // namespace kalviron
