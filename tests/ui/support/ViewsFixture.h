// A model whose trend, events and properties the view tests set directly, without an engine.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DelverModel.h"
#include "tests/app/support/ModelTestAccess.h"
#include "tests/ui/support/UiTestSupport.h"

namespace delver {

namespace ui::viewstest {

using Access = DelverModelTestAccess;

class ViewsFixture : public testing::Test {
  protected:
    ViewsFixture() : model_(settings_.store(), uitest::testTimings()) {}

    uitest::TestSettings settings_;
    DelverModel model_;
};

}  // namespace ui::viewstest
}  // namespace delver
