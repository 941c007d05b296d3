#pragma once
// The templates of steps 2, 4 and 5, under their template paths.
void registerStep245Templates();
