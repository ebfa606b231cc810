// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kalviron/dialog/kv_help.h"
#include "kalviron/framework/help/help_file.h"
#include "kalviron/framework/help/t_help_window.h"
#include "kalviron/framework/streams/t_dos_stream.h"

namespace kalviron {

namespace {

// The program's help file as the build made it, beside the kalviron executable.
class ShippedHelpFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterHelpFile();
        stream_ = new TDosStream(KALVIRON_HELP_FILE, stOpenRead);
        file_ = std::make_unique<THelpFile>(stream_);
        // Checked only after THelpFile has been built on the stream, so an error left by opening
        // the file or by that constructor stops the test before its body runs.
        ASSERT_EQ(stream_->Status, stOk) << KALVIRON_HELP_FILE;
    }
    TDosStream* stream_ = nullptr;
    std::unique_ptr<THelpFile> file_;
};

TEST_F(ShippedHelpFileTest, HasATopicForEveryContextOfTheProgram) {
    const std::vector<std::uint16_t> contexts = {hcIndex,  hcWhat, hcKeyboard, hcRegsIndex,
                                                 hcAccess, hcCCR0, hcCCR1,     hcNCR1,
                                                 hcNCR2,   hcNCR3, hcNCR4};
    // The loop below looks up only the eleven listed contexts, so this count is what catches an
    // index entry that the list lacks.
    ASSERT_EQ(file_->Index()->Entries().size(), contexts.size());
    for (const std::uint16_t context : contexts) {
        const auto topic = file_->GetTopic(context);
        ASSERT_NE(topic, nullptr) << "context " << context;
        EXPECT_GE(topic->Paragraphs().size(), 2u) << "context " << context;
    }
}

TEST_F(ShippedHelpFileTest, EveryTopicIsReachableFromTheIndexAndEveryReferenceLeadsSomewhere) {
    std::set<std::uint16_t> seen = {hcIndex};
    std::vector<std::uint16_t> todo = {hcIndex};
    while (!todo.empty()) {
        const std::uint16_t context = todo.back();
        todo.pop_back();
        const auto topic = file_->GetTopic(context);
        ASSERT_NE(topic, nullptr) << "a reference leads to " << context;
        for (const THelpCrossRef& ref : topic->CrossRefs()) {
            // insert reports true only for a new context, so topics that refer to each other, or
            // twice to the same target, are queued once and the walk ends.
            if (seen.insert(ref.Target).second) todo.push_back(ref.Target);
        }
    }
    // An entry that no chain of references reaches leaves seen smaller than the index.
    EXPECT_EQ(seen.size(), file_->Index()->Entries().size());
}

TEST_F(ShippedHelpFileTest, KeptLinesFitTheHelpWindow) {
    const int width = THelpWindow::DefaultSize.x - 2;
    for (const auto& entry : file_->Index()->Entries()) {
        const auto topic = file_->GetTopic(entry.Context);
        ASSERT_NE(topic, nullptr);
        // The width is set before measuring, so LongestLine is judged against the same width the
        // topic was given.
        topic->SetWidth(width);
        EXPECT_LE(topic->LongestLine(), width) << "context " << entry.Context;
    }
}

}  // namespace

}  // namespace kalviron
