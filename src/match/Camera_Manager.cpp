#include "match/Camera_Manager.h"

#include "core/Static_Events.h"

void Camera_Manager::OnEnable() {
  Static_Events::Get().CameraEvents.GetCamera.Subscribe(this, &Camera_Manager::GetCamera);
}

void Camera_Manager::OnDisable() {
  Static_Events::Get().CameraEvents.GetCamera.Unsubscribe(this, &Camera_Manager::GetCamera);
}
