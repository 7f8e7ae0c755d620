#pragma once
// Builds the objects of one content file in two passes: build() makes the tree, binding every
// field but references; resolve() then points references at objects of the finished tree (or at
// templates). Problems go to a shared list so a whole load reports everything it found.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/field_binder.h"
#include "engine/core/game_object.h"
#include "engine/services/json.h"

namespace eng {

class TemplateSource {
  public:
    virtual ~TemplateSource() = default;
    // The template with this id, loading it when needed. Null with a problem to report, or null
    // with an empty problem when the template's own file already reported why.
    virtual GameObject* templateFor(const std::string& id, std::string& problem) = 0;
};

class ObjectBuilder {
  public:
    ObjectBuilder(std::string file, TemplateSource& templates, std::vector<std::string>& problems)
        : file_(std::move(file)), templates_(templates), problems_(problems) {}

    // Null only when the JSON is not an object.
    std::unique_ptr<GameObject> build(const Json& json, const std::string& parentPath);
    // Paths are looked up from these roots (the file's top-level objects).
    void resolve(const std::vector<GameObject*>& roots);

    void problem(const std::string& objectPath, const std::string& detail);
    const std::string& file() const { return file_; }

  private:
    struct PendingRef {
        GameObject* owner;
        std::string objectPath;
        DeferredRef ref;
    };
    std::unique_ptr<GameObject> makeBase(const Json& json, const std::string& path);
    void readTransformKey(GameObject& o, const std::string& key, const Json& v,
                          const std::string& path);
    void addComponents(GameObject& o, const Json& list, const std::string& path);
    void addChildren(GameObject& o, const Json& list, const std::string& path);
    void resolveOne(const PendingRef& p, const std::vector<GameObject*>& roots);

    std::string file_;
    TemplateSource& templates_;
    std::vector<std::string>& problems_;
    std::vector<PendingRef> pending_;
};

// Follows a path: "Root/Child/Leaf" from the roots, "." (the owner), "./Child", "../Sibling".
GameObject* findByContentPath(const std::vector<GameObject*>& roots, GameObject* owner,
                              const std::string& path);

}  // namespace eng
