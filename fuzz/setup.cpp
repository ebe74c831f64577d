// What every fuzz target needs before its first input: the game's JSON codec.
#include "platform/backend/NlohmannJsonCodec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  backend::InstallJsonCodec();
  return 0;
}
