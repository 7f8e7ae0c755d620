#include "engine/render/camera.h"

namespace eng {

Camera& Camera::main() {
    static Camera camera;
    return camera;
}

}  // namespace eng
