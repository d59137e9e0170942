// What nearly every source needs of the engine. It is also the precompiled header.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <numeric>
#include <ranges>
#include <set>
#include <span>
#include <unordered_set>

#include "platform/core/clock.h"
#include "platform/core/enum_names.h"
#include "platform/core/fields.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/observable.h"
#include "platform/core/ordered_map.h"
#include "platform/core/random.h"
#include "platform/core/ref.h"
#include "platform/core/signal.h"
#include "platform/core/type_registry.h"
#include "platform/di/container.h"
#include "platform/routines/routine.h"
#include "platform/scene/authored_event.h"
#include "platform/scene/content.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace Norvane {
// The libraries above the engine name its types without a prefix.
using namespace Engine;
}  // namespace Norvane
