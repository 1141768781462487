// A fresh temporary directory that the test runs in, removed afterwards, so
// save files and state files never leak between tests.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace gh::test {

class InTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "gloamhold-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::filesystem::path dir_, old_;
};

}  // namespace gh::test
