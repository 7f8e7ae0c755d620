/*
 * Checks the process-wide services: the system object, the language override, adverts and
 * lifecycle listeners. Tests replace these globals, and the fixture puts them back afterwards so
 * that state does not leak from one test to the next.
 */
#include "engine/services/system_services.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

class SystemServicesTest : public ::testing::Test {
  protected:
    ~SystemServicesTest() override {
        setLanguageOverride("");
        setSystem(nullptr);
        // Includes ids a test has already removed, so removing an id twice must be harmless. The
        // listeners capture test locals by reference and must not outlive the test for long.
        for (int id : listenerIds_) removeLifecycleListener(id);
    }
    int listen(LifecycleListener listener) {
        listenerIds_.push_back(addLifecycleListener(std::move(listener)));
        return listenerIds_.back();
    }
    std::vector<int> listenerIds_;
};

TEST_F(SystemServicesTest, TheDefaultRecordsCalls) {
    setSystem(nullptr);
    system().openUrl("https://example.invalid/store");
    system().setClipboard("ABC123");
    // The reference cast throws if the default is of another type, which fails the test.
    auto& recording = dynamic_cast<RecordingSystemServices&>(system());
    EXPECT_EQ(recording.openedUrls, std::vector<std::string>{"https://example.invalid/store"});
    EXPECT_EQ(system().clipboard(), "ABC123");
}

TEST_F(SystemServicesTest, TheOverrideWinsOverTheSystemLanguage) {
    auto services = std::make_unique<RecordingSystemServices>();
    // Set before the move, since the pointer is empty afterwards.
    services->language = "vi";
    setSystem(std::move(services));
    EXPECT_EQ(currentLanguage(), "vi");

    setLanguageOverride("en");
    EXPECT_EQ(currentLanguage(), "en");

    setLanguageOverride("");
    EXPECT_EQ(currentLanguage(), "vi");
    // Asked anew each time, never cached.
    dynamic_cast<RecordingSystemServices&>(system()).language = "fr";
    EXPECT_EQ(currentLanguage(), "fr");
}

TEST_F(SystemServicesTest, TheDefaultAdvertServiceReturnsAtOnce) {
    setAdverts(nullptr);
    adverts().showFullScreen();
}

TEST_F(SystemServicesTest, ListenersHearNoticesInOrderUntilRemoved) {
    std::vector<std::string> heard;
    const int first = listen([&](Lifecycle e) { heard.push_back("a" + std::to_string(int(e))); });
    listen([&](Lifecycle e) { heard.push_back("b" + std::to_string(int(e))); });

    notifyLifecycle(Lifecycle::Paused);
    removeLifecycleListener(first);
    notifyLifecycle(Lifecycle::Resumed);

    // The digit is the enum value: both hear Paused (0), and only the second hears Resumed (1).
    EXPECT_EQ(heard, (std::vector<std::string>{"a0", "b0", "b1"}));
}

TEST_F(SystemServicesTest, AListenerMayRemoveItselfAndOthersDuringANotice) {
    std::vector<std::string> heard;
    // Declared ahead because the listener needs ids that are assigned only after listen returns.
    int self = 0;
    int later = 0;
    self = listen([&](Lifecycle) {
        heard.push_back("self");
        // The closure still uses its captures after this, so the notice must keep the running
        // listener alive until it returns.
        removeLifecycleListener(self);
        removeLifecycleListener(later);
        listen([&](Lifecycle) { heard.push_back("added"); });
    });
    later = listen([&](Lifecycle) { heard.push_back("later"); });

    notifyLifecycle(Lifecycle::FocusLost);
    // A listener removed during a notice is skipped in that same notice, and one added during it
    // waits for the next.
    EXPECT_EQ(heard, std::vector<std::string>{"self"});
    notifyLifecycle(Lifecycle::FocusGained);
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "added"}));
}

}  // namespace
}  // namespace eng
