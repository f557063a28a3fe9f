// The Qt application and event-loop waiting that the model's and the windows' tests share.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

class QGuiApplication;
class QTemporaryDir;

namespace delver::test {

// An offscreen QGuiApplication for a whole test binary, made once GoogleTest runs (after the
// namespace guard of the binary's main), with settings in a temporary folder, never the user's.
// Register it from the suite: testing::AddGlobalTestEnvironment(new ModelTestEnvironment).
class ModelTestEnvironment : public testing::Environment {
  public:
    ModelTestEnvironment();
    ~ModelTestEnvironment() override;
    void SetUp() override;
    void TearDown() override;

  private:
    std::unique_ptr<QTemporaryDir> settingsHome_;
    std::unique_ptr<QGuiApplication> application_;
};

// A generous bound for waits that must hold on a busy machine under the sanitizers.
constexpr std::chrono::milliseconds patience{60'000};

// Runs the Qt event loop until `done` holds or `limit` has passed; whether it held.
bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = patience);

// Runs the Qt event loop for `duration`.
void runFor(std::chrono::milliseconds duration);

}  // namespace delver::test
