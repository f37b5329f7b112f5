/*
 * Ties the Adjust tracker to its run's slot; the run is remembered at construction, so waking and
 * leaving act on that run, not on whichever is current later.
 */
#include "sdk/analytics/Zentrova_Adjust.h"

#include "platform/RunContext.h"
#include "sdk/analytics/TrackerSlot.h"

namespace {
using AdjustSlot = TrackerSlot<Zentrova_Adjust, &RunContext::adjust, &RunContext::plainAdjust>;
}  // namespace

Zentrova_Adjust::Zentrova_Adjust() : run_(&RunContext::Current()) {}

Zentrova_Adjust::~Zentrova_Adjust() { AdjustSlot::Leave(*run_, this); }

Zentrova_Adjust& Zentrova_Adjust::Instance() { return AdjustSlot::Instance(); }

void Zentrova_Adjust::Awake() { AdjustSlot::Wake(*run_, this); }
