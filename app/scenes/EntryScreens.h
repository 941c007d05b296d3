#pragma once
// The screens the home screen's entry buttons open: the parent centre, the
// card collection and the introduction video.
void registerEntryScreens();
