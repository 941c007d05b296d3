/*
 * Supplies the skeleton, atlas, data name and armature that the base overlay loops.
 */
#include "app/component/Waiting.h"

Waiting::Waiting() : LoadingOverlay({"daiji/daiji_ske.json", "daiji/daiji_tex.json", "daiji", "daiji"}) {}
