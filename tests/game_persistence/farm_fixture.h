#pragma once
// A farm scene with the save store and an account client over a fresh memory store.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/services/clock.h"
#include "engine/services/kv_store.h"
#include "game/account/get_api.h"
#include "game/persistence/player_prefs_controller.h"

struct FarmFixture : ::testing::Test {
    eng::World world;
    GetAPI* api = nullptr;
    PlayerPrefsController* prefs = nullptr;

    FarmFixture() {
        eng::setPrefs(eng::makeMemoryStore());
        api = world.createObject("GetAPI")->addComponent<GetAPI>();
        prefs = world.createObject("PlayerPrefsController")->addComponent<PlayerPrefsController>();
    }
    ~FarmFixture() override { eng::LocalClock::useSystem(); }
};
