#pragma once
// Registers the eight listening games of step 6 under their template paths.
void registerStep6Templates();
