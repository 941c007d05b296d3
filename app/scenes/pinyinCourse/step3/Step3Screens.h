#pragma once
// Registers the step-3 template under its scene name and, in developer
// builds, the tracing record tool TestScene.
void registerStep3Templates();
