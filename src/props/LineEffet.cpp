#include "props/LineEffet.h"

#include "core/AssetsPool.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"

void LineEffet::Reflect(engine::FieldVisitor& v) { v("speed", speed); }

void LineEffet::Awake() { m_LineRenderer = gameObject().GetComponent<engine::LineRenderer>(); }

void LineEffet::Update() {
  if (!m_LineRenderer) return;
  const float time = static_cast<float>(engine::Time::GameTime());
  m_LineRenderer->material.SetMainTextureOffset({-time * speed, 0.0f});
}

void LineEffet::LineEffetTurn() {
  if (!m_LineRenderer) return;
  const engine::Vector3 start = m_LineRenderer->GetPosition(0);
  m_LineRenderer->SetPosition(0, m_LineRenderer->GetPosition(1));
  m_LineRenderer->SetPosition(1, start);
}

// A line already back in the pool stays there once: queued twice, the pool would hand the same
// line out for two guide lines.
void LineEffet::MyReset() {
  if (!gameObject().ActiveSelf()) return;
  AssetsPool::Instance().Recovery(gameObject().Name(), gameObject());
}
