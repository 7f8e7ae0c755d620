#pragma once
// Stands in for a skeletal-animation player: it keeps the name of the animation playing, whether
// it loops, and the time into it. Game code reads and writes animationName directly; a new name
// restarts the time: setAnimation always restarts at once; writing the field restarts at the next
// update when the name differs from the one playing. The names the skeleton offers are content;
// when listed, a name outside them is a content error.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/content_field_hooks.h"

namespace eng {

class SkeletonAnimation : public ComponentT<SkeletonAnimation>, public ContentFieldHooks {
  public:
    static constexpr const char* kTypeName = "SkeletonAnimation";

    std::string animationName;
    bool loop = true;
    float timeScale = 1.0f;
    std::vector<std::string> animations;  // names the skeleton has (content)

    void fields(FieldVisitor& v) override;
    void checkContentFields() const override;

    void setAnimation(const std::string& name, bool loops);
    bool hasAnimation(const std::string& name) const;
    // Seconds since the current name started playing.
    float time() const { return time_; }
    const std::string& playing() const { return playing_; }

    void onEnable() override;
    void update() override;

  private:
    void restartIfRenamed();
    std::string playing_;
    float time_ = 0;
};

}  // namespace eng
