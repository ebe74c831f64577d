#pragma once
// One template's waiting objects in the pool, oldest first: a ring that keeps its capacity, so
// handing objects out and taking them back costs no allocation once the queue has held its
// largest number.
#include "core/RingQueue.h"

namespace engine {
class GameObject;
}

using PoolQueue = RingQueue<engine::GameObject*>;
