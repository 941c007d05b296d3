/*
 * Supplies the skeleton, atlas, data name and armature that the base overlay loops.
 */
#include "app/component/Transit.h"

Transit::Transit() : LoadingOverlay({"jz_donghua/jz_donghua_ske.json", "jz_donghua/jz_donghua_tex.json", "jz_donghua", "jz_donghua"}) {}
