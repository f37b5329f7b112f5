#include "sdk/Zentrova_Adjust.h"

#include <memory>

namespace {
Zentrova_Adjust* g_registered = nullptr;
std::unique_ptr<Zentrova_Adjust> g_plain;
}  // namespace

Zentrova_Adjust::~Zentrova_Adjust() {
  if (g_registered == this) g_registered = nullptr;
}

Zentrova_Adjust& Zentrova_Adjust::Instance() {
  if (!g_registered) {
    g_plain = std::make_unique<Zentrova_Adjust>();
    g_registered = g_plain.get();
  }
  return *g_registered;
}

void Zentrova_Adjust::Awake() {
  // A plain instance made before the scene's tracker existed gives way to it.
  if (!g_registered || g_registered == g_plain.get()) {
    g_registered = this;
    g_plain.reset();
  }
}
