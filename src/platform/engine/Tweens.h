#pragma once
// The tween engine and its handles in one include, for game code.
#include "platform/engine/Ease.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenEngine.h"
