#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/DelverEngine.h"

namespace delver {
namespace {

// Refused before anything is started, so the refusal reaches the caller as an exception.
TEST(EngineConstructionTest, RefusesToRunWithoutACallbackExecutor) {
    EXPECT_THROW(DelverEngine(DelverEngine::Configuration(47808), nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace delver
