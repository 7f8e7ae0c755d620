#pragma once
// Services of the device: browser, clipboard, system language, quitting, adverts, lifecycle.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SystemServices {
  public:
    virtual ~SystemServices() = default;
    virtual void openUrl(const std::string& url) = 0;
    virtual void setClipboard(const std::string& text) = 0;
    virtual std::string clipboard() const = 0;
    // ISO 639-1 code such as "vi" or "en".
    virtual std::string systemLanguage() const = 0;
};

// Records calls; the default until a backend installs its own.
class RecordingSystemServices : public SystemServices {
  public:
    void openUrl(const std::string& url) override { openedUrls.push_back(url); }
    void setClipboard(const std::string& text) override { clip = text; }
    std::string clipboard() const override { return clip; }
    std::string systemLanguage() const override { return language; }

    std::vector<std::string> openedUrls;
    std::string clip;
    std::string language = "en";
};

// The device's services; a RecordingSystemServices until a backend sets its own (or after
// setting null).
SystemServices& system();
void setSystem(std::unique_ptr<SystemServices> services);
// --lang (or the player's choice) overrides the system language when not empty; an empty code
// removes the override.
void setLanguageOverride(const std::string& code);
// The override, empty when there is none.
std::string languageOverride();
// The override when set, else system().systemLanguage(), asked anew at each call.
std::string currentLanguage();

// Full-screen adverts. The default service shows nothing and returns at once.
class AdvertService {
  public:
    virtual ~AdvertService() = default;
    virtual void showFullScreen() {}
};
AdvertService& adverts();
void setAdverts(std::unique_ptr<AdvertService> service);

enum class Lifecycle { Paused, Resumed, FocusLost, FocusGained, Quitting };
using LifecycleListener = std::function<void(Lifecycle)>;
// Returns an id for removeLifecycleListener.
int addLifecycleListener(LifecycleListener listener);
void removeLifecycleListener(int id);
// Calls the listeners in the order they were added. A listener may add or remove listeners,
// itself included: a removed one is not called any more, an added one hears the next notice.
void notifyLifecycle(Lifecycle event);

}  // namespace eng
