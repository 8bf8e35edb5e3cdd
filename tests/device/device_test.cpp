#include "device/Device.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The screen height alone decides the layout; a height of exactly 1000 has none.
TEST(DeviceTest, TheScreenHeightChoosesTheLayout) {
  struct Case {
    double height;
    const char* type;  // "" for none
  };
  const Case cases[] = {{2048, "Ipad"},    {1536, "Ipad"},  {1000.5, "Ipad"}, {1000, ""},
                        {999.5, "Iphone"}, {960, "Iphone"}, {320, "Iphone"},  {0, "Iphone"}};
  for (const auto& c : cases) {
    const auto* layout = device::layoutFor(c.height);
    EXPECT_EQ(layout ? layout->type : "", c.type) << c.height;
  }
}

// The screens find their layout again from the type string Main hands them; any other
// string, however close, finds none.
TEST(DeviceTest, TheTypeLeadsBackToItsLayoutAndNothingElseDoes) {
  for (const auto* layout : {&device::ipad(), &device::iphone()}) {
    EXPECT_EQ(device::layoutOf(layout->type), layout) << layout->type;
  }
  for (const char* other : {"", "iPad", "ipad", "IPAD", "Iphone ", "iPhone"}) {
    EXPECT_EQ(device::layoutOf(other), nullptr) << other;
  }
}

}  // namespace
