#pragma once
// Registers the six step-1 templates under their TempletConfig paths.
void registerStep1Templates();
