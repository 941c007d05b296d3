#pragma once
// Helpers for lists.
#include "engine/codec/Json.h"

namespace helpers {

// Moves every entry of the list into a new list in a random order (the
// shared generator) and leaves the list empty. Anything but a list gives an
// empty list and is left as it is.
engine::codec::Json shuffle(engine::codec::Json& list);

}  // namespace helpers
