/*
 * Holds the process-wide device services, adverts, language override and lifecycle listeners in
 * one lazily built struct behind a single mutex. Getters create a default service on first use or
 * after null was set, so they can return a reference. The mutex is not recursive, so code here
 * releases it before calling another locking function or a listener.
 */
#include "engine/services/system_services.h"

#include <algorithm>
#include <mutex>

namespace eng {
namespace {

struct ListenerEntry {
    int id = 0;
    LifecycleListener listener;
    bool active = true;
};

struct Globals {
    std::mutex mutex;
    std::unique_ptr<SystemServices> system;
    std::unique_ptr<AdvertService> adverts;
    std::string languageOverride;
    std::vector<std::shared_ptr<ListenerEntry>> listeners;
    int nextListenerId = 1;
};

Globals& globals() {
    static Globals state;
    return state;
}

}  // namespace

SystemServices& system() {
    std::lock_guard lock(globals().mutex);
    if (!globals().system) globals().system = std::make_unique<RecordingSystemServices>();
    return *globals().system;
}

// Destroys the previous services, so a reference taken earlier from system() must not be used
// afterwards. That destructor runs under the lock and must not call back into these functions.
void setSystem(std::unique_ptr<SystemServices> services) {
    std::lock_guard lock(globals().mutex);
    globals().system = std::move(services);
}

void setLanguageOverride(const std::string& code) {
    std::lock_guard lock(globals().mutex);
    globals().languageOverride = code;
}

std::string languageOverride() {
    std::lock_guard lock(globals().mutex);
    return globals().languageOverride;
}

std::string currentLanguage() {
    {
        // The lock ends with this block because system() below takes the same mutex and would
        // otherwise deadlock.
        std::lock_guard lock(globals().mutex);
        if (!globals().languageOverride.empty()) return globals().languageOverride;
    }
    return system().systemLanguage();
}

AdvertService& adverts() {
    std::lock_guard lock(globals().mutex);
    if (!globals().adverts) globals().adverts = std::make_unique<AdvertService>();
    return *globals().adverts;
}

void setAdverts(std::unique_ptr<AdvertService> service) {
    std::lock_guard lock(globals().mutex);
    globals().adverts = std::move(service);
}

int addLifecycleListener(LifecycleListener listener) {
    std::lock_guard lock(globals().mutex);
    const int id = globals().nextListenerId++;
    globals().listeners.push_back(
        std::make_shared<ListenerEntry>(ListenerEntry{id, std::move(listener), true}));
    return id;
}

void removeLifecycleListener(int id) {
    std::lock_guard lock(globals().mutex);
    auto& listeners = globals().listeners;
    for (const auto& entry : listeners) {
        // Erasing alone would not reach a notice in progress, whose snapshot shares these entries;
        // the flag tells it to skip this one.
        if (entry->id == id) entry->active = false;
    }
    std::erase_if(listeners, [id](const auto& entry) { return entry->id == id; });
}

void notifyLifecycle(Lifecycle event) {
    // A snapshot keeps every entry alive while it runs, so a listener may remove itself or
    // others. Removed ones are skipped; ones added during the notice hear the next one.
    std::vector<std::shared_ptr<ListenerEntry>> snapshot;
    {
        std::lock_guard lock(globals().mutex);
        snapshot = globals().listeners;
    }
    for (const auto& entry : snapshot) {
        bool active;
        {
            // The flag is read under the lock, but the listener runs after its release, so it can
            // add or remove listeners without deadlocking.
            std::lock_guard lock(globals().mutex);
            active = entry->active;
        }
        // Calling an empty std::function throws, so an entry added without a target is passed
        // over.
        if (active && entry->listener) entry->listener(event);
    }
}

}  // namespace eng
