// The root of the kit's object classes. Deriving from it is what makes an object a valid target
// for a timer or a push button's click: a Callback bound to an object notices when the object
// has gone and then calls nothing, so a late tick or click never reaches freed memory.
#pragma once

#include <memory>

namespace kit {

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Expires when the object is destroyed.
    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

}  // namespace kit
