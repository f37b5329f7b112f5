#pragma once
// Banner sizes and positions of the two ad networks, as the hub and the banner managers pass
// them; the networks' own headers define them.
#include "platform/AdMob.h"
#include "platform/AppLovinMax.h"
