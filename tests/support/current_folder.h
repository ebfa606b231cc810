// SPDX-License-Identifier: MIT
#pragma once

// Tests of code that opens files by bare names (the help file, register files) run in a folder
// of their own and must leave the process in the folder it was in.

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "support/temp_folder.h"

namespace kalviron {

namespace test_support {

// Makes `folder` the current one and goes back to the one before: on Leave(), or at the end.
class ScopedCurrentFolder {
  public:
    explicit ScopedCurrentFolder(const std::string& folder) {
        char buffer[4096];
        if (::getcwd(buffer, sizeof buffer) == nullptr) return;  // no way back: stay here
        previous_ = buffer;
        entered_ = ::chdir(folder.c_str()) == 0;
    }
    ~ScopedCurrentFolder() { [[maybe_unused]] const bool ignored = Leave(); }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

    bool Entered() const { return entered_; }
    // Back to the folder before; false if that failed. Only the first call does anything.
    [[nodiscard]] bool Leave() {
        if (!entered_) return true;
        entered_ = false;
        return ::chdir(previous_.c_str()) == 0;
    }

  private:
    std::string previous_;
    bool entered_ = false;
};

// A fixture whose every test runs in a fresh, empty folder of its own.
class InFreshFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.Path().empty()) << "no temporary folder";
        here_ = std::make_unique<ScopedCurrentFolder>(folder_.Path());
        ASSERT_TRUE(here_->Entered()) << folder_.Path();
    }
    void TearDown() override { ASSERT_TRUE(here_ == nullptr || here_->Leave()); }

    const TempFolder& Folder() const { return folder_; }

  private:
    TempFolder folder_;
    std::unique_ptr<ScopedCurrentFolder> here_;
};

}  // namespace test_support

}  // namespace kalviron
