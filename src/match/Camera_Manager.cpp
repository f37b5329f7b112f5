#include "match/Camera_Manager.h"

#include "core/Static_Events.h"

void Camera_Manager::OnEnable() {
  Subscribe(Static_Events::Of(Context()).CameraEvents.GetCamera, &Camera_Manager::GetCamera);
}
