/*
 * Keeps the given camera pointer and answers GetWorld with itself.
 */
#include "world_node3d.h"

WorldNode3D::WorldNode3D(Camera3D* camera) : camera_(camera) {}

WorldNode3D* WorldNode3D::GetWorld()
{
    return this;
}
