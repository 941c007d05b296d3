#pragma once
// The wait before another SMS code may be requested: once a minute per
// purpose (login or password reset), app-wide, on the app's frame clock.
namespace ResendWait {

enum class Purpose { Login = 0, Reset = 1 };

inline constexpr int kWaitSeconds = 60;

// Whole seconds (rounded up) until a code for `purpose` may be requested
// again; 0 when it may be now.
int secondsLeft(Purpose purpose);
// A code for `purpose` was requested now.
void start(Purpose purpose);
// A refused or failed request: the next one may go at once.
void end(Purpose purpose);
// Forgets every wait (as at start-up).
void reset();

}  // namespace ResendWait
