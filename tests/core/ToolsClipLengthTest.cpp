// The length of an animation clip by name, as the mourning timers read it.
#include <gtest/gtest.h>

#include "core/Tools.h"
#include "platform/engine/Animator.h"

namespace {

struct ClipCase {
  const char* clip;
  float length;
};

TEST(ToolsGetClipLength, TakesTheFirstClipOfThatExactName) {
  engine::Animator animator;
  animator.AddClip("Idle", 1.0f);
  animator.AddClip("Crying", 2.5f);
  animator.AddClip("Crying", 9.0f);
  // Differs from "Crying" only in case and has its own length, so a lookup that ignored case would
  // return 2.5 instead of 4.
  animator.AddClip("crying", 4.0f);

  // "Crying" gives 2.5 and not the later 9, and the prefix "Cry" matches nothing and gives 0.
  for (ClipCase c : {ClipCase{"Crying", 2.5f}, ClipCase{"Idle", 1.0f}, ClipCase{"crying", 4.0f},
                     ClipCase{"Cry", 0.0f}, ClipCase{"Dig", 0.0f}, ClipCase{"", 0.0f}}) {
    SCOPED_TRACE(c.clip);
    EXPECT_FLOAT_EQ(Tools::GetClipLength(&animator, c.clip), c.length);
  }
}

// A null animator is a valid argument. Zero therefore covers no animator, no clips and an unknown
// name alike, and a caller cannot tell them apart.
TEST(ToolsGetClipLength, IsZeroWithoutAnAnimatorOrClips) {
  engine::Animator empty;
  EXPECT_FLOAT_EQ(Tools::GetClipLength(nullptr, "Crying"), 0.0f);
  EXPECT_FLOAT_EQ(Tools::GetClipLength(&empty, "Crying"), 0.0f);
}

}  // namespace
