#pragma once

#include "group_node3d.h"

class Camera3D;

// The root group of the scene. It knows the library's camera, which it does
// not own; the camera is drawn from only while it is one of the world's
// children (Clear3D puts it there every frame).
class WorldNode3D : public GroupNode3D {
public:
    explicit WorldNode3D(Camera3D* camera);

    WorldNode3D* GetWorld() override;
    Camera3D* GetCamera() const { return camera_; }

private:
    Camera3D* camera_;
};
