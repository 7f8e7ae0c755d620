#pragma once
// A farm world (tests/support/farm_world.h): the save store and an account client over a fresh
// memory store.
#include <gtest/gtest.h>

#include "engine/services/clock.h"
#include "tests/support/farm_world.h"

struct FarmFixture : ::testing::Test, test_support::FarmWorld {
    ~FarmFixture() override { eng::LocalClock::useSystem(); }
};
