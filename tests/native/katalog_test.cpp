#include <gtest/gtest.h>
#include "app/katalog.h"
TEST(Katalog, Gecici) { EXPECT_EQ(tk::app::bulutTablosu().size(), 11u); }
