#include "sdk/Zentrova_Adjust.h"

#include <memory>

#include "platform/RunContext.h"

Zentrova_Adjust::Zentrova_Adjust() : run_(&RunContext::Current()) {}

Zentrova_Adjust::~Zentrova_Adjust() {
  if (run_->adjust == this) run_->adjust = nullptr;
}

Zentrova_Adjust& Zentrova_Adjust::Instance() {
  RunContext& run = RunContext::Current();
  if (!run.adjust) {
    auto made = std::make_unique<Zentrova_Adjust>();
    run.adjust = made.get();
    run.plainAdjust = std::move(made);
  }
  return *run.adjust;
}

void Zentrova_Adjust::Awake() {
  // A plain instance made before the scene's tracker existed gives way to it.
  if (!run_->adjust || run_->adjust == run_->plainAdjust.get()) {
    run_->adjust = this;
    run_->plainAdjust.reset();
  }
}
