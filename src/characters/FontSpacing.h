#pragma once
// Extra letter spacing for an interface text: each character after the first moves right by
// one more `spacing` than the one before it. A mesh modifier on the text's object, run by the
// text every time it lays out its characters again.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/TextMesh.h"

class FontSpacing : public engine::Component, public engine::UIMeshModifier {
 public:
  // Scene-set: text units added between successive characters (default 0).
  float spacing = 0.0f;

  // Changes the spacing and has the text laid out again.
  void SetSpacing(float value);

  void ModifyMesh(engine::TextMesh& mesh) override;
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void OnEnable() override { TextChanged(); }
  void OnDisable() override { TextChanged(); }

 private:
  void TextChanged();

  std::vector<engine::UIVertex> stream_;  // reused between rebuilds
};
