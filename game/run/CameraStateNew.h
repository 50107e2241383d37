#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Transform;
}

// A camera pose: where it stands, where it looks and how wide.
class CameraStateNew {
public:
    glm::vec3 Position{0};
    glm::quat Rotation{1, 0, 0, 0};
    float FieldOfView = 60;

    // The pose of a camera object with its field of view; zero, no rotation and 60 without one.
    static CameraStateNew FromCamera(const engine::Transform* camera, float fieldOfView);
    // The pose of any object, with the default 60 degrees.
    static CameraStateNew FromTransform(const engine::Transform* transform);

    void ApplyToObject(engine::Transform& transform) const;
    // Sets the pose and the field of view; tablets get 26 degrees more, at most 70.
    void ApplyToCamera(engine::Transform& camera, float& fieldOfView) const;
};
