#pragma once
#include <gtest/gtest.h>

#include "platform/headless.h"

// Every test starts from the platform as at program start.
class Platform : public ::testing::Test {
 protected:
  void SetUp() override { headless::reset(); }
  void TearDown() override { headless::reset(); }
};
