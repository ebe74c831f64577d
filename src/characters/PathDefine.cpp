#include "characters/PathDefine.h"

#include "platform/engine/GameObject.h"

void PathDefine::Reflect(engine::FieldVisitor& v) { v("pathPoints", pathPoints); }
